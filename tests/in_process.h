// Helpers for tests that run game code inside the test process: the
// platform layer on the virtual clock (no window, no trace) and small
// 32-bit surfaces in the screen's layout.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/platform.h"

inline void startVirtualClock() {
  platform::Options options;
  options.headless = true;
  options.virtualClock = true;
  std::string error;
  ASSERT_TRUE(platform::configure(options, error)) << error;
}

// The same with scripted input (see platform/script.h) and, when a path is
// given, a trace file.
inline void startScriptedClock(const std::string& script, const std::string& traceFile = "") {
  platform::Options options;
  options.headless = true;
  options.virtualClock = true;
  options.inputText = script;
  options.hasInput = !script.empty();
  options.traceFile = traceFile;
  std::string error;
  ASSERT_TRUE(platform::configure(options, error)) << error;
}

inline SDL_Surface* makeSurface(int w, int h, Uint32 colour = 0) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  SDL_FillRect(s, nullptr, colour);
  return s;
}

inline Uint32& pixel(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
}
