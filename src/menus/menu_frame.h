// Pieces shared by the menu-style screens (options, pause menu, high scores,
// game summary, credits): the frame behind them and the ways the selection
// of a menu list moves.
#pragma once

#include <SDL/SDL.h>

#include "menus/menu_list.h"

// The menu box of the current country ("menubox_US.png" / "menubox_UK.png").
SDL_Surface* countryMenuBox();
// The lit background, the large logo at (10, 0) and the country's menu box
// at (45, 40).
void drawMenuBackdrop();

// Previous item; from the first item, or while the opening animation runs,
// the last item.
void selectPreviousWrapping(MenuList& menu);
// Next item; from the last item, or while the opening animation runs, the
// first item.
void selectNextWrapping(MenuList& menu);
// Previous / next item, staying put on the first / last item and while the
// opening animation runs.
void selectPreviousStopping(MenuList& menu);
void selectNextStopping(MenuList& menu);
