// The lit, embossed background behind the menus and the board.
//
// A height image is turned once into a table of slopes; on each redraw every
// screen pixel looks up the light image at its own position bent by its
// slope, and adds that light, clamped, to the base picture. The light sweeps
// from left to right and starts over.
#include "render/emboss.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/platform.h"
#include "render/channels.h"
#include "render/context.h"
#include "render/drawing_mode.h"
#include "render/pass_cache.h"
#include "render/picture_file.h"

constexpr int kMapWidth = 320;
constexpr int kMapHeight = 240;
constexpr Uint32 kRedrawInterval = 33;  // ms between two redraws at most
constexpr int kLightStep = 4;           // pixels per redraw
constexpr int kLightStartX = -300;
constexpr int kLightEndX = 600;  // reaching this sends the light back to the start

int16_t* embossMap = nullptr;
int lightX = kLightStartX;
int lightY = -10;
Uint32 nextBackgroundTick = 0;
SDL_Surface* heightImage = nullptr;
SDL_Surface* lightImage = nullptr;

// Where a pixel of the padded light copy came from: set on every pixel of
// the light itself, clear on the dark margins around it.
constexpr Uint32 kInLight = 0xFF000000;

struct EmbossPlan {
  int lightY = 0;
  int paddedWidth = 0;
  // The light's pixels (low three bytes) marked kInLight, inside a margin of
  // dark pixels wide enough for every slope of the map.
  std::vector<Uint32> padded;
  // Per screen pixel: the index into `padded` of the light pixel it shows
  // when the light's left edge is at 0 (subtract lightX for the real one).
  std::vector<int32_t> offsets;
  // Per row: the smallest and largest horizontal slope, and whether any
  // pixel of the row can reach the light at all.
  std::vector<int> rowMinDx, rowMaxDx;
  std::vector<char> rowLit;
  int lightWidth = 0;
  // Per row of `padded` (from its top, margins included): the brightest
  // value of each channel along it.
  int marginY = 0;
  std::vector<Uint32> rowBrightest;
  // Per screen row: the columns of the light (from its left edge) holding
  // anything but black in the light rows the row's pixels look at; the
  // colours elsewhere are the base picture's.
  std::vector<int> rowGlowFrom, rowGlowTo;
};

