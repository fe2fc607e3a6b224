// Text, number and money drawing in the one font at 12, 20 and 30 points,
// and image copying. Texts are Latin-1 (the pound sign is byte 0xA3).
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>

#include <cstddef>
#include <cstdint>

// Texts drawn in `font` are kept once rendered and copied again on later
// draws (pixel for pixel the same); texts of other fonts are rendered anew
// each time. Drop a font's texts before closing it.
void keepRenderedTexts(TTF_Font* font);
void dropRenderedTexts(TTF_Font* font);

void drawText(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g, uint8_t b);
void drawTextMedium(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g,
                    uint8_t b);
void drawTextLarge(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g,
                   uint8_t b);
// The width in pixels of `text` drawn in the 12-, 20- or 30-point font; 0 for
// an empty text or a font that is not open.
int textWidth(int size, const char* text);
// The x at which `text` in the font of `size` is centred on `centre`.
int centredX(int size, const char* text, int centre);
void drawNumber(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b);
void drawNumberMedium(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b);
void drawNumberLarge(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b);
// "%.2f" below 1, "%.0f" from 1 on; no sign, no grouping.
void drawMoney(SDL_Surface* target, double amount, int x, int y, uint8_t r, uint8_t g, uint8_t b);
// The text drawMoney draws, written into `out` (at most `size` bytes).
void formatMoney(char* out, std::size_t size, double amount);

// Copies the w x h rectangle at (sx, sy) of `source` to (dx, dy) of `target`.
void blitRegion(SDL_Surface* source, SDL_Surface* target, int sx, int sy, int dx, int dy, int w,
                int h);
// Draws a whole image with its top-left corner at (x, y).
void drawImage(SDL_Surface* image, int x, int y);
// Fills the whole screen with one colour.
void fillScreen(uint8_t r, uint8_t g, uint8_t b);
