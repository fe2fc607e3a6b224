// The mixer library's calls the game makes, on the browser build's own mixer
// (mixer.cpp), and the mixed sound handed to the page. The page pulls it
// through bankora_web_mix() in step with the wall clock, so a channel ends
// when its clip has been played out, whether or not the browser lets the
// page be heard yet.
#include <SDL/SDL_mixer.h>
#include <emscripten.h>

#include <string>

#include "platform/web/mixer.h"
#include "platform/web/web.h"

namespace web {
void closeAudio() { Mix_CloseAudio(); }
}  // namespace web

extern "C" {

// The next `frames` frames of sound, 16-bit stereo, for the page to play
// (or to drop while the browser keeps the page silent).
EMSCRIPTEN_KEEPALIVE const int16_t* bankora_web_mix(int frames) { return web::mixer::mix(frames); }

int Mix_OpenAudio(int, Uint16, int, int) {
  if (web::mixer::open()) EM_ASM({ Module.bankoraOpenAudio($0); }, web::mixer::kRate);
  return 0;
}

void Mix_CloseAudio() {
  if (web::mixer::close()) EM_ASM({ Module.bankoraCloseAudio(); });
}

int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  if (!web::mixer::isOpen()) return 0;
  if (frequency) *frequency = web::mixer::kRate;
  if (format) *format = AUDIO_S16SYS;
  if (channels) *channels = 2;
  return 1;
}

int Mix_AllocateChannels(int) { return web::mixer::kChannels; }

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  std::string file;
  return web::readStream(src, freesrc, file) ? web::mixer::loadChunk(file) : nullptr;
}

void Mix_FreeChunk(Mix_Chunk* chunk) { web::mixer::freeChunk(chunk); }

Mix_Music* Mix_LoadMUS(const char* path) {
  std::string file;
  if (!path || !web::readWholeFile(path, file)) return nullptr;
  return web::mixer::loadMusic(file);
}

Mix_Music* Mix_LoadMUSType_RW(SDL_RWops* src, Mix_MusicType, int freesrc) {
  std::string file;
  return web::readStream(src, freesrc, file) ? web::mixer::loadMusic(file) : nullptr;
}

void Mix_FreeMusic(Mix_Music* music) { web::mixer::freeMusic(music); }

int Mix_PlayChannelTimed(int channel, Mix_Chunk* chunk, int loops, int ticks) {
  const int result = web::mixer::play(channel, chunk, loops, ticks);
  if (result < 0) SDL_SetError("No free channels available");
  return result;
}

int Mix_Playing(int channel) { return web::mixer::playing(channel); }
int Mix_HaltChannel(int channel) { return web::mixer::halt(channel); }
int Mix_ExpireChannel(int channel, int ticks) { return web::mixer::expire(channel, ticks); }
int Mix_Volume(int channel, int volume) { return web::mixer::setVolume(channel, volume); }
int Mix_VolumeMusic(int volume) { return web::mixer::setMusicVolume(volume); }

int Mix_FadeInMusicPos(Mix_Music* music, int loops, int ms, double) {
  // A fade-out still going on is let finish first, as the library does: the
  // game waits here as long as on the desktop, the page meanwhile plays on.
  while (web::mixer::fadingOut()) web::yieldToBrowser(10);
  return web::mixer::fadeInMusic(music, loops, ms);
}
int Mix_FadeInMusic(Mix_Music* music, int loops, int ms) {
  return Mix_FadeInMusicPos(music, loops, ms, 0);
}
int Mix_PlayMusic(Mix_Music* music, int loops) { return Mix_FadeInMusicPos(music, loops, 0, 0); }
int Mix_FadeOutMusic(int ms) { return web::mixer::fadeOutMusic(ms); }
int Mix_HaltMusic() {
  web::mixer::stopMusic();
  return 0;
}
void Mix_PauseMusic() { web::mixer::pauseMusic(); }
void Mix_ResumeMusic() { web::mixer::resumeMusic(); }
int Mix_PausedMusic() { return web::mixer::musicPausedNow() ? 1 : 0; }
int Mix_PlayingMusic() { return web::mixer::musicPlaying() ? 1 : 0; }
void Mix_RewindMusic() { web::mixer::rewindMusic(); }

}  // extern "C"
