// The game's pictures are PNG files no larger than the screen layouts can
// use. A picture is read (a regular file of bounded size), its size is read
// from its header and checked before anything is decoded, and only then is
// it decoded, so a damaged or enormous file cannot stall or exhaust the
// machine at start-up.
#pragma once

#include <SDL/SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The largest picture the game takes, each way: three times the 320 x 240
// screen and more, while a full-screen picture of 1024 x 1024 32-bit pixels
// is only 4 MiB.
constexpr int kMaxPictureSide = 1024;
constexpr std::size_t kMaxPictureFileBytes = 8 * 1024 * 1024;

// Width and height from a PNG file's header; false when the bytes do not
// start like a PNG file.
bool pngSize(const uint8_t* bytes, std::size_t length, uint32_t& width, uint32_t& height);

// Loads a PNG picture; nullptr with the reason in `why` (and `missing` set
// when there is no such file) when it cannot be used.
SDL_Surface* loadPicture(const std::string& path, std::string& why, bool& missing);
