// Nearest-neighbour enlargement of one row of the picture for a scaled
// window or full screen.
#pragma once

#include <SDL/SDL.h>

namespace platform {

// Writes each of the `count` pixels of `in` `scale` times in a row into `out`
// (which has room for count * scale pixels).
void enlargeRow(const Uint32* in, int count, int scale, Uint32* out);

}  // namespace platform
