/*
 * Checks a WAV recording held in memory and rebuilds it as a minimal PCM file before the mixer
 * sees it. loadWavFile reads the file. checkWav walks its RIFF chunks for exactly one fmt chunk,
 * vetted by checkFormat, followed by a data chunk. plainWav then writes a fresh 44-byte header
 * from the checked WavSound fields, followed by the whole-frame samples only. Each failing step
 * yields a short reason text, which loadWavFile hands back in why with a null chunk.
 */
#include "app/wav_file.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"

namespace {

constexpr int kPcm = 1;
constexpr std::size_t kPlainHeaderBytes = 44;

// Fields are little-endian: bytes 44 AC 00 00 read as 44100.
uint32_t read32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

int read16(const uint8_t* at) { return at[0] | at[1] << 8; }

bool isId(const uint8_t* at, const char* id) { return std::memcmp(at, id, 4) == 0; }

void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void putId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// Reads only the first 16 bytes of the fmt body, ignoring any extension bytes. Channels and bits
// are stored in sound before they are checked; the rate is stored only after.
std::string checkFormat(const uint8_t* fmt, uint32_t size, WavSound& sound) {
  if (size < 16) return "its format chunk is cut short";
  const int tag = read16(fmt);
  sound.channels = read16(fmt + 2);
  const uint32_t rate = read32(fmt + 4);
  sound.bits = read16(fmt + 14);
  if (tag != kPcm) return "it is not plain PCM (format " + std::to_string(tag) + ")";
  if (sound.channels < 1 || sound.channels > 2) {
    return "it has " + std::to_string(sound.channels) + " channels";
  }
  if (rate < static_cast<uint32_t>(kMinWavRate) || rate > static_cast<uint32_t>(kMaxWavRate)) {
    return "its sample rate is " + std::to_string(rate) + " Hz";
  }
  sound.rate = static_cast<int>(rate);
  if (sound.bits != 8 && sound.bits != 16) {
    return "it has " + std::to_string(sound.bits) + "-bit samples";
  }
  return "";
}

}  // namespace

std::string checkWav(const uint8_t* bytes, std::size_t length, WavSound& sound) {
  sound = WavSound{};
  if (bytes == nullptr || length < 12 || !isId(bytes, "RIFF") || !isId(bytes + 8, "WAVE")) {
    return "it is not a WAV file";
  }
  bool haveFormat = false;
  std::size_t at = 12;
  // Each chunk is an 8-byte header (id, then size) followed by its body. The loop ends once fewer
  // than 8 bytes remain, and the min below keeps at within length, so the subtraction cannot wrap.
  while (length - at >= 8) {
    const uint8_t* chunk = bytes + at;
    const uint32_t size = read32(chunk + 4);
    const std::size_t room = length - at - 8;
    if (isId(chunk, "data")) {
      if (!haveFormat) return "its samples come before their format";
      if (size > room) return "its samples are cut short";
      // E.g. with 16-bit stereo the frame is 4 bytes, so a 10-byte data chunk gives 2 frames and
      // dataBytes 8, dropping the partial frame.
      const std::size_t frame = static_cast<std::size_t>(sound.channels) * (sound.bits / 8);
      const std::size_t frames = size / frame;
      if (frames == 0) return "it holds no samples";
      // At 22050 Hz the limit is 22050 * 120 = 2,646,000 frames.
      if (frames > static_cast<std::size_t>(sound.rate) * kMaxWavSeconds) {
        return "it is longer than " + std::to_string(kMaxWavSeconds) + " s";
      }
      sound.dataOffset = at + 8;
      sound.dataBytes = frames * frame;
      return "";
    }
    // Only non-data chunks reach this check; chunks with unknown ids are skipped once their size
    // fits.
    if (size > room) return "a chunk runs past the end of the file";
    if (isId(chunk, "fmt ")) {
      if (haveFormat) return "it has two format chunks";
      const std::string problem = checkFormat(chunk + 8, size, sound);
      if (!problem.empty()) return problem;
      haveFormat = true;
    }
    // A chunk of odd size is followed by a pad byte (which the last chunk of
    // a file may lack).
    at = std::min(length, at + 8 + size + (size & 1));
  }
  return haveFormat ? "it has no data chunk" : "it has no format chunk";
}

std::vector<uint8_t> plainWav(const uint8_t* bytes, const WavSound& sound) {
  const int frame = sound.channels * (sound.bits / 8);
  std::vector<uint8_t> out;
  out.reserve(kPlainHeaderBytes + sound.dataBytes);
  putId(out, "RIFF");
  // The RIFF size counts what follows its own 8 bytes: 36 header bytes plus the samples.
  put32(out, static_cast<uint32_t>(36 + sound.dataBytes));
  putId(out, "WAVE");
  putId(out, "fmt ");
  put32(out, 16);
  put16(out, kPcm);
  put16(out, sound.channels);
  put32(out, static_cast<uint32_t>(sound.rate));
  // The byte rate, e.g. 22050 * 4 = 88200 for 16-bit stereo.
  put32(out, static_cast<uint32_t>(sound.rate * frame));
  put16(out, frame);
  put16(out, sound.bits);
  putId(out, "data");
  put32(out, static_cast<uint32_t>(sound.dataBytes));
  out.insert(out.end(), bytes + sound.dataOffset, bytes + sound.dataOffset + sound.dataBytes);
  return out;
}

Mix_Chunk* loadWavFile(const std::string& path, std::string& why) {
  std::vector<uint8_t> file;
  platform::FileProblem problem;
  if (!platform::readRegularFile(path, kMaxWavFileBytes, file, problem)) {
    why = problem.text;
    return nullptr;
  }
  WavSound sound;
  why = checkWav(file.data(), file.size(), sound);
  if (!why.empty()) return nullptr;
  std::vector<uint8_t> plain = plainWav(file.data(), sound);
  // plain is never larger than the file, which was capped at kMaxWavFileBytes, so the int cast
  // holds. Passing 1 to Mix_LoadWAV_RW makes the mixer close the stream.
  SDL_RWops* stream = SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size()));
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (chunk == nullptr) why = std::string("the mixer refused it: ") + Mix_GetError();
  return chunk;
}