namespace {

EmbossPlan* currentPlan = nullptr;
const int16_t* plannedMap = nullptr;
const SDL_Surface* plannedLight = nullptr;

// Each channel summed and clamped where it lies in the word.
inline Uint32 addClamped(Uint32 a, Uint32 b) {
  auto channel = [&](Uint32 mask) { return std::min((a & mask) + (b & mask), mask); };
  return channel(0xFF) | channel(0xFF00) | channel(0xFF0000);
}

// Each of the three low bytes the larger of a's and b's; top byte 0.
inline Uint32 maxBytes(Uint32 a, Uint32 b) {
  Uint32 m = 0;
  for (int shift = 0; shift < 24; shift += 8)
    m |= std::max((a >> shift) & 0xFF, (b >> shift) & 0xFF) << shift;
  return m;
}

inline const Uint32* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

SDL_Surface* loadConverted(const char* path) {
  std::string why;
  bool missing = false;
  SDL_Surface* loaded = loadPicture(path, why, missing);
  if (loaded == nullptr || screen == nullptr) {
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurface(loaded, screen->format, SDL_SWSURFACE);
  SDL_FreeSurface(loaded);
  return converted;
}

bool lockIfNeeded(SDL_Surface* s) { return !SDL_MUSTLOCK(s) || SDL_LockSurface(s) == 0; }
void unlockIfNeeded(SDL_Surface* s) {
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

}  // namespace

Uint32 addSaturated(Uint32 a, Uint32 b) { return addClamped(a, b); }

void computeEmbossMap(SDL_Surface* height, int16_t* map) {
  std::memset(map, 0, sizeof(int16_t) * kMapWidth * kMapHeight);
  // A height image smaller than the screen or not in 32-bit pixels gives a
  // flat map rather than reading past its edge.
  if (height == nullptr || height->w < kMapWidth || height->h < kMapHeight ||
      height->format->BytesPerPixel != 4) {
    return;
  }
  if (!lockIfNeeded(height)) return;
  const int blueShift = height->format->Bshift;
  auto h = [&](int x, int y) { return static_cast<int>((row(height, y)[x] >> blueShift) & 0xFF); };
  for (int y = 1; y < kMapHeight - 1; ++y) {
    for (int x = 1; x < kMapWidth - 1; ++x) {
      const int horizontal = (h(x - 1, y) - h(x + 1, y)) & 0xFF;
      const int vertical = (h(x, y - 1) - h(x, y + 1)) & 0xFF;
      map[y * kMapWidth + x] =
          static_cast<int16_t>(static_cast<uint16_t>(vertical << 8 | horizontal));
    }
  }
  unlockIfNeeded(height);
}

void buildEmbossMap(const std::string& heightPath, const std::string& lightPath) {
  heightImage = loadConverted(heightPath.c_str());
  lightImage = loadConverted(lightPath.c_str());
  delete[] embossMap;
  embossMap = new int16_t[kMapWidth * kMapHeight];
  computeEmbossMap(heightImage, embossMap);
  freeEmbossPlan(currentPlan);
  currentPlan = referenceDrawing() ? nullptr : planEmbossed(embossMap, lightImage, lightY);
  plannedMap = embossMap;
  plannedLight = lightImage;
}

void freeEmbossMap() {
  freeEmbossPlan(currentPlan);
  currentPlan = nullptr;
  plannedMap = nullptr;
  plannedLight = nullptr;
  SDL_FreeSurface(heightImage);
  SDL_FreeSurface(lightImage);
  heightImage = nullptr;
  lightImage = nullptr;
  delete[] embossMap;
  embossMap = nullptr;
}

void renderEmbossed(SDL_Surface* target, SDL_Surface* base, SDL_Surface* light) {
  if (target == nullptr || base == nullptr || target->format->BytesPerPixel != 4 ||
      base->format->BytesPerPixel != 4) {
    return;
  }
  // Only the part that the screen, the map and the base picture all cover.
  const int width = std::min({target->w, base->w, kMapWidth});
  const int height = std::min({target->h, base->h, kMapHeight});
  const bool lit = light != nullptr && light->format->BytesPerPixel == 4;
  // Out-of-range light coordinates fail one unsigned comparison.
  const unsigned lightW = lit ? static_cast<unsigned>(light->w) : 0;
  const unsigned lightH = lit ? static_cast<unsigned>(light->h) : 0;
  static const int16_t kFlatRow[kMapWidth] = {};
  const int lx = lightX;
  const int ly = lightY;

  for (int i = 0; i < height; ++i) {
    Uint32* out =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + i * target->pitch);
    const Uint32* in = row(base, i);
    const int16_t* slopes = embossMap != nullptr ? embossMap + i * kMapWidth : kFlatRow;
    for (int j = 0; j < width; ++j) {
      const int d = slopes[j];
      // The vertical offset is the whole value divided by 256 toward zero,
      // the horizontal one the low byte as a signed number.
      const unsigned ty = static_cast<unsigned>(i + d / 256 - ly);
      const unsigned tx = static_cast<unsigned>(j + static_cast<int8_t>(d & 0xFF) - lx);
      if (ty >= lightH || tx >= lightW) {
        out[j] = in[j];
      } else {
        out[j] = addClamped(in[j], row(light, static_cast<int>(ty))[tx]);
      }
    }
  }
}

EmbossPlan* planEmbossed(const int16_t* map, SDL_Surface* light, int lightY) {
  if (map == nullptr || light == nullptr || light->format->BytesPerPixel != 4) return nullptr;
  auto dxOf = [](int d) { return static_cast<int>(static_cast<int8_t>(d & 0xFF)); };
  auto dyOf = [](int d) { return d / 256; };

  auto plan = new EmbossPlan;
  plan->lightY = lightY;
  plan->lightWidth = light->w;
  plan->rowMinDx.assign(kMapHeight, 0);
  plan->rowMaxDx.assign(kMapHeight, 0);
  plan->rowLit.assign(kMapHeight, 0);
  std::vector<int> rowMinDy(kMapHeight), rowMaxDy(kMapHeight);
  // The margins: the widest spread of slopes within one row, over all rows.
  int marginX = 0, marginY = 0;
  for (int i = 0; i < kMapHeight; ++i) {
    int minDx = 127, maxDx = -128, minDy = 127, maxDy = -128;
    for (int j = 0; j < kMapWidth; ++j) {
      const int d = map[i * kMapWidth + j];
      minDx = std::min(minDx, dxOf(d));
      maxDx = std::max(maxDx, dxOf(d));
      minDy = std::min(minDy, dyOf(d));
      maxDy = std::max(maxDy, dyOf(d));
    }
    plan->rowMinDx[i] = minDx;
    plan->rowMaxDx[i] = maxDx;
    rowMinDy[i] = minDy;
    rowMaxDy[i] = maxDy;
    // A row none of whose pixels can look inside the light's rows.
    plan->rowLit[i] = i + maxDy - lightY >= 0 && i + minDy - lightY < light->h;
    if (plan->rowLit[i]) {
      marginX = std::max(marginX, maxDx - minDx);
      marginY = std::max(marginY, maxDy - minDy);
    }
  }

  plan->paddedWidth = light->w + 2 * marginX;
  const int paddedHeight = light->h + 2 * marginY;
  plan->padded.assign(static_cast<size_t>(plan->paddedWidth) * paddedHeight, 0);
  if (!lockIfNeeded(light)) {
    delete plan;
    return nullptr;
  }
  for (int y = 0; y < light->h; ++y) {
    const Uint32* from = row(light, y);
    Uint32* to = &plan->padded[static_cast<size_t>(y + marginY) * plan->paddedWidth + marginX];
    for (int x = 0; x < light->w; ++x) to[x] = (from[x] & 0xFFFFFF) | kInLight;
  }
  unlockIfNeeded(light);
  plan->marginY = marginY;
  plan->rowBrightest.assign(paddedHeight, 0);
  for (int y = 0; y < paddedHeight; ++y) {
    const Uint32* from = &plan->padded[static_cast<size_t>(y) * plan->paddedWidth];
    Uint32 brightest = 0;
    for (int x = 0; x < plan->paddedWidth; ++x) brightest = maxBytes(brightest, from[x]);
    plan->rowBrightest[y] = brightest & 0xFFFFFF;
  }
  // Each light row's stretch that is not black, then each screen row's
  // union of those it can see.
  std::vector<int> glowFrom(paddedHeight, light->w), glowTo(paddedHeight, 0);
  for (int y = 0; y < paddedHeight; ++y) {
    const Uint32* from = &plan->padded[static_cast<size_t>(y) * plan->paddedWidth + marginX];
    for (int x = 0; x < light->w; ++x) {
      if ((from[x] & 0xFFFFFF) == 0) continue;
      glowFrom[y] = std::min(glowFrom[y], x);
      glowTo[y] = x + 1;
    }
  }
  plan->rowGlowFrom.assign(kMapHeight, 0);
  plan->rowGlowTo.assign(kMapHeight, 0);
  for (int i = 0; i < kMapHeight; ++i) {
    if (!plan->rowLit[i]) continue;
    int from = light->w, to = 0;
    const int top = std::max(i + rowMinDy[i] - lightY + marginY, 0);
    const int bottom = std::min(i + rowMaxDy[i] - lightY + marginY, paddedHeight - 1);
    for (int y = top; y <= bottom; ++y) {
      from = std::min(from, glowFrom[y]);
      to = std::max(to, glowTo[y]);
    }
    if (from < to) {
      plan->rowGlowFrom[i] = from;
      plan->rowGlowTo[i] = to;
    }
  }

  plan->offsets.assign(kMapWidth * kMapHeight, 0);
  for (int i = 0; i < kMapHeight; ++i) {
    for (int j = 0; j < kMapWidth; ++j) {
      const int d = map[i * kMapWidth + j];
      const int ty = i + dyOf(d) - lightY + marginY;
      const int tx = j + dxOf(d) + marginX;
      plan->offsets[i * kMapWidth + j] = ty * plan->paddedWidth + tx;
    }
  }
  return plan;
}

void freeEmbossPlan(EmbossPlan* plan) { delete plan; }

namespace {

#ifdef __SSE2__
// The light pixels four screen pixels look at.
inline __m128i lightOfFour(const int32_t* offsets, const Uint32* padded, int lightX) {
  return _mm_set_epi32(
      static_cast<int>(padded[offsets[3] - lightX]), static_cast<int>(padded[offsets[2] - lightX]),
      static_cast<int>(padded[offsets[1] - lightX]), static_cast<int>(padded[offsets[0] - lightX]));
}
#endif

// One row's lit stretch: each pixel adds the light pixel it looks at, or
// nothing where that is a dark margin pixel (whose result is the base as it
// is, top byte included). A light pixel's result has its top byte cleared.
void addLightRow(Uint32* out, const Uint32* in, const int32_t* offsets, const Uint32* padded,
                 int lightX, int from, int to) {
  int j = from;
#ifdef __SSE2__
  const __m128i top = _mm_set1_epi32(static_cast<int>(kInLight));
  for (; j + 4 <= to; j += 4) {
    const __m128i light = lightOfFour(offsets + j, padded, lightX);
    const __m128i base = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j));
    const __m128i sum = _mm_adds_epu8(base, light);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                     _mm_andnot_si128(_mm_and_si128(light, top), sum));
  }
