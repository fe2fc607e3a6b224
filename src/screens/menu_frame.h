// Pieces shared by the menu-style screens (options, pause menu, high scores,
// game summary, help, credits): the frame behind them, the page turning of
// the information screens, and the selection moves that stop at the ends of
// a menu list.
#pragma once

#include <SDL/SDL.h>

#include "screens/menu_list.h"

// The menu box of the current country ("menubox_US.png" / "menubox_UK.png").
SDL_Surface* countryMenuBox();
// The lit background, the large logo at (10, 0) and the country's menu box
// at (45, 40).
void drawMenuBackdrop();

// Takes every pending event of an information screen (help, credits): each
// X turns one page, so two in one frame turn two; the volume buttons work;
// Escape and Clear ask the program to quit and finish the screen.
void takePageTurns(int& page, bool& finished);

// Previous / next item, staying put on the first / last item and while the
// opening animation runs (moveMenuUp / moveMenuDown wrap instead).
void selectPreviousStopping(MenuList& menu);
void selectNextStopping(MenuList& menu);
