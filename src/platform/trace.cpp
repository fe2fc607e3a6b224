// The trace: one line for everything the player would see or hear, each
// prefixed with the game clock. Draws are collected per frame and written
// only when a flipped frame differs from the one before, so a still screen
// writes nothing.
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/internal.h"

namespace platform {
namespace {

FILE* traceFile = nullptr;
std::vector<std::string> frameDraws;
std::vector<std::string> previousFrame;
bool havePreviousFrame = false;
std::unordered_map<const void*, std::string> handleNames;

// The game's texts are Latin-1; the trace is UTF-8 text.
std::string quotedUtf8(const char* latin1) {
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(latin1); *p; ++p) {
    if (*p == '"' || *p == '\\') {
      out += '\\';
      out += static_cast<char>(*p);
    } else if (*p < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", *p);
      out += escaped;
    } else if (*p < 0x80) {
      out += static_cast<char>(*p);
    } else {
      out += static_cast<char>(0xC0 | (*p >> 6));
      out += static_cast<char>(0x80 | (*p & 0x3F));
    }
  }
  return out + "\"";
}

void recordDraw(std::string line) { frameDraws.push_back(std::move(line)); }

void nameHandle(const void* handle, const char* name) {
  if (handle) handleNames[handle] = name ? name : "?";
}

}  // namespace

namespace internal {

bool openTrace(const std::string& path, std::string& error) {
  closeTrace();
  traceFile = std::fopen(path.c_str(), "w");
  if (!traceFile) {
    error = "cannot write the trace file " + path;
    return false;
  }
  std::setvbuf(traceFile, nullptr, _IOFBF, 1 << 16);
  return true;
}

void closeTrace() {
  if (traceFile) std::fclose(traceFile);
  traceFile = nullptr;
}

void flushTrace() {
  if (traceFile) std::fflush(traceFile);
}

void writeLine(const std::string& text) {
  if (traceFile) std::fprintf(traceFile, "%u %s\n", static_cast<unsigned>(ticks()), text.c_str());
}

void endFrame() {
  if (!traceFile) return;
  if (!havePreviousFrame || frameDraws != previousFrame) {
    writeLine("frame");
    for (const std::string& draw : frameDraws) writeLine(draw);
  }
  previousFrame.swap(frameDraws);
  frameDraws.clear();
  havePreviousFrame = true;
  flushTrace();
}

const char* nameOf(const void* handle) {
  auto found = handleNames.find(handle);
  return found == handleNames.end() ? "?" : found->second.c_str();
}

void resetTrace() {
  closeTrace();
  frameDraws.clear();
  previousFrame.clear();
  havePreviousFrame = false;
  handleNames.clear();
}

}  // namespace internal

bool tracing() { return traceFile != nullptr; }

void nameSurface(const SDL_Surface* surface, const char* name) { nameHandle(surface, name); }
void nameChunk(const Mix_Chunk* chunk, const char* name) { nameHandle(chunk, name); }
void nameMusic(const Mix_Music* music, const char* name) {
  // Names are dropped just before a free: the freed music is no longer the
  // one that pauses and rewinds.
  if (!name) internal::forgetMusic(music);
  nameHandle(music, name);
}

void traceImage(const SDL_Surface* source, const SDL_Surface* target, int sx, int sy, int dx,
                int dy, int w, int h) {
  if (!traceFile || !source || target != internal::gameSurface()) return;
  std::string line = std::string("image ") + internal::nameOf(source) + " " + std::to_string(dx) +
                     " " + std::to_string(dy);
  if (sx != 0 || sy != 0 || w != source->w || h != source->h)
    line += " src " + std::to_string(sx) + " " + std::to_string(sy) + " " + std::to_string(w) +
            " " + std::to_string(h);
  // A per-surface alpha is in effect on images without their own alpha
  // channel; on the others it only shows when it is not opaque.
  if ((source->flags & SDL_SRCALPHA) &&
      (source->format->Amask == 0 || source->format->alpha != 255))
    line += " alpha " + std::to_string(source->format->alpha);
  recordDraw(std::move(line));
}

void traceText(const SDL_Surface* target, int size, int x, int y, int r, int g, int b,
               const char* latin1) {
  if (!traceFile || target != internal::gameSurface()) return;
  char head[64];
  std::snprintf(head, sizeof head, "text %d %d %d %d %d %d ", size, x, y, r, g, b);
  recordDraw(head + quotedUtf8(latin1 ? latin1 : ""));
}

void traceFill(const SDL_Surface* target, int r, int g, int b) {
  if (!traceFile || target != internal::gameSurface()) return;
  recordDraw("fill " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
}

void traceLit() { internal::writeLine("lit"); }

void traceSave(const char* file, long bytes) {
  internal::writeLine(std::string("save ") + file + " " + std::to_string(bytes));
  internal::flushTrace();
}

void traceHandover(const char* path) {
  internal::writeLine(std::string("handover ") + path);
  internal::flushTrace();
}

void traceLine(const std::string& text) { internal::writeLine(text); }

}  // namespace platform
