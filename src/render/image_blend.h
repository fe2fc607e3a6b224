// A faster copy of the one image blend the game leans on most: images with
// their own alpha channel, as the image loader gives them (red in the lowest
// byte), drawn onto the 32-bit screen. The SDL library takes its general,
// pixel-by-pixel route for that pair of formats; this does the very same
// arithmetic, several pixels at a time, so every byte it writes is the byte
// the library would have written.
#pragma once

#include <SDL/SDL.h>

// Does what SDL_BlitSurface(source, from, target, to) does, clipping
// included, and returns true, when both surfaces are of the formats above
// and need no locking; otherwise does nothing and returns false.
bool blendLoadedImage(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);
