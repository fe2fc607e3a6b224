// The rows of the game's picture as the window shows them: what changed
// since the last flip, and nearest-neighbour enlargement into a scaled
// window or full screen.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

namespace platform {

// Writes each of the `count` pixels of `in` `scale` times in a row, into
// `scale` lines: the first at `out`, each next one `pitch` pixels after the
// one before (each with room for count * scale pixels).
void enlargeRow(const Uint32* in, int count, int scale, Uint32* out, std::ptrdiff_t pitch);

// The pixels [from, to) of a row; empty when from == to.
struct Stretch {
  int from;
  int to;
};

// Brings `shown` (the row the window shows) up to date with `in`, `count`
// pixels, and returns the stretch from the first pixel whose colour changed
// to one past the last (empty when none did: the unused top byte of a pixel
// is shown nowhere, and a change there alone counts for nothing, though it
// is copied too). With `out`, every pixel whose colour changed is enlarged
// into the window as `enlargeRow` does (four at a time where it can: a
// group of four with a change is enlarged whole); the window's other
// pixels are left as they are.
Stretch takeChangedRow(const Uint32* in, Uint32* shown, int count, int scale, Uint32* out,
                       std::ptrdiff_t pitch);

}  // namespace platform
