/*
 * Loads a PNG picture into an SDL surface in a fixed order: read the whole regular file (bounded
 * by kMaxPictureFileBytes), read its width and height from the header bytes, reject a zero or
 * oversized side, and only then decode. Each failure returns nullptr with a reason in `why`.
 */
#include "render/picture_file.h"

#include <SDL/SDL_image.h>

#include <cstring>
#include <vector>

#include "platform/files.h"

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Reads four bytes as a big-endian number; bytes 00 00 01 40 give 320.
uint32_t readBig32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
         static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

}  // namespace

bool pngSize(const uint8_t* bytes, std::size_t length, uint32_t& width, uint32_t& height) {
  // The signature, then the IHDR chunk: length, type, width, height.
  if (bytes == nullptr || length < 24 || std::memcmp(bytes, kPngSignature, 8) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return false;
  }
  width = readBig32(bytes + 16);
  height = readBig32(bytes + 20);
  return true;
}

SDL_Surface* loadPicture(const std::string& path, std::string& why, bool& missing) {
  missing = false;
  std::vector<uint8_t> file;
  platform::FileProblem problem;
  if (!platform::readRegularFile(path, kMaxPictureFileBytes, file, problem)) {
    why = problem.text;
    missing = problem.missing;
    return nullptr;
  }
  uint32_t width = 0, height = 0;
  if (!pngSize(file.data(), file.size(), width, height)) {
    why = "not a PNG picture";
    return nullptr;
  }
  // Checked before decoding, so an oversized header never reaches the decoder.
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    why = std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
          std::to_string(kMaxPictureSide) + " each way";
    return nullptr;
  }
  // The stream reads straight from `file`, so it must be closed before `file` goes out of scope at
  // return.
  SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  SDL_Surface* picture = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
  if (stream != nullptr) SDL_RWclose(stream);
  if (picture == nullptr) why = std::string("damaged picture: ") + IMG_GetError();
  return picture;
}
