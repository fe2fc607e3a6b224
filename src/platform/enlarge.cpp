#include "platform/enlarge.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

#ifdef __SSE2__
// Four pixels at a time for the common scales: each group of four becomes
// 8, 12 or 16 by shuffling the four within one register, and each of those
// registers is stored on every line at once (rather than the first line
// copied to the others afterwards, which reads it all again).
template <int S>
int enlargeGroups(const Uint32* in, int count, Uint32* out, std::ptrdiff_t pitch) {
  auto store = [](Uint32* at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); };
  int i = 0;
  for (; i + 4 <= count; i += 4, out += 4 * S) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    __m128i a, b, c = p, d = p;
    if constexpr (S == 2) {
      a = _mm_unpacklo_epi32(p, p);  // a a b b
      b = _mm_unpackhi_epi32(p, p);  // c c d d
    } else if constexpr (S == 3) {
      a = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0));  // a a a b
      b = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1));  // b b c c
      c = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2));  // c d d d
    } else {
      a = _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0));
      b = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1));
      c = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2));
      d = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3));
    }
    auto line = [&](Uint32* at) {
      store(at, a);
      store(at + 4, b);
      if constexpr (S > 2) store(at + 8, c);
      if constexpr (S > 3) store(at + 12, d);
    };
    line(out);
    line(out + pitch);
    if constexpr (S > 2) line(out + 2 * pitch);
    if constexpr (S > 3) line(out + 3 * pitch);
  }
  return i;
}
#endif

}  // namespace

void enlargeRow(const Uint32* in, int count, int scale, Uint32* out, std::ptrdiff_t pitch) {
  int i = 0;
#ifdef __SSE2__
  if (scale == 2) i = enlargeGroups<2>(in, count, out, pitch);
  if (scale == 3) i = enlargeGroups<3>(in, count, out, pitch);
  if (scale == 4) i = enlargeGroups<4>(in, count, out, pitch);
#endif
  // The rest on the first line, then copied to the others.
  Uint32* first = out + static_cast<std::ptrdiff_t>(i) * scale;
  Uint32* at = first;
  for (; i < count; ++i)
    for (int k = 0; k < scale; ++k) *at++ = in[i];
  const std::size_t bytes = sizeof(Uint32) * static_cast<std::size_t>(at - first);
  for (int line = 1; line < scale && bytes > 0; ++line)
    std::memcpy(first + line * pitch, first, bytes);
}

}  // namespace platform
