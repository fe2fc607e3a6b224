/*
 * Converts an SDL surface of any pixel size into a packed 8-bit RGB buffer, then writes it as a
 * PNG through libpng. The surface is locked only while its pixels are read. libpng then writes the
 * header, each row and the end, in that order. Any libpng error jumps back to the setjmp check,
 * which frees the write structures and closes the file.
 */
#include "platform/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {
namespace {

// Fetches the raw pixel value at (x, y) by reading as many bytes as the format's pixel size. Rows
// are pitch bytes apart, which can be more than width times bytes per pixel.
Uint32 readPixel(const SDL_Surface* surface, int x, int y) {
  const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
  switch (surface->format->BytesPerPixel) {
    case 1:
      return row[x];
    case 2:
      return reinterpret_cast<const Uint16*>(row)[x];
    case 3: {
      const Uint8* p = row + x * 3;
      // Three-byte pixels are put together by hand in the machine's byte order, since no 24-bit
      // integer can be read directly.
      return SDL_BYTEORDER == SDL_LIL_ENDIAN ? (p[0] | p[1] << 8 | p[2] << 16)
                                             : (p[2] | p[1] << 8 | p[0] << 16);
    }
    default:
      return reinterpret_cast<const Uint32*>(row)[x];
  }
}

}  // namespace

bool savePng(SDL_Surface* surface, const char* path) {
  if (!surface) return false;
  const int width = surface->w, height = surface->h;
  std::vector<png_byte> rgb(static_cast<size_t>(width) * height * 3);
  // Surfaces that need locking are locked before pixels is read. A failed lock returns before any
  // file is created.
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) return false;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(readPixel(surface, x, y), surface->format, &r, &g, &b);
      png_byte* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      out[0] = r;
      out[1] = g;
      out[2] = b;
    }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp returns nonzero again when libpng reports an error later in the writing, so this one
  // branch cleans up after both early and late failures.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rgb[static_cast<size_t>(y) * width * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes buffered output, so a failed close also counts as a failed save.
  return std::fclose(file) == 0;
}

}  // namespace platform
