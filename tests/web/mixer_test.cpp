// The browser build's mixer (src/platform/web/mixer.cpp) on the desktop:
// the channel and music rules the game relies on, counted in mixed frames.
#include "platform/web/mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace mx = web::mixer;

void put16(std::string& s, int v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, uint32_t v) {
  put16(s, static_cast<int>(v & 0xFFFF));
  put16(s, static_cast<int>(v >> 16));
}

// A PCM WAV file's bytes: `frames` frames of the given samples per channel.
std::string wav(int channels, int bits, int rate, const std::vector<int>& samples) {
  std::string data;
  for (int v : samples) {
    if (bits == 16)
      put16(data, v);
    else
      data += static_cast<char>(v);
  }
  std::string s = "RIFF";
  put32(s, static_cast<uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  put32(s, 16);
  put16(s, 1);
  put16(s, channels);
  put32(s, static_cast<uint32_t>(rate));
  put32(s, static_cast<uint32_t>(rate * channels * bits / 8));
  put16(s, channels * bits / 8);
  put16(s, bits);
  s += "data";
  put32(s, static_cast<uint32_t>(data.size()));
  return s + data;
}

// A mono 16-bit clip of `frames` frames all at `value`.
std::string steady(int frames, int value) {
  return wav(1, 16, 22050, std::vector<int>(frames, value));
}

class WebMixer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mx::open()); }
  void TearDown() override {
    mx::close();
    for (Mix_Chunk* c : chunks) mx::freeChunk(c);
    for (Mix_Music* m : musics) mx::freeMusic(m);
  }
  Mix_Chunk* clip(int frames, int value = 1000) {
    chunks.push_back(mx::loadChunk(steady(frames, value)));
    return chunks.back();
  }
  Mix_Music* music(const std::string& file) {
    musics.push_back(mx::loadMusic(file));
    return musics.back();
  }
  // The left sample of each of the next `frames` frames.
  std::vector<int> left(int frames) {
    const int16_t* out = mx::mix(frames);
    std::vector<int> v;
    for (int i = 0; i < frames; ++i) v.push_back(out[i * 2]);
    return v;
  }
  std::vector<Mix_Chunk*> chunks;
  std::vector<Mix_Music*> musics;
};

TEST_F(WebMixer, ClipsDecodeToStereo16BitWithTheirOwnLength) {
  // Mono 16-bit, mono 8-bit and stereo: four bytes a frame in the mixer's format.
  Mix_Chunk* mono = mx::loadChunk(wav(1, 16, 22050, {100, -100, 7}));
  Mix_Chunk* byte = mx::loadChunk(wav(1, 8, 22050, {128, 255, 0}));
  Mix_Chunk* stereo = mx::loadChunk(wav(2, 16, 22050, {1, 2, 3, 4}));
  ASSERT_TRUE(mono && byte && stereo);
  EXPECT_EQ(mono->alen, 12u);
  EXPECT_EQ(byte->alen, 12u);
  EXPECT_EQ(stereo->alen, 8u);
  const int16_t* s = reinterpret_cast<const int16_t*>(mono->abuf);
  EXPECT_EQ(std::vector<int>(s, s + 6), (std::vector<int>{100, 100, -100, -100, 7, 7}));
  const int16_t* b = reinterpret_cast<const int16_t*>(byte->abuf);
  EXPECT_EQ(std::vector<int>(b, b + 6),
            (std::vector<int>{0, 0, 127 << 8, 127 << 8, -32768, -32768}));
  for (Mix_Chunk* c : {mono, byte, stereo}) mx::freeChunk(c);
}

TEST_F(WebMixer, DamagedFilesAreRefused) {
  std::string truncated = steady(100, 5);
  truncated.resize(truncated.size() - 10);  // the data chunk runs past the end
  std::string compressed = steady(10, 5);
  compressed[20] = 2;  // not PCM
  for (const std::string& bad :
       {std::string(), std::string("RIFF"), truncated, compressed, std::string("OggS garbage")}) {
    EXPECT_EQ(mx::loadChunk(bad), nullptr);
    EXPECT_EQ(mx::loadMusic(bad), nullptr);
  }
}

TEST_F(WebMixer, FirstFreeChannelAndTakingOverABusyOne) {
  Mix_Chunk* c = clip(1000);
  for (int i = 0; i < mx::kChannels; ++i) EXPECT_EQ(mx::play(-1, c, 0, -1), i);
  EXPECT_EQ(mx::play(-1, c, 0, -1), -1);  // all busy
  EXPECT_EQ(mx::playing(-1), mx::kChannels);
  mx::halt(3);
  EXPECT_EQ(mx::playing(3), 0);
  EXPECT_EQ(mx::play(-1, c, 0, -1), 3);
  mx::mix(500);
  EXPECT_EQ(mx::play(5, c, 0, -1), 5);  // taken over and started again
  mx::mix(500);
  EXPECT_EQ(mx::playing(4), 0);
  EXPECT_EQ(mx::playing(5), 1);
  EXPECT_EQ(mx::playing(-1), 1);
  for (int bad : {-2, 8, 1000}) {
    EXPECT_EQ(mx::play(bad, c, 0, -1), -1);
    EXPECT_EQ(mx::playing(bad), 0);
  }
  mx::halt(-1);
  EXPECT_EQ(mx::playing(-1), 0);
}

