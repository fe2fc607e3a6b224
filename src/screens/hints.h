// The control-hint strip along the bottom of the menu screens.
#pragma once

#include <SDL/SDL.h>

extern int hintMode;           // 1 menus, 2 high scores, 3 credits
extern Uint32 hintCycleStart;  // clock time at which the current cycle began

void drawControlHints();
