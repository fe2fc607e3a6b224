// The browser build's own mixer (mixer.cpp): eight channels and the music,
// with the rules of the desktop's mixer library, mixed on demand into
// 22050 Hz 16-bit stereo. audio.cpp hands it to the game as the library's
// calls; the tests drive it directly.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <string>

namespace web {
namespace mixer {

constexpr int kRate = 22050;
constexpr int kChannels = 8;

bool open();   // false when already open
bool close();  // stops every channel and the music; false when not open
bool isOpen();

// A clip from a WAV or Ogg Vorbis file's bytes, in the mixer's format;
// nullptr when the bytes are neither or the mixer is closed.
Mix_Chunk* loadChunk(const std::string& file);
void freeChunk(Mix_Chunk* chunk);  // stops the channels playing it first
Mix_Music* loadMusic(const std::string& file);
void freeMusic(Mix_Music* music);

// Channels: -1 for the first free one (-1 back when none is free); a busy
// channel asked for by number is taken over. `loops` further passes (-1 for
// ever), `ticks` ms at most (-1 for no limit).
int play(int channel, Mix_Chunk* chunk, int loops, int ticks);
int playing(int channel);  // -1: how many channels play
int halt(int channel);     // -1: all
int expire(int channel, int ticks);
int setVolume(int channel, int volume);  // -1: all; returns the old one (the mean for -1)

// Music: `loops` passes as the library counts them (-1 for ever, 0 and 1 once).
int fadeInMusic(Mix_Music* music, int loops, int ms);  // 0 ms: at once
int fadeOutMusic(int ms);
bool fadingOut();
void stopMusic();
void pauseMusic();
void resumeMusic();
bool musicPausedNow();
bool musicPlaying();
void rewindMusic();
int setMusicVolume(int volume);  // returns the old one

// The next `frames` frames (at most four seconds' worth), 16-bit stereo
// interleaved; the mixer's clock moves on by as much.
const int16_t* mix(int frames);

}  // namespace mixer
}  // namespace web
