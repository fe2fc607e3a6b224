// Stand-in until this module lands.
#include "render/text.h"

void drawText(SDL_Surface*, const char*, int, int, uint8_t, uint8_t, uint8_t) {}
void drawTextMedium(SDL_Surface*, const char*, int, int, uint8_t, uint8_t, uint8_t) {}
void drawNumber(SDL_Surface*, int, int, int, uint8_t, uint8_t, uint8_t) {}
void drawNumberMedium(SDL_Surface*, int, int, int, uint8_t, uint8_t, uint8_t) {}
void drawNumberLarge(SDL_Surface*, int, int, int, uint8_t, uint8_t, uint8_t) {}
void drawMoney(SDL_Surface*, double, int, int, uint8_t, uint8_t, uint8_t) {}
const char* formatThousands(uint32_t) { return ""; }
int roundToThousand(int n) { return n; }
void blitRegion(SDL_Surface*, SDL_Surface*, int, int, int, int, int, int) {}
void drawImage(SDL_Surface*, int, int) {}
void fillScreen(uint8_t, uint8_t, uint8_t) {}
