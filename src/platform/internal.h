// State shared by the platform layer's own files; nothing outside
// src/platform includes this.
#pragma once

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace internal {

const Options& options();
// The surface the game draws into (the one the trace watches).
const SDL_Surface* gameSurface();

// Trace plumbing used by the other platform files.
void writeLine(const std::string& text);  // one line, the clock prefixed
void endFrame();                          // at each flip: write the frame if it changed
void flushTrace();
void closeTrace();
bool openTrace(const std::string& path, std::string& error);
const char* nameOf(const void* handle);  // "?" for an unnamed handle
void resetTrace();

// The mixer's virtual channels.
void resetMixer();
// A music handle about to be freed stops being the current music.
void forgetMusic(const Mix_Music* music);

}  // namespace internal
}  // namespace platform
