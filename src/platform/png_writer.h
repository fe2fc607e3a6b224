// Saves a surface as a PNG picture (screenshots of scripted runs).
#pragma once

#include <SDL/SDL.h>

namespace platform {

// Writes `surface` as an 8-bit RGB PNG; returns false when it cannot.
bool savePng(SDL_Surface* surface, const char* path);

}  // namespace platform
