// Mixer playback. For real, the calls go to SDL_mixer. On the virtual
// clock nothing is heard: eight channels are simulated, each busy for
// exactly its clip's length on the game clock (a looping clip until it is
// halted), so waits on speech end at the same game time on every run.
#include <SDL/SDL_mixer.h>

#include <string>

#include "platform/internal.h"

namespace platform {
namespace {

constexpr int kChannels = MIX_CHANNELS;  // the mixer's default number of channels

struct VirtualChannel {
  bool active = false;
  bool forever = false;
  Uint32 endsAt = 0;
};
VirtualChannel channels[kChannels];
const Mix_Music* currentMusic = nullptr;

bool simulated() { return internal::options().virtualClock; }

bool busy(const VirtualChannel& channel) {
  return channel.active && (channel.forever || channel.endsAt > ticks());
}

// Length of a clip in ms in the format the mixer was opened with.
Uint32 clipLengthMs(const Mix_Chunk* chunk) {
  int frequency = 22050, channelsOut = 2;
  Uint16 format = AUDIO_S16;
  if (!Mix_QuerySpec(&frequency, &format, &channelsOut)) {
    frequency = 22050;
    format = AUDIO_S16;
    channelsOut = 2;
  }
  const Uint32 bytesPerFrame = ((format & 0xFF) / 8) * channelsOut;
  const Uint64 bytesPerSecond = static_cast<Uint64>(bytesPerFrame) * frequency;
  if (bytesPerSecond == 0) return 0;
  return static_cast<Uint32>((static_cast<Uint64>(chunk->alen) * 1000 + bytesPerSecond - 1) /
                             bytesPerSecond);
}

int playVirtual(int channel, const Mix_Chunk* chunk, int loops) {
  if (!chunk) return -1;
  if (channel == -1) {
    for (int i = 0; i < kChannels; ++i)
      if (!busy(channels[i])) {
        channel = i;
        break;
      }
    if (channel == -1) return -1;
  }
  if (channel < 0 || channel >= kChannels) return -1;
  VirtualChannel& c = channels[channel];
  c.active = true;
  c.forever = loops < 0;
  c.endsAt = ticks() + clipLengthMs(chunk) * static_cast<Uint32>(loops < 0 ? 1 : loops + 1);
  return channel;
}

const char* musicName(const Mix_Music* music) { return music ? internal::nameOf(music) : "-"; }

void traceMusic(const char* op, const Mix_Music* music, int argument) {
  internal::writeLine(std::string("music ") + op + " " + musicName(music) + " " +
                      std::to_string(argument));
}

}  // namespace

namespace internal {
void resetMixer() {
  for (VirtualChannel& c : channels) c = VirtualChannel{};
  currentMusic = nullptr;
}

void forgetMusic(const Mix_Music* music) {
  if (currentMusic == music) currentMusic = nullptr;
}
}  // namespace internal

int playChannel(int channel, Mix_Chunk* chunk, int loops) {
  int result;
  if (simulated())
    result = playVirtual(channel, chunk, loops);
  else
    result = (channel < -1 || !chunk) ? -1 : Mix_PlayChannel(channel, chunk, loops);
  internal::writeLine("play " + std::to_string(channel) + " " +
                      (chunk ? internal::nameOf(chunk) : "-") + " " + std::to_string(loops) +
                      " -> " + std::to_string(result));
  return result;
}

int playing(int channel) {
  int count = 0;
  if (simulated()) {
    if (channel == -1) {
      for (const VirtualChannel& c : channels) count += busy(c) ? 1 : 0;
    } else if (channel >= 0 && channel < kChannels) {
      count = busy(channels[channel]) ? 1 : 0;
    }
    // Polling a busy channel is how the game waits: it costs 1 ms.
    if (count > 0) delay(1);
    return count;
  }
  // Mix_Playing indexes its channel array with any value other than -1.
  if (channel < -1) return 0;
  count = Mix_Playing(channel);
  if (count > 0) SDL_Delay(1);  // yield while a clip plays on; nothing is drawn meanwhile
  return count;
}

void haltChannel(int channel) {
  internal::writeLine("halt " + std::to_string(channel));
  if (simulated()) {
    if (channel == -1) {
      for (VirtualChannel& c : channels) c.active = false;
    } else if (channel >= 0 && channel < kChannels) {
      channels[channel].active = false;
    }
    return;
  }
  if (channel >= -1) Mix_HaltChannel(channel);
}

void setVolume(int level, int mixerValue) {
  internal::writeLine("volume " + std::to_string(level) + " " + std::to_string(mixerValue));
  Mix_VolumeMusic(mixerValue);
  Mix_Volume(-1, mixerValue);
}

void playMusic(Mix_Music* music, int loops) {
  currentMusic = music;
  traceMusic("play", music, loops);
  if (!simulated() && music) Mix_PlayMusic(music, loops);
}

void fadeInMusic(Mix_Music* music, int loops, int ms) {
  currentMusic = music;
  traceMusic("fadein", music, ms);
  if (!simulated() && music) Mix_FadeInMusic(music, loops, ms);
}

void fadeOutMusic(int ms) {
  traceMusic("fadeout", currentMusic, ms);
  if (!simulated()) Mix_FadeOutMusic(ms);
}

void pauseMusic() {
  traceMusic("pause", currentMusic, 0);
  if (!simulated()) Mix_PauseMusic();
}

void rewindMusic() {
  traceMusic("rewind", currentMusic, 0);
  if (!simulated()) Mix_RewindMusic();
}

}  // namespace platform
