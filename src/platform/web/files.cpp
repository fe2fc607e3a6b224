// Files for the browser build: whole-file reads, the `shot` pictures (PNG
// written by stb_image_write) and the memory line of long test runs.
#include <malloc.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include "platform/internal.h"
#include "platform/png_writer.h"
#include "platform/web/web.h"

namespace web {

bool readWholeFile(const char* path, std::string& data) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  data.clear();
  char buffer[1 << 16];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) data.append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

}  // namespace web

namespace platform {

namespace {
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  out->insert(out->end(), static_cast<unsigned char*>(data),
              static_cast<unsigned char*>(data) + size);
}
}  // namespace

bool savePng(SDL_Surface* surface, const char* path) {
  if (!surface || surface->format->BytesPerPixel != 4) return false;
  const int w = surface->w, h = surface->h;
  std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Uint32 v = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                                       y * surface->pitch)[x];
      Uint8* out = &rgb[(static_cast<size_t>(y) * w + x) * 3];
      SDL_GetRGB(v, surface->format, &out[0], &out[1], &out[2]);
    }
  std::vector<unsigned char> png;
  if (!stbi_write_png_to_func(appendBytes, &png, w, h, 3, rgb.data(), w * 3)) return false;
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && written;
}

void reportGameEnd() {
  const std::string& path = internal::options().memoryLog;
  if (path.empty()) return;
  FILE* log = std::fopen(path.c_str(), "a");
  if (!log) return;
  const struct mallinfo info = mallinfo();
  std::fprintf(log, "%u game rss 0 heap %zu\n", static_cast<unsigned>(ticks()),
               static_cast<size_t>(info.uordblks));
  std::fclose(log);
}

}  // namespace platform

namespace {
// The browser's file system starts with every permission masked out, so a
// new file (a saved score table) could not be read back after a reload;
// files get a desktop's usual permissions instead.
struct UsualFileMask {
  UsualFileMask() { umask(022); }
} usualFileMask;
}  // namespace
