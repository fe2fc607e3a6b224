#include "platform/enlarge.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr Uint32 kColourBytes = 0x00FFFFFF;

// The changed pixels of a row as they are found, left to right.
struct ChangeFinder {
  int first = -1;
  int end = 0;
  void add(int from, int last) {
    if (first < 0) first = from;
    end = last + 1;
  }
  Stretch stretch(int count) const {
    return first < 0 ? Stretch{count, count} : Stretch{first, end};
  }
};

#ifdef __SSE2__
inline __m128i load(const Uint32* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

inline void store(Uint32* at, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(at), v); }

// Four pixels at a time for the common scales: each group of four becomes
// 8, 12 or 16 by shuffling the four within one register, and each of those
// registers is stored on every line at once (rather than the first line
// copied to the others afterwards, which reads it all again).
template <int S>
inline void enlargeGroup(__m128i p, Uint32* out, std::ptrdiff_t pitch) {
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

template <int S>
int enlargeGroups(const Uint32* in, int count, Uint32* out, std::ptrdiff_t pitch) {
  int i = 0;
  for (; i + 4 <= count; i += 4, out += 4 * S) enlargeGroup<S>(load(in + i), out, pitch);
  return i;
}

// A group of four that differs from the one shown is copied; one whose
// colours differ is enlarged too (S = 1: no window). The byte mask of the
// comparison has the top bytes in bits 3, 7, 11 and 15.
template <int S>
int takeChangedGroups(const Uint32* in, Uint32* shown, int count, Uint32* out, std::ptrdiff_t pitch,
                      ChangeFinder& changes) {
  // The first and the last group with a change of colour, and which of
  // their bytes changed: the pixels at the stretch's ends are found once.
  int first = -1, last = -1;
  unsigned firstColours = 0, lastColours = 0;
  auto take = [&](int i, __m128i p, int same) {
    if (same == 0xFFFF) return;
    store(shown + i, p);
    const unsigned colours = ~static_cast<unsigned>(same) & 0x7777;
    if (colours == 0) return;
    if constexpr (S > 1) enlargeGroup<S>(p, out + i * S, pitch);
    if (first < 0) {
      first = i;
      firstColours = colours;
    }
    last = i;
    lastColours = colours;
  };
  int i = 0;
  // Two groups at a time while both are the same: most of a changed row is.
  for (; i + 8 <= count; i += 8) {
    const __m128i p = load(in + i), q = load(in + i + 4);
    const __m128i sameP = _mm_cmpeq_epi8(p, load(shown + i));
    const __m128i sameQ = _mm_cmpeq_epi8(q, load(shown + i + 4));
    if (_mm_movemask_epi8(_mm_and_si128(sameP, sameQ)) == 0xFFFF) continue;
    take(i, p, _mm_movemask_epi8(sameP));
    take(i + 4, q, _mm_movemask_epi8(sameQ));
  }
  for (; i + 4 <= count; i += 4) {
    const __m128i p = load(in + i);
    take(i, p, _mm_movemask_epi8(_mm_cmpeq_epi8(p, load(shown + i))));
  }
  if (first >= 0)
    changes.add(first + __builtin_ctz(firstColours) / 4,
                last + (31 - __builtin_clz(lastColours)) / 4);
  return i;
}
#endif

// The pixels from `i` on, on the first line, then copied to the others.
void enlargeRest(const Uint32* in, int i, int count, int scale, Uint32* out, std::ptrdiff_t pitch) {
  Uint32* first = out + static_cast<std::ptrdiff_t>(i) * scale;
  Uint32* at = first;
  for (; i < count; ++i)
    for (int k = 0; k < scale; ++k) *at++ = in[i];
  const std::size_t bytes = sizeof(Uint32) * static_cast<std::size_t>(at - first);
  for (int line = 1; line < scale && bytes > 0; ++line)
    std::memcpy(first + line * pitch, first, bytes);
}

}  // namespace

void enlargeRow(const Uint32* in, int count, int scale, Uint32* out, std::ptrdiff_t pitch) {
  int i = 0;
#ifdef __SSE2__
  if (scale == 2) i = enlargeGroups<2>(in, count, out, pitch);
  if (scale == 3) i = enlargeGroups<3>(in, count, out, pitch);
  if (scale == 4) i = enlargeGroups<4>(in, count, out, pitch);
#endif
  enlargeRest(in, i, count, scale, out, pitch);
}

Stretch takeChangedRow(const Uint32* in, Uint32* shown, int count, int scale, Uint32* out,
                       std::ptrdiff_t pitch) {
  ChangeFinder changes;
  int i = 0;
#ifdef __SSE2__
  if (out == nullptr)
    i = takeChangedGroups<1>(in, shown, count, out, pitch, changes);
  else if (scale == 2)
    i = takeChangedGroups<2>(in, shown, count, out, pitch, changes);
  else if (scale == 3)
    i = takeChangedGroups<3>(in, shown, count, out, pitch, changes);
  else if (scale == 4)
    i = takeChangedGroups<4>(in, shown, count, out, pitch, changes);
#endif
  // The rest a pixel at a time.
  for (; i < count; ++i) {
    if (in[i] == shown[i]) continue;
    const bool colour = ((in[i] ^ shown[i]) & kColourBytes) != 0;
    shown[i] = in[i];
    if (!colour) continue;
    if (out != nullptr) enlargeRest(in, i, i + 1, scale, out, pitch);
    changes.add(i, i);
  }
  return changes.stretch(count);
}

}  // namespace platform
