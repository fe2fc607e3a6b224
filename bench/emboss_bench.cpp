// How long one redraw of the lit background takes: the per-pixel pass over
// the whole 320 x 240 screen, with a bumpy slope map and the light in the
// middle of the screen. The game redraws at most 30 times a second.
#include <SDL/SDL.h>

#include <chrono>
#include <cstdio>
#include <random>

#include "render/emboss.h"

namespace {

SDL_Surface* makeSurface(int w, int h, std::mt19937& random) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (int y = 0; y < h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) row[x] = random() & 0xFFFFFF;
  }
  return s;
}

}  // namespace

int main() {
  std::mt19937 random(1);
  SDL_Surface* target = makeSurface(320, 240, random);
  SDL_Surface* base = makeSurface(320, 240, random);
  SDL_Surface* light = makeSurface(200, 200, random);
  embossMap = new int16_t[320 * 240];
  lightX = 60;
  lightY = -10;

  // Noise is the worst case (every pixel bends the light its own way); real
  // height art is smooth.
  SDL_Surface* noise = makeSurface(320, 240, random);
  SDL_Surface* smooth = makeSurface(320, 240, random);
  for (int y = 0; y < 240; ++y) {
    Uint32* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(smooth->pixels) + y * smooth->pitch);
    for (int x = 0; x < 320; ++x) row[x] = static_cast<Uint32>(((x / 4) ^ (y / 4)) & 0x3F);
  }
  std::printf("budget: one redraw every 33 ms\n");
  for (SDL_Surface* height : {smooth, noise}) {
    computeEmbossMap(height, embossMap);
    constexpr int kRounds = 2000;
    renderEmbossed(target, base, light);  // warm the caches
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) renderEmbossed(target, base, light);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("emboss redraw, %s height map: %.3f ms per frame, %.0f frames per second\n",
                height == smooth ? "smooth" : "noisy", 1000.0 * seconds / kRounds,
                kRounds / seconds);
    SDL_FreeSurface(height);
  }
  delete[] embossMap;
  SDL_FreeSurface(target);
  SDL_FreeSurface(base);
  SDL_FreeSurface(light);
  return 0;
}
