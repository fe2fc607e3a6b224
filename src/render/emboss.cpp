// Stand-in until this module lands.
#include "render/emboss.h"

int16_t* embossMap = nullptr;
int lightX = -300;
int lightY = -10;
Uint32 nextBackgroundTick = 0;
SDL_Surface* heightImage = nullptr;
SDL_Surface* lightImage = nullptr;
void buildEmbossMap() {}
void drawEmbossedBackground() {}
Uint32 addSaturated(Uint32 a, Uint32) { return a; }
void renderEmbossed(SDL_Surface*, SDL_Surface*, SDL_Surface*) {}
