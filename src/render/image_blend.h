// Faster copies of the draws the game leans on most, onto the 32-bit
// screen: images with their own alpha channel, as the image loader gives
// them (red in the lowest byte), rendered texts, and opaque images without
// alpha (three bytes a pixel). The SDL library takes a slow pixel-by-pixel
// route for each; these do the very same arithmetic, several pixels at a
// time, so every byte they write is the byte the library would have written.
#pragma once

#include <SDL/SDL.h>

#include <vector>

// Does what SDL_BlitSurface(source, from, target, to) does, clipping
// included, and returns true, when both surfaces are of the formats above
// and need no locking and the library in use blends like the classic one;
// otherwise does nothing and returns false.
bool blendLoadedImage(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// The same for an image without an alpha channel as the image loader gives
// it (three bytes a pixel, red first) and with neither surface alpha nor a
// colour key: a plain copy into the screen's channel order.
bool copyLoadedRgb(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// The same for a rendered text (the screen's channel order with alpha in the
// highest byte), which the library blends with arithmetic of its own.
bool blendRenderedText(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to);

// Where a rendered text holds ink: for each of its rows, the stretches of
// pixels that are not wholly clear, a gap shorter than a few pixels left
// inside its stretch. A clear pixel leaves the target as it was, so a text
// blended only there makes the same picture, and a text's rows are mostly
// clear (at both ends, between the letters and the words).
struct TextInk {
  struct Stretch {
    Uint16 from, to;  // [from, to) in the text's row
  };
  std::vector<Stretch> stretches;
  std::vector<Uint32> rowStart;  // row y: stretches[rowStart[y]] up to rowStart[y + 1]
};
TextInk inkOf(const SDL_Surface* rendered);

// blendRenderedText of the whole of `source` at (x, y), each row only where
// `ink` (the source's own, from inkOf) says it holds ink.
bool blendRenderedTextInk(SDL_Surface* source, const TextInk& ink, SDL_Surface* target, int x,
                          int y);

// The arithmetic above is classic SDL 1.2's (library versions 1.2.0 to
// 1.2.49). The SDL 1.2 that newer systems ship carries the same interface
// over SDL2, reports 1.2.50 and up, and rounds its blends differently (by a
// few steps a channel); with it the game leaves every blend to the library,
// so that its pictures are always the library's own.
bool libraryBlendsLikeClassic();
