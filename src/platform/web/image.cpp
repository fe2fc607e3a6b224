// Pictures for the browser build: PNG files decoded in the page by stb_image
// into surfaces laid out as the desktop's image library lays them out
// (three bytes a pixel without alpha, four with, red in the lowest byte).
#include <SDL/SDL_image.h>

#include <cstring>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>

#include "platform/web/web.h"

extern "C" {

namespace {

SDL_Surface* decode(const std::string& data) {
  if (data.size() > (1u << 28)) return nullptr;
  int w = 0, h = 0, channels = 0;
  const auto* bytes = reinterpret_cast<const stbi_uc*>(data.data());
  if (!stbi_info_from_memory(bytes, static_cast<int>(data.size()), &w, &h, &channels))
    return nullptr;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
  const bool alpha = channels == 2 || channels == 4;
  const int want = alpha ? 4 : 3;
  stbi_uc* pixels =
      stbi_load_from_memory(bytes, static_cast<int>(data.size()), &w, &h, &channels, want);
  if (!pixels) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, want * 8, 0x000000FF, 0x0000FF00,
                                        0x00FF0000, alpha ? 0xFF000000 : 0);
  if (s) {
    for (int y = 0; y < h; ++y)
      std::memcpy(static_cast<Uint8*>(s->pixels) + y * s->pitch, pixels + y * w * want,
                  static_cast<size_t>(w) * want);
  }
  stbi_image_free(pixels);
  return s;
}

}  // namespace

SDL_Surface* IMG_Load(const char* file) {
  std::string data;
  return file && web::readWholeFile(file, data) ? decode(data) : nullptr;
}

SDL_Surface* IMG_LoadPNG_RW(SDL_RWops* src) {
  // The library leaves the stream open; only its place moves on.
  std::string data;
  return web::readStream(src, 0, data) ? decode(data) : nullptr;
}

}  // extern "C"