#endif
  for (; j < to; ++j) {
    const Uint32 light = padded[offsets[j] - lightX];
    out[j] = (light & kInLight) != 0 ? addClamped(in[j], light) : in[j];
  }
}

// The same, each channel then clamped between low[j] and high[j]; top byte
// unspecified.
void addLightClampedRow(Uint32* out, const Uint32* in, const int32_t* offsets, const Uint32* padded,
                        int lightX, int from, int to, const RowClamp& clamp) {
  const Uint32* low = clamp.low;
  const Uint32* high = clamp.high;
  int j = from;
#ifdef __SSE2__
  for (; j + 4 <= to; j += 4) {
    const __m128i light = lightOfFour(offsets + j, padded, lightX);
    const __m128i base = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + j));
    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(low + j));
    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(high + j));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + j),
                     _mm_min_epu8(_mm_max_epu8(_mm_adds_epu8(base, light), lo), hi));
  }
#endif
  for (; j < to; ++j) {
    // Where the light is black (or a dark margin pixel) the pixel is the
    // unlit one: a test costs less than the sum.
    const Uint32 light = padded[offsets[j] - lightX];
    out[j] =
        (light & 0xFFFFFF) == 0 ? clamp.unlit[j] : addClampChannels(in[j], light, low[j], high[j]);
  }
}

}  // namespace

