#include "render/image_blend.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

bool isLoadedRgba(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BitsPerPixel == 32 && f->Rmask == 0xFF && f->Gmask == 0xFF00 && f->Bmask == 0xFF0000 &&
         f->Amask == 0xFF000000 && (s->flags & SDL_SRCALPHA) != 0 &&
         (s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK)) == 0;
}

bool isScreenRgb(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BitsPerPixel == 32 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF &&
         f->Amask == 0;
}

// A text as the font library renders it: the screen's own channel order,
// alpha in the highest byte.
bool isRenderedArgb(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return f->BitsPerPixel == 32 && f->Rmask == 0xFF0000 && f->Gmask == 0xFF00 && f->Bmask == 0xFF &&
         f->Amask == 0xFF000000 && (s->flags & SDL_SRCALPHA) != 0 &&
         (s->flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK)) == 0;
}

// The library's blend of one channel: d + ((s - d) * a + 255) / 256 with
// the division rounding down, which is the same as this sum in 16 bits.
inline Uint32 blendChannel(Uint32 s, Uint32 d, Uint32 a) {
  return (d * (256 - a) + s * a + 255) >> 8;
}

// The library works in unsigned arithmetic: where the blue result falls
// below the target's blue, the wrapped-around sum leaves bit 24 set in the
// unused top byte of the pixel. Kept, so that every byte is the same.
constexpr Uint32 kWrapBit = 0x01000000;

// A pixel neither clear nor opaque. Kept out of line so that the compiler
// does not work out its products for the opaque pixels too.
__attribute__((noinline)) Uint32 blendPartial(Uint32 s, Uint32 d, Uint32 a) {
  const Uint32 b = blendChannel((s >> 16) & 0xFF, d & 0xFF, a);
  return blendChannel(s & 0xFF, (d >> 16) & 0xFF, a) << 16 |
         blendChannel((s >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8 | b |
         (b < (d & 0xFF) ? kWrapBit : 0);
}

// The same sum at full alpha, (d + 255 s + 255) >> 8, without the
// multiplications: s, or s + 1 where the target's channel is brighter. The
// source's red and blue change places first (the screen's order).
inline Uint32 blendOpaquePixel(Uint32 s, Uint32 d) {
  const Uint32 redBlue = s & 0xFF00FF;
  Uint32 o = (redBlue >> 16 | redBlue << 16) | (s & 0xFF00);
  if ((d & 0xFF) > (o & 0xFF)) o += 1;
  if ((d & 0xFF00) > (o & 0xFF00)) o += 0x100;
  if ((d & 0xFF0000) > (o & 0xFF0000)) o += 0x10000;
  if ((d & 0xFF) > (o & 0xFF)) o |= kWrapBit;
  return o;
}

constexpr Uint32 kOpaque = 0xFF000000;
constexpr Uint32 kSomeAlpha = 0x01000000;

// A pixel at a time, taken in runs: an image's rows are mostly stretches of
// opaque pixels (its body) and clear ones (around it), with a few partly
// transparent ones at the edges. A clear run is passed over without reading
// or writing the target.
void blendRowPixels(const Uint32* src, Uint32* dst, int n) {
  int j = 0;
  while (j < n) {
    Uint32 s = src[j];
    if (s >= kOpaque) {
      do {
        dst[j] = blendOpaquePixel(s, dst[j]);
      } while (++j < n && (s = src[j]) >= kOpaque);
    } else if (s < kSomeAlpha) {
      while (++j < n && src[j] < kSomeAlpha) {
      }
    } else {
      dst[j] = blendPartial(s, dst[j], s >> 24);
      ++j;
    }
  }
}

void blendRow(const Uint32* src, Uint32* dst, int n) {
  int j = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i k256 = _mm_set1_epi16(256);
  const __m128i k255 = _mm_set1_epi16(255);
  const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xFF000000));
  const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
  const __m128i blueByte = _mm_set1_epi32(0xFF);
  const __m128i wrapBit = _mm_set1_epi32(static_cast<int>(kWrapBit));
  const __m128i greenByte = _mm_set1_epi32(0xFF00);
  const __m128i redByte = _mm_set1_epi32(0xFF0000);
  const __m128i ones = _mm_set1_epi8(1);
  // Two pixels' channels in 16-bit lanes: source red and blue swapped into
  // the screen's order, alpha spread over all four lanes of its pixel.
  auto blendHalf = [&](__m128i s, __m128i d) {
    s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)),
                            _MM_SHUFFLE(3, 0, 1, 2));
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                          _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(k256, a)),
                                      _mm_add_epi16(_mm_mullo_epi16(s, a), k255));
    return _mm_srli_epi16(sum, 8);
  };
  for (; j + 4 <= n; j += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + j));
    // Wholly transparent pixels leave the target as it was.
    const __m128i alpha = _mm_and_si128(s, alphaByte);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + j));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaByte)) == 0xFFFF) {
      // Four opaque pixels, the game's commonest case: each channel is the
      // source's, one more where the target's is brighter (blendOpaquePixel).
      const __m128i swapped = _mm_or_si128(
          _mm_and_si128(s, greenByte), _mm_or_si128(_mm_and_si128(_mm_srli_epi32(s, 16), blueByte),
                                                    _mm_and_si128(_mm_slli_epi32(s, 16), redByte)));
      const __m128i notBrighter = _mm_cmpeq_epi8(_mm_subs_epu8(d, swapped), zero);
      const __m128i sum =
          _mm_and_si128(_mm_add_epi8(swapped, _mm_andnot_si128(notBrighter, ones)), colourBytes);
      const __m128i below = _mm_and_si128(_mm_subs_epu8(d, sum), blueByte);
      const __m128i top = _mm_andnot_si128(_mm_cmpeq_epi32(below, zero), wrapBit);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j), _mm_or_si128(sum, top));
      continue;
    }
    __m128i blend =
        _mm_packus_epi16(blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero)),
                         blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero)));
    const __m128i below = _mm_and_si128(_mm_subs_epu8(d, blend), blueByte);
    const __m128i top = _mm_andnot_si128(_mm_cmpeq_epi32(below, zero), wrapBit);
    blend = _mm_or_si128(_mm_and_si128(blend, colourBytes), top);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j),
                     _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, blend)));
  }
