// The state the screens share while the program runs, and the game of the
// variant in the settings.
#pragma once

#include <cstdint>

#include "rules/variant.h"

// Set by Escape, Clear and the pause menu's Quit; cleared by each new game.
extern uint8_t quitRequested;

// 1 while a game is being played; the country cannot be changed meanwhile.
extern uint8_t gameInProgress;

// The variant of the country setting.
const Variant& currentVariant();
// Its box count: 26 for the US game, 22 for the UK game, 0 for a country
// setting that names no variant.
int boxCount();
// The rules of the same names (rules/game_state.h) for the current variant;
// a new game is seeded from the clock.
void newGame();
void shuffleBoxes();
void swapPlayerBox();
