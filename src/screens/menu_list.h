// The menu list shared by the main, pause and options menus: items in the
// 20-point font, a closed-box marker beside the selected item, and an
// eleven-pass opening animation before the chosen item's action runs.
#pragma once

struct MenuList {
  int itemCount = 0;
  int selected = 1;  // 1..itemCount
  bool chosen = false;
  int fade = 0;
};

// Draws the item texts at (76, 45 + 20 k), white.
void drawMenuItems(const char* const* items, int count);
// Draws the marker and advances the opening animation. Returns true on the
// pass in which the animation ends: the caller then runs the action of
// `selected` (chosen and fade have already been reset).
bool drawMenuMarker(MenuList& menu);
// Moves the selection, wrapping: up from the first item, or at any time
// while the animation runs, goes to the last item; down from the last item,
// or while it runs, to the first.
void moveMenuUp(MenuList& menu);
void moveMenuDown(MenuList& menu);
