#include "platform/enlarge.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

void enlargeRow(const Uint32* in, int count, int scale, Uint32* out) {
  int i = 0;
#ifdef __SSE2__
  // Four pixels at a time for the common scales: each group of four becomes
  // 8, 12 or 16 by shuffling the four within one register.
  auto store = [&](__m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
    out += 4;
  };
  for (; i + 4 <= count && scale >= 2 && scale <= 4; i += 4) {
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    if (scale == 2) {
      store(_mm_unpacklo_epi32(p, p));  // a a b b
      store(_mm_unpackhi_epi32(p, p));  // c c d d
    } else if (scale == 3) {
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0)));  // a a a b
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1)));  // b b c c
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2)));  // c d d d
    } else {
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0)));
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1)));
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2)));
      store(_mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3)));
    }
  }
#endif
  for (; i < count; ++i)
    for (int k = 0; k < scale; ++k) *out++ = in[i];
}

}  // namespace platform