namespace {

// The columns of row `i` whose slopes can reach inside the light's width;
// outside them every pixel is the base picture's.
std::pair<int, int> litColumns(const EmbossPlan& plan, int i, int lightX, int width) {
  if (!plan.rowLit[i]) return {0, 0};
  const int from = std::clamp(lightX - plan.rowMaxDx[i], 0, width);
  return {from, std::clamp(lightX + plan.lightWidth - plan.rowMinDx[i], from, width)};
}

// The columns of row `i` whose slopes can reach a light pixel that is not
// black: outside them every pixel has the base picture's colour.
std::pair<int, int> glowColumns(const EmbossPlan& plan, int i, int lightX, int width) {
  if (plan.rowGlowFrom[i] >= plan.rowGlowTo[i]) return {0, 0};
  const int from = std::clamp(lightX + plan.rowGlowFrom[i] - plan.rowMaxDx[i], 0, width);
  return {from, std::clamp(lightX + plan.rowGlowTo[i] - plan.rowMinDx[i], from, width)};
}

}  // namespace

namespace {

bool fourBytePixels(const SDL_Surface* target, const SDL_Surface* base) {
  return target != nullptr && base != nullptr && target->format->BytesPerPixel == 4 &&
         base->format->BytesPerPixel == 4;
}

// Row `i` of the lit picture within columns [left, right), which lie within
// the map, the target and the base.
void renderPlannedRow(const EmbossPlan& plan, SDL_Surface* target, const SDL_Surface* base,
                      int lightX, int i, int left, int right, int width) {
  Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + i * target->pitch);
  const Uint32* in = row(base, i);
  auto [from, to] = litColumns(plan, i, lightX, width);
  from = std::clamp(from, left, right);
  to = std::clamp(to, from, right);
  std::memcpy(out + left, in + left, sizeof(Uint32) * (from - left));
  addLightRow(out, in, &plan.offsets[i * kMapWidth], plan.padded.data(), lightX, from, to);
  std::memcpy(out + to, in + to, sizeof(Uint32) * (right - to));
}

