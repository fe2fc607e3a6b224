// What the drawing functions draw into and with: the one screen surface, the
// one font at its three sizes and the base picture of the lit background.
// Start-up fills it in; nothing here knows where the pictures come from.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstdint>
#include <string>

// The one 320 x 240 x 32 video surface every screen draws into and flips.
extern SDL_Surface* screen;

// The one font at its three sizes: 12, 20 and 30 points.
extern TTF_Font* fontSmall;
extern TTF_Font* fontMedium;
extern TTF_Font* fontLarge;

// The base picture the embossed background lights ("bg.png", in the screen's
// pixel format); null draws no background. The loader binds it to the slot
// the picture is loaded into.
extern SDL_Surface* const& backgroundBase;

// Opens the font file at `path` (a regular file; it stays open while the
// texts are drawn) at `size` points into its font global.
void openFontSmall(const std::string& path, uint8_t size);
void openFontMedium(const std::string& path, uint8_t size);
void openFontLarge(const std::string& path, uint8_t size);
// Closes the three fonts and drops their kept texts.
void closeFonts();
