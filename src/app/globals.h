// Program-wide state shared by every screen.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>

// The one 320 x 240 x 32 video surface every screen draws into and flips.
extern SDL_Surface* screen;

// Set by Escape, Clear and the pause menu's Quit; cleared by each new game.
extern uint8_t quitRequested;

// 1 while a game is being played; the country cannot be changed meanwhile.
extern uint8_t gameInProgress;

// The one font at its three sizes: 12, 20 and 30 points.
extern TTF_Font* fontSmall;
extern TTF_Font* fontMedium;
extern TTF_Font* fontLarge;

// Opens the data directory's ArialBold.ttf at `size` points into its font
// global.
void openFontSmall(uint8_t size);
void openFontMedium(uint8_t size);
void openFontLarge(uint8_t size);