// The same pixels' colours, clamped if `clamp` is not null: only where the
// light is not black are they worked out; elsewhere they are the base's
// (or clamp->unlit's).
void renderPlannedColours(const EmbossPlan& plan, SDL_Surface* target, const SDL_Surface* base,
                          int lightX, int i, int left, int right, int width,
                          const RowClamp* clamp) {
  Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + i * target->pitch);
  const Uint32* in = row(base, i);
  auto [from, to] = glowColumns(plan, i, lightX, width);
  from = std::clamp(from, left, right);
  to = std::clamp(to, from, right);
  const int32_t* offsets = &plan.offsets[i * kMapWidth];
  const Uint32* unlit = clamp != nullptr ? clamp->unlit : in;
  std::memcpy(out + left, unlit + left, sizeof(Uint32) * (from - left));
  if (clamp == nullptr)
    addLightRow(out, in, offsets, plan.padded.data(), lightX, from, to);
  else
    addLightClampedRow(out, in, offsets, plan.padded.data(), lightX, from, to, *clamp);
  std::memcpy(out + to, unlit + to, sizeof(Uint32) * (right - to));
}

}  // namespace

void renderPlannedWithin(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX,
                         const SDL_Rect& area) {
  if (!fourBytePixels(target, base)) return;
  const int width = std::min({target->w, base->w, kMapWidth});
  const int height = std::min({target->h, base->h, kMapHeight});
  const int left = std::clamp<int>(area.x, 0, width);
  const int right = std::clamp<int>(area.x + area.w, left, width);
  const int top = std::clamp<int>(area.y, 0, height);
  const int bottom = std::clamp<int>(area.y + area.h, top, height);
  for (int i = top; i < bottom; ++i)
    renderPlannedRow(plan, target, base, lightX, i, left, right, width);
}

void renderPlannedRuns(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX,
                       int y, const PixelRun* runs, int count, const RowClamp* clamp) {
  if (!fourBytePixels(target, base)) return;
  const int width = std::min({target->w, base->w, kMapWidth});
  if (y < 0 || y >= std::min({target->h, base->h, kMapHeight})) return;
  for (int k = 0; k < count; ++k) {
    const int left = std::clamp(runs[k].from, 0, width);
    renderPlannedColours(plan, target, base, lightX, y, left, std::clamp(runs[k].to, left, width),
                         width, clamp);
  }
}

void renderPlanned(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX) {
  renderPlannedWithin(plan, target, base, lightX, SDL_Rect{0, 0, kMapWidth, kMapHeight});
}

void renderPlannedBrightest(const EmbossPlan& plan, const int16_t* map, SDL_Surface* target,
                            SDL_Surface* base) {
  if (map == nullptr || !fourBytePixels(target, base)) return;
  const int width = std::min({target->w, base->w, kMapWidth});
  const int height = std::min({target->h, base->h, kMapHeight});
  const int paddedHeight = static_cast<int>(plan.rowBrightest.size());
  for (int i = 0; i < height; ++i) {
    Uint32* out =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + i * target->pitch);
    const Uint32* in = row(base, i);
    for (int j = 0; j < width; ++j) {
      // The light row this pixel looks at wherever the light is along it.
      const int ty = i + map[i * kMapWidth + j] / 256 - plan.lightY + plan.marginY;
      out[j] = plan.rowLit[i] && ty >= 0 && ty < paddedHeight
                   ? (in[j] & 0xFF000000) | addClamped(in[j], plan.rowBrightest[ty])
                   : in[j];
    }
  }
}