#endif
  blendRowPixels(src + j, dst + j, n - j);
}

// For source and target in the same channel order the library takes another
// route, with other arithmetic: red and blue are blended together in one
// 32-bit word, d + ((s - d) * a >> 8) in unsigned arithmetic (so a borrow
// from blue can reach red), green alone the same way, the target's top byte
// kept; an opaque pixel is copied with the target's top byte kept.
inline Uint32 blendSameOrderPixel(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  if (a == 255) return (s & 0xFFFFFF) | (d & 0xFF000000);
  const Uint32 redBlue = d & 0xFF00FF;
  const Uint32 green = d & 0xFF00;
  return ((redBlue + (((s & 0xFF00FF) - redBlue) * a >> 8)) & 0xFF00FF) |
         ((green + (((s & 0xFF00) - green) * a >> 8)) & 0xFF00) | (d & 0xFF000000);
}

__attribute__((always_inline)) inline void blendSameOrderRow(const Uint32* src, Uint32* dst,
                                                             int n) {
  int j = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i redBlueMask = _mm_set1_epi32(0xFF00FF);
  const __m128i greenMask = _mm_set1_epi32(0xFF00);
  const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
  const __m128i topByte = _mm_set1_epi32(static_cast<int>(0xFF000000));
  const __m128i opaqueAlpha = _mm_set1_epi32(255);
  // The low 32 bits of each lane's product with an alpha (at most 255, in
  // both halves of the lane), as the library's unsigned multiplication gives
  // them: the low half times alpha, plus the high half's product and the
  // low half's carry moved up 16 bits.
  auto multiply = [](__m128i x, __m128i alphas) {
    return _mm_add_epi32(_mm_mullo_epi16(x, alphas),
                         _mm_slli_epi32(_mm_mulhi_epu16(x, alphas), 16));
  };
  for (; j + 4 <= n; j += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + j));
    const __m128i a = _mm_srli_epi32(s, 24);
    // Wholly transparent pixels leave the target as it was.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + j));
    const __m128i alphas = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    const __m128i redBlue = _mm_and_si128(d, redBlueMask);
    const __m128i green = _mm_and_si128(d, greenMask);
    const __m128i top = _mm_and_si128(d, topByte);
    const __m128i newRedBlue = _mm_and_si128(
        _mm_add_epi32(
            redBlue,
            _mm_srli_epi32(multiply(_mm_sub_epi32(_mm_and_si128(s, redBlueMask), redBlue), alphas),
                           8)),
        redBlueMask);
    const __m128i newGreen = _mm_and_si128(
        _mm_add_epi32(
            green,
            _mm_srli_epi32(multiply(_mm_sub_epi32(_mm_and_si128(s, greenMask), green), alphas), 8)),
        greenMask);
    const __m128i blend = _mm_or_si128(_mm_or_si128(newRedBlue, newGreen), top);
    const __m128i copy = _mm_or_si128(_mm_and_si128(s, colourBytes), top);
    const __m128i opaque = _mm_cmpeq_epi32(a, opaqueAlpha);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + j),
                     _mm_or_si128(_mm_and_si128(opaque, copy), _mm_andnot_si128(opaque, blend)));
  }
