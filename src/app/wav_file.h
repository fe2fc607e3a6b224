// The game's sound effects and voices are plain PCM WAV recordings. Before a
// recording reaches the mixer its header is checked here, so that a damaged
// file (no channels, no sample rate, a chunk that claims more bytes than the
// file holds) means silence for that one sound rather than a crash inside
// the sound library.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
  int channels = 0;            // 1 or 2
  int rate = 0;                // samples a second, kMinWavRate..kMaxWavRate
  int bits = 0;                // 8 or 16 per sample
  std::size_t dataOffset = 0;  // where the samples start in the file
  std::size_t dataBytes = 0;   // whole frames only
};

constexpr int kMinWavRate = 4000;
constexpr int kMaxWavRate = 96000;
// No sound of the game is longer than a few seconds; two minutes is ample.
constexpr int kMaxWavSeconds = 120;
constexpr std::size_t kMaxWavFileBytes = 16 * 1024 * 1024;

// Reads the RIFF header of a WAV file held in memory. Returns an empty text
// when it describes a playable sound (filling `sound`), else what is wrong.
std::string checkWav(const uint8_t* bytes, std::size_t length, WavSound& sound);

// The same sound as a minimal WAV file: a 44-byte header that says exactly
// what `sound` says, then its samples. This is all the mixer is given, so
// it never sees chunks or fields that were not checked.
std::vector<uint8_t> plainWav(const uint8_t* bytes, const WavSound& sound);

// Loads a sound file for the mixer: read (a regular file of at most
// kMaxWavFileBytes), checked, and handed over in its plain form. Returns
// nullptr with the reason in `why` when it cannot be played.
Mix_Chunk* loadWavFile(const std::string& path, std::string& why);
