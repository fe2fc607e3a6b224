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
// and need no locking and the library in use blends like the classic one;
// otherwise does nothing and returns false.
bool blendLoadedImage(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// The arithmetic above is classic SDL 1.2's (library versions 1.2.0 to
// 1.2.49). The SDL 1.2 that newer systems ship carries the same interface
// over SDL2, reports 1.2.50 and up, and rounds its blends differently (by a
// few steps a channel); with it the game leaves every blend to the library,
// so that its pictures are always the library's own.
bool libraryBlendsLikeClassic();