#endif
  for (; j < n; ++j) {
    if (src[j] >> 24 != 0) dst[j] = blendSameOrderPixel(src[j], dst[j]);
  }
}

// Clips exactly as SDL_BlitSurface does: the source rectangle to the source,
// then the target rectangle to the target's clip rectangle; the place
// actually drawn is written back into `to`. False when nothing is left.
bool clipLikeLibrary(const SDL_Surface* source, const SDL_Rect* from, const SDL_Surface* target,
                     SDL_Rect* to, int& sx, int& sy) {
  sx = from->x;
  sy = from->y;
  int w = from->w, h = from->h;
  if (sx < 0) {
    w += sx;
    to->x = static_cast<Sint16>(to->x - sx);
    sx = 0;
  }
  if (source->w - sx < w) w = source->w - sx;
  if (sy < 0) {
    h += sy;
    to->y = static_cast<Sint16>(to->y - sy);
    sy = 0;
  }
  if (source->h - sy < h) h = source->h - sy;
  const SDL_Rect& clip = target->clip_rect;
  int d = clip.x - to->x;
  if (d > 0) {
    w -= d;
    to->x = static_cast<Sint16>(to->x + d);
    sx += d;
  }
  d = to->x + w - clip.x - clip.w;
  if (d > 0) w -= d;
  d = clip.y - to->y;
  if (d > 0) {
    h -= d;
    to->y = static_cast<Sint16>(to->y + d);
    sy += d;
  }
  d = to->y + h - clip.y - clip.h;
  if (d > 0) h -= d;
  if (w <= 0 || h <= 0) {
    to->w = to->h = 0;
    return false;
  }
  to->w = static_cast<Uint16>(w);
  to->h = static_cast<Uint16>(h);
  return true;
}

// Clips, then draws every row of the clipped rectangle with
// `row(first source byte, first target pixel, pixels)`.
template <typename Row>
void forClippedRows(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to,
                    Row row) {
  int sx = 0, sy = 0;
  if (!clipLikeLibrary(source, from, target, to, sx, sy)) return;
  for (int y = 0; y < to->h; ++y) {
    const Uint8* src = static_cast<const Uint8*>(source->pixels) + (sy + y) * source->pitch +
                       sx * source->format->BytesPerPixel;
    Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                            (to->y + y) * target->pitch) +
                  to->x;
    row(src, dst, to->w);
  }
}

// The same for a source of 32-bit pixels.
template <void (*row)(const Uint32*, Uint32*, int)>
void blendClipped(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to) {
  forClippedRows(source, from, target, to, [](const Uint8* src, Uint32* dst, int n) {
    row(reinterpret_cast<const Uint32*>(src), dst, n);
  });
}

// An image without an alpha channel as the image loader gives it (three
// bytes a pixel, red first), drawn as it is: neither surface alpha nor a
// colour key.
bool isLoadedOpaqueRgb(const SDL_Surface* s) {
  const SDL_PixelFormat* f = s->format;
  return SDL_BYTEORDER == SDL_LIL_ENDIAN && f->BytesPerPixel == 3 && f->Rmask == 0xFF &&
         f->Gmask == 0xFF00 && f->Bmask == 0xFF0000 && f->Amask == 0 &&
         (s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL | SDL_RLEACCELOK)) == 0;
}