SDL_Rect plannedReach(const EmbossPlan& plan, int lightX) {
  int left = kMapWidth, right = 0, top = kMapHeight, bottom = 0;
  for (int i = 0; i < kMapHeight; ++i) {
    const auto [from, to] = litColumns(plan, i, lightX, kMapWidth);
    if (from >= to) continue;
    left = std::min(left, from);
    right = std::max(right, to);
    top = std::min(top, i);
    bottom = i + 1;
  }
  if (left >= right) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
}

namespace {

// The lit background as a full-screen picture for the kept passes: the light
// at `lightX` over the base picture, drawn only within `area` if given.
// Runs `draw` on the background's base picture with it and `target`
// locked as they need.
template <class Draw>
void withLockedBase(SDL_Surface* target, Draw&& draw) {
  SDL_Surface* base = backgroundBase;
  if (target == nullptr || base == nullptr || currentPlan == nullptr) return;
  if (!lockIfNeeded(target)) return;
  if (lockIfNeeded(base)) {
    draw(base);
    unlockIfNeeded(base);
  }
  unlockIfNeeded(target);
}

void drawLit(SDL_Surface* target, int atX, const SDL_Rect* area) {
  withLockedBase(target, [&](SDL_Surface* base) {
    renderPlannedWithin(*currentPlan, target, base, atX,
                        area != nullptr ? *area : SDL_Rect{0, 0, kMapWidth, kMapHeight});
  });
}

void drawLitRuns(SDL_Surface* target, int atX, int y, const PixelRun* runs, int count,
                 const RowClamp* clamp) {
  withLockedBase(target, [&](SDL_Surface* base) {
    renderPlannedRuns(*currentPlan, target, base, atX, y, runs, count, clamp);
  });
}

void drawLitBrightest(SDL_Surface* target) {
  withLockedBase(target, [&](SDL_Surface* base) {
    renderPlannedBrightest(*currentPlan, plannedMap, target, base);
  });
}

SDL_Rect litReach(int atX) {
  if (currentPlan == nullptr) return SDL_Rect{0, 0, 0, 0};
  return plannedReach(*currentPlan, atX);
}

// A light position that lights no pixel: the plain base picture.
constexpr int kUnlitX = -100000;

}  // namespace

void drawEmbossedBackground() {
  const Uint32 now = platform::ticks();
  if (now <= nextBackgroundTick) {
    platform::delay(1);
    return;
  }
  // Skipped steps are not made up: after a long pause the light moves once.
  do {
    nextBackgroundTick += kRedrawInterval;
  } while (nextBackgroundTick < now);

  SDL_Surface* base = backgroundBase;
  if (screen == nullptr || base == nullptr) return;

  lightX += kLightStep;
  if (lightX >= kLightEndX) lightX = kLightStartX;
  const bool planned = currentPlan != nullptr && plannedMap == embossMap &&
                       plannedLight == lightImage && currentPlan->lightY == lightY;
  if (planned) {
    putScreenWriter(ScreenWriter{drawLit, drawLitRuns, litReach, currentPlan,
                                 static_cast<Uint32>(reinterpret_cast<uintptr_t>(base)), kUnlitX,
                                 drawLitBrightest},
                    lightX);
    platform::traceLit();
    return;
  }
  finishScreenPass();
  if (!lockIfNeeded(screen)) return;
  if (!lockIfNeeded(base)) {
    unlockIfNeeded(screen);
    return;
  }
  if (lightImage != nullptr && !lockIfNeeded(lightImage)) {
    unlockIfNeeded(base);
    unlockIfNeeded(screen);
    return;
  }
  renderEmbossed(screen, base, lightImage);
  platform::traceLit();

  if (lightImage != nullptr) unlockIfNeeded(lightImage);
  unlockIfNeeded(base);
  unlockIfNeeded(screen);
}
