// Nearest-neighbour enlargement of one row of the picture for a scaled
// window or full screen.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>

namespace platform {

// Writes each of the `count` pixels of `in` `scale` times in a row, into
// `scale` lines: the first at `out`, each next one `pitch` pixels after the
// one before (each with room for count * scale pixels).
void enlargeRow(const Uint32* in, int count, int scale, Uint32* out, std::ptrdiff_t pitch);

}  // namespace platform
