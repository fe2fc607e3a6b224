// Colour arithmetic on 32-bit screen pixels: three colour bytes and an
// unused top byte, which no drawing reads and no display shows.
#pragma once

#include <SDL/SDL.h>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Each colour byte of v clamped between those of lo and hi (lo's not above
// hi's); top byte 0. Every channel stays in its place, so each is one
// masked comparison each way.
// (Written out channel by channel: a loop over the masks is not always
// unrolled.)
inline Uint32 clampChannel(Uint32 v, Uint32 lo, Uint32 hi, Uint32 mask) {
  return std::min(std::max(v & mask, lo & mask), hi & mask);
}

inline Uint32 clampChannels(Uint32 v, Uint32 lo, Uint32 hi) {
  return clampChannel(v, lo, hi, 0xFF) | clampChannel(v, lo, hi, 0xFF00) |
         clampChannel(v, lo, hi, 0xFF0000);
}

// clampChannels(a + b), where a + b is each colour byte's sum not clamped
// at 255: the upper bound clamps it, being 255 at most.
inline Uint32 addClampChannels(Uint32 a, Uint32 b, Uint32 lo, Uint32 hi) {
  auto channel = [&](Uint32 mask) {
    return std::min(std::max((a & mask) + (b & mask), lo & mask), hi & mask);
  };
  return channel(0xFF) | channel(0xFF00) | channel(0xFF0000);
}

// The same for n pixels: out[x] = in[x] clamped between lo[x] and hi[x]
// (out may be in). With SSE2 the top byte is clamped too.
inline void clampChannelsRow(Uint32* out, const Uint32* in, const Uint32* lo, const Uint32* hi,
                             int n) {
  int x = 0;
#ifdef __SSE2__
  for (; x + 4 <= n; x += 4) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lo + x));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(hi + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_min_epu8(_mm_max_epu8(v, low), high));
  }
#endif
  for (; x < n; ++x) out[x] = clampChannels(in[x], lo[x], hi[x]);
}
