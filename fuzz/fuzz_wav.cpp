// The sound files are checked before the mixer sees them. Any input the
// check accepts must describe a sound within the bounds it promises, must
// read back the same from its plain form, and must load in the real mixer
// (opened on SDL's dummy sound driver) without a fault.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <cstdlib>

#include "app/wav_file.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  check(SDL_Init(SDL_INIT_AUDIO) == 0);
  check(Mix_OpenAudio(22050, AUDIO_S16, 2, 128) == 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavSound sound;
  if (!checkWav(data, size, sound).empty()) return 0;
  check(sound.channels == 1 || sound.channels == 2);
  check(sound.bits == 8 || sound.bits == 16);
  check(sound.rate >= kMinWavRate && sound.rate <= kMaxWavRate);
  const std::size_t frame = static_cast<std::size_t>(sound.channels) * (sound.bits / 8);
  check(sound.dataBytes > 0 && sound.dataBytes % frame == 0);
  check(sound.dataBytes / frame <= static_cast<std::size_t>(sound.rate) * kMaxWavSeconds);
  check(sound.dataOffset >= 20 && sound.dataOffset <= size &&
        sound.dataBytes <= size - sound.dataOffset);

  const std::vector<uint8_t> plain = plainWav(data, sound);
  WavSound again;
  check(checkWav(plain.data(), plain.size(), again).empty());
  check(again.channels == sound.channels && again.rate == sound.rate && again.bits == sound.bits &&
        again.dataOffset == 44 && again.dataBytes == sound.dataBytes);

  SDL_RWops* stream = SDL_RWFromConstMem(plain.data(), static_cast<int>(plain.size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
  check(chunk != nullptr);
  Mix_FreeChunk(chunk);
  return 0;
}
