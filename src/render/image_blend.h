// Faster copies of the two blends the game leans on most, onto the 32-bit
// screen: images with their own alpha channel, as the image loader gives
// them (red in the lowest byte), and rendered texts. The SDL library takes a
// pixel-by-pixel route for each; these do the very same arithmetic, several
// pixels at a time, so every byte they write is the byte the library would
// have written.
#pragma once

#include <SDL/SDL.h>

// Does what SDL_BlitSurface(source, from, target, to) does, clipping
// included, and returns true, when both surfaces are of the formats above
// and need no locking and the library in use blends like the classic one;
// otherwise does nothing and returns false.
bool blendLoadedImage(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// The same for a rendered text (the screen's channel order with alpha in the
// highest byte), which the library blends with arithmetic of its own.
bool blendRenderedText(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// The arithmetic above is classic SDL 1.2's (library versions 1.2.0 to
// 1.2.49). The SDL 1.2 that newer systems ship carries the same interface
// over SDL2, reports 1.2.50 and up, and rounds its blends differently (by a
// few steps a channel); with it the game leaves every blend to the library,
// so that its pictures are always the library's own.
bool libraryBlendsLikeClassic();