// The library copies such a pixel channel by channel into the screen's
// order and leaves the unused top byte 0.
void copyRgbRow(const Uint8* src, Uint32* dst, int n) {
  for (int x = 0; x < n; ++x, src += 3)
    dst[x] = static_cast<Uint32>(src[0]) << 16 | static_cast<Uint32>(src[1]) << 8 | src[2];
}

bool shortcutAllowed(const SDL_Surface* source, const SDL_Surface* target) {
  return libraryBlendsLikeClassic() && isScreenRgb(target) && !SDL_MUSTLOCK(source) &&
         !SDL_MUSTLOCK(target);
}

}  // namespace

bool libraryBlendsLikeClassic() {
  static const bool classic = SDL_Linked_Version()->patch < 50;
  return classic;
}

bool blendLoadedImage(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to) {
  if (!isLoadedRgba(source) || !shortcutAllowed(source, target)) return false;
  blendClipped<blendRow>(source, from, target, to);
  return true;
}

bool copyLoadedRgb(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to) {
  if (!isLoadedOpaqueRgb(source) || !shortcutAllowed(source, target)) return false;
  forClippedRows(source, from, target, to, copyRgbRow);
  return true;
}

bool blendRenderedText(SDL_Surface* source, SDL_Rect* from, SDL_Surface* target, SDL_Rect* to) {
  if (!isRenderedArgb(source) || !shortcutAllowed(source, target)) return false;
  blendClipped<blendSameOrderRow>(source, from, target, to);
  return true;
}

TextInk inkOf(const SDL_Surface* rendered) {
  TextInk ink;
  if (!isRenderedArgb(rendered) || SDL_MUSTLOCK(rendered)) return ink;
  // A shorter gap costs less to blend through (a clear pixel is passed by in
  // a few instructions) than to start another stretch.
  constexpr int kShortestGap = 4;
  ink.rowStart.reserve(rendered->h + 1);
  for (int y = 0; y < rendered->h; ++y) {
    ink.rowStart.push_back(static_cast<Uint32>(ink.stretches.size()));
    const Uint32* row = reinterpret_cast<const Uint32*>(
        static_cast<const Uint8*>(rendered->pixels) + y * rendered->pitch);
    int x = 0;
    while (x < rendered->w) {
      while (x < rendered->w && row[x] >> 24 == 0) ++x;
      if (x == rendered->w) break;
      const int from = x;
      int end = x;  // one past the last pixel with ink so far
      while (x < rendered->w && x - end < kShortestGap) {
        if (row[x] >> 24 != 0) end = x + 1;
        ++x;
      }
      ink.stretches.push_back({static_cast<Uint16>(from), static_cast<Uint16>(end)});
      x = end;
    }
  }
  ink.rowStart.push_back(static_cast<Uint32>(ink.stretches.size()));
  return ink;
}

bool blendRenderedTextInk(SDL_Surface* source, const TextInk& ink, SDL_Surface* target, int x,
                          int y) {
  if (!isRenderedArgb(source) || !shortcutAllowed(source, target) ||
      ink.rowStart.size() != static_cast<size_t>(source->h) + 1)
    return false;
  SDL_Rect from = {0, 0, static_cast<Uint16>(source->w), static_cast<Uint16>(source->h)};
  SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  int sx = 0, sy = 0;
  if (!clipLikeLibrary(source, &from, target, &to, sx, sy)) return true;
  for (int row = 0; row < to.h; ++row) {
    const Uint32* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                        (sy + row) * source->pitch);
    Uint32* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                            (to.y + row) * target->pitch) +
                  to.x - sx;
    for (Uint32 k = ink.rowStart[sy + row]; k < ink.rowStart[sy + row + 1]; ++k) {
      const int first = std::max<int>(sx, ink.stretches[k].from);
      const int end = std::min<int>(sx + to.w, ink.stretches[k].to);
      if (first < end) blendSameOrderRow(src + first, dst + first, end - first);
    }
  }
  return true;
}
