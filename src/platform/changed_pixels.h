// Where a row of the picture differs from the row the window shows, in
// colour: the unused top byte of a pixel is shown nowhere and not counted.
#pragma once

#include <SDL/SDL.h>

namespace platform {

// The first pixel at or after `from` whose colour differs between `a` and
// `b`; `count` when none does.
int firstChangedPixel(const Uint32* a, const Uint32* b, int from, int count);

// One past the last pixel before `to` whose colour differs; `from` when
// none in [from, to) does.
int endOfChangedPixels(const Uint32* a, const Uint32* b, int from, int to);

}  // namespace platform
