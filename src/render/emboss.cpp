// The lit, embossed background behind the menus and the board.
//
// A height image is turned once into a table of slopes; on each redraw every
// screen pixel looks up the light image at its own position bent by its
// slope, and adds that light, clamped, to the base picture. The light sweeps
// from left to right and starts over.
#include "render/emboss.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstring>

#include "app/assets.h"
#include "app/globals.h"
#include "platform/platform.h"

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

namespace {

inline Uint32 addClamped(Uint32 a, Uint32 b) {
  Uint32 lo = (a & 0xFF) + (b & 0xFF);
  Uint32 mid = ((a >> 8) & 0xFF) + ((b >> 8) & 0xFF);
  Uint32 hi = ((a >> 16) & 0xFF) + ((b >> 16) & 0xFF);
  lo = lo > 0xFF ? 0xFF : lo;
  mid = mid > 0xFF ? 0xFF : mid;
  hi = hi > 0xFF ? 0xFF : hi;
  return lo | (mid << 8) | (hi << 16);
}

inline const Uint32* row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

SDL_Surface* loadConverted(const char* path) {
  SDL_Surface* loaded = IMG_Load(path);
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

void buildEmbossMap() {
  heightImage = loadConverted("bankora/gfx/bgh.png");
  lightImage = loadConverted("bankora/gfx/bgt.png");
  delete[] embossMap;
  embossMap = new int16_t[kMapWidth * kMapHeight];
  computeEmbossMap(heightImage, embossMap);
}

void freeEmbossMap() {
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

  SDL_Surface* base = assets.bg;
  if (screen == nullptr || base == nullptr) return;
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

  lightX += kLightStep;
  if (lightX >= kLightEndX) lightX = kLightStartX;
  renderEmbossed(screen, base, lightImage);
  platform::traceLit();

  if (lightImage != nullptr) unlockIfNeeded(lightImage);
  unlockIfNeeded(base);
  unlockIfNeeded(screen);
}
