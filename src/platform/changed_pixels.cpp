#include "platform/changed_pixels.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr Uint32 kColourBytes = 0x00FFFFFF;

bool sameColour(Uint32 a, Uint32 b) { return ((a ^ b) & kColourBytes) == 0; }

#ifdef __SSE2__
constexpr int kGroup = 4;
#else
constexpr int kGroup = 2;  // as one 64-bit word where there is no SSE2 (the console)
#endif

// Whether a group of pixels from `a` and from `b` have the same colours:
// equal bytes everywhere but in the top byte of each pixel (with SSE2, bits
// 3, 7, 11 and 15 of the byte mask).
bool sameGroup(const Uint32* a, const Uint32* b) {
#ifdef __SSE2__
  const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(x, y)) | 0x8888) == 0xFFFF;
#else
  Uint64 x, y;
  std::memcpy(&x, a, sizeof x);
  std::memcpy(&y, b, sizeof y);
  return ((x ^ y) & 0x00FFFFFF00FFFFFFull) == 0;
#endif
}

// Two groups side by side, compared together: the searches below pass
// through long stretches of the same colours on every flip.
bool samePair(const Uint32* a, const Uint32* b) {
#ifdef __SSE2__
  auto load = [](const Uint32* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  const __m128i equal = _mm_and_si128(_mm_cmpeq_epi8(load(a), load(b)),
                                      _mm_cmpeq_epi8(load(a + kGroup), load(b + kGroup)));
  return (_mm_movemask_epi8(equal) | 0x8888) == 0xFFFF;
#else
  return sameGroup(a, b) && sameGroup(a + kGroup, b + kGroup);
#endif
}

}  // namespace

int firstChangedPixel(const Uint32* a, const Uint32* b, int from, int count) {
  // Whole groups while they are the same, then pixel by pixel.
  while (from + 2 * kGroup <= count && samePair(a + from, b + from)) from += 2 * kGroup;
  while (from + kGroup <= count && sameGroup(a + from, b + from)) from += kGroup;
  while (from < count && sameColour(a[from], b[from])) ++from;
  return from;
}

int endOfChangedPixels(const Uint32* a, const Uint32* b, int from, int to) {
  while (to - 2 * kGroup >= from && samePair(a + to - 2 * kGroup, b + to - 2 * kGroup))
    to -= 2 * kGroup;
  while (to - kGroup >= from && sameGroup(a + to - kGroup, b + to - kGroup)) to -= kGroup;
  while (to > from && sameColour(a[to - 1], b[to - 1])) --to;
  return to;
}

}  // namespace platform