TEST_F(WebMixer, AClipPlaysForExactlyItsLengthTimesItsPasses) {
  struct Case {
    int loops, ticks, frames;  // frames until the channel is free
  } cases[] = {{0, -1, 300}, {2, -1, 900}, {0, 5, 110}, {-1, 20, 441}};
  for (const Case& k : cases) {
    Mix_Chunk* c = clip(300);
    ASSERT_EQ(mx::play(0, c, k.loops, k.ticks), 0);
    mx::mix(k.frames - 1);
    EXPECT_EQ(mx::playing(0), 1) << k.loops << " " << k.ticks;
    mx::mix(1);
    EXPECT_EQ(mx::playing(0), 0) << k.loops << " " << k.ticks;
  }
  Mix_Chunk* forever = clip(300);
  mx::play(1, forever, -1, -1);
  mx::mix(30000);
  EXPECT_EQ(mx::playing(1), 1);
  mx::freeChunk(forever);  // a freed clip stops playing first
  chunks.pop_back();
  EXPECT_EQ(mx::playing(1), 0);
}

TEST_F(WebMixer, VolumesScaleAndChannelsAddUpWithClipping) {
  mx::play(0, clip(100, 1000), 0, -1);
  EXPECT_EQ(left(1)[0], 1000);
  EXPECT_EQ(mx::setVolume(-1, 64), 128);
  EXPECT_EQ(left(1)[0], 500);
  mx::setVolume(-1, 128);
  mx::play(1, clip(100, 30000), 0, -1);
  mx::play(2, clip(100, 30000), 0, -1);
  EXPECT_EQ(left(1)[0], 32767);
  mx::setVolume(-1, 0);
  EXPECT_EQ(left(1)[0], 0);
}

// Music whose sample at frame f is f (so positions can be read back).
std::string ramp(int frames) {
  std::vector<int> v;
  for (int f = 0; f < frames; ++f) v.push_back(f);
  return wav(1, 16, 22050, v);
}

TEST_F(WebMixer, MusicPassesFadesPauseAndRewind) {
  Mix_Music* m = music(ramp(1000));
  ASSERT_NE(m, nullptr);
  // Played once (loops 1 means one pass), then silent.
  mx::fadeInMusic(m, 1, 0);
  EXPECT_EQ(left(1000)[999], 999);
  EXPECT_FALSE(mx::musicPlaying());
  // loops 2: three passes, as the library counts.
  mx::fadeInMusic(m, 2, 0);
  mx::mix(2999);
  EXPECT_TRUE(mx::musicPlaying());
  mx::mix(1);
  EXPECT_FALSE(mx::musicPlaying());
  // Rewind starts again from the top; pause holds the place.
  mx::fadeInMusic(m, -1, 0);
  mx::mix(400);
  mx::rewindMusic();
  EXPECT_EQ(left(1)[0], 0);
  mx::pauseMusic();
  EXPECT_EQ(left(10), std::vector<int>(10, 0));
  mx::resumeMusic();
  EXPECT_EQ(left(1)[0], 1);
}

TEST_F(WebMixer, FadesFollowTheMusicVolume) {
  Mix_Music* m = music(steady(22050 * 3, 12800));
  mx::setMusicVolume(64);        // half: 6400 at full fade
  mx::fadeInMusic(m, -1, 1000);  // 22050 frames to full
  EXPECT_EQ(left(1)[0], 0);
  mx::mix(11024);  // half way in
  EXPECT_NEAR(left(1)[0], 3200, 100);
  mx::mix(22050);
  EXPECT_EQ(left(1)[0], 6400);
  EXPECT_EQ(mx::fadeOutMusic(1000), 1);
  EXPECT_TRUE(mx::fadingOut());
  mx::mix(11025);
  EXPECT_NEAR(left(1)[0], 3200, 100);
  mx::mix(11025);
  EXPECT_FALSE(mx::musicPlaying());  // a finished fade-out stops the music
  EXPECT_FALSE(mx::fadingOut());
  EXPECT_EQ(left(1)[0], 0);
}

TEST_F(WebMixer, TheGamesOggMusicDecodesToItsLength) {
  std::ifstream file(std::string(BANKORA_DATA_DIR) + "/sfx/splash.ogg", std::ios::binary);
  if (!file) GTEST_SKIP() << "no data directory";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  Mix_Chunk* asClip = mx::loadChunk(bytes.str());
  ASSERT_NE(asClip, nullptr);
  EXPECT_EQ(asClip->alen, 74970u * 4);  // 3.4 s at 22050 Hz, stereo
  mx::freeChunk(asClip);
  Mix_Music* m = music(bytes.str());
  ASSERT_NE(m, nullptr);
  mx::fadeInMusic(m, 1, 0);
  mx::mix(74969);
  EXPECT_TRUE(mx::musicPlaying());
  mx::mix(2);
  EXPECT_FALSE(mx::musicPlaying());
}

}  // namespace
