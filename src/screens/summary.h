// The end-of-game summary and the high-score name entry.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

void runGameSummary();

// Name entry reads held keys and buttons, so holding one keeps acting. Keys
// and buttons are held in tables of their own: a key code is never read as
// a button number (Return is 13 and Backspace 8, like the buttons B and
// Start).
struct HeldControls {
  uint8_t keys[SDLK_LAST] = {};  // by key code, 0..322
  uint8_t buttons[256] = {};     // by button number, 0..255
};
// Records a key or button going down (1) or up (0). Codes outside the
// tables are ignored; any other event changes nothing.
void recordHeldState(HeldControls& held, const SDL_Event& event);

// How a held control repeats in name entry: it acts at once, again after
// the first delay, then once every step (about eight a second).
constexpr Uint32 kRepeatDelayMs = 350;
constexpr Uint32 kRepeatStepMs = 125;
