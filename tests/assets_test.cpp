// Checks the built data directory against the catalogue: every file the game
// loads is there, decodes, has the size its layout needs, fits the screen
// where it is drawn, and every spoken clip is audible, carries its pauses,
// leaves room in the mix and is levelled like the others.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/catalogue.h"

namespace {

using Kind = CatalogueEntry::Kind;

const std::string kData = BANKORA_DATA_DIR;

std::string pathOf(const CatalogueEntry& e) {
  switch (e.kind) {
    case Kind::Font:
      return kData + "/" + e.file;
    case Kind::Image:
    case Kind::EmbossImage:
    case Kind::SplashImage:
      return kData + "/gfx/" + e.file;
    case Kind::Sound:
    case Kind::Music:
    case Kind::SplashMusic:
      break;
  }
  return kData + "/sfx/" + e.file;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The data directory is built by the default target; a build configured
// without it has nothing to check.
#define REQUIRE_DATA()                                                         \
  if (!isDirectory(kData + "/gfx")) GTEST_SKIP() << "no data directory built"; \
  static_assert(true, "")

class AssetFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Headless, whatever the environment says.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 128), 0) << Mix_GetError();
    ASSERT_EQ(TTF_Init(), 0);
  }
  void TearDown() override {
    TTF_Quit();
    Mix_CloseAudio();
    SDL_Quit();
  }
};

struct Image {
  std::string file;
  int width;
  int height;
};

std::vector<Image> catalogueImages() {
  std::vector<Image> images;
  for (const CatalogueEntry& e : catalogue()) {
    if (e.kind == Kind::Image || e.kind == Kind::EmbossImage || e.kind == Kind::SplashImage)
      images.push_back({e.file, e.width, e.height});
  }
  return images;
}

SDL_Surface* loadImage(const std::string& file) {
  return IMG_Load((kData + "/gfx/" + file).c_str());
}

Uint8 alphaAt(SDL_Surface* s, int x, int y) {
  const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 pixel = 0;
  const int bpp = s->format->BytesPerPixel;
  for (int i = 0; i < bpp; ++i) pixel |= static_cast<Uint32>(row[x * bpp + i]) << (8 * i);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  return a;
}

TEST_F(AssetFiles, EveryCatalogueFileIsThereAndDecodesAtItsSize) {
  REQUIRE_DATA();
  for (const CatalogueEntry& e : catalogue()) {
    const std::string path = pathOf(e);
    SCOPED_TRACE(path);
    switch (e.kind) {
      case Kind::Image:
      case Kind::EmbossImage:
      case Kind::SplashImage: {
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        if (e.width > 0) {
          EXPECT_EQ(s->w, e.width);
          EXPECT_EQ(s->h, e.height);
        }
        SDL_FreeSurface(s);
        break;
      }
      case Kind::Sound: {
        Mix_Chunk* c = Mix_LoadWAV(path.c_str());
        ASSERT_NE(c, nullptr) << Mix_GetError();
        EXPECT_GT(c->alen, 0u);
        Mix_FreeChunk(c);
        break;
      }
      case Kind::Music:
      case Kind::SplashMusic: {
        Mix_Music* m = Mix_LoadMUS(path.c_str());
        EXPECT_NE(m, nullptr) << Mix_GetError();
        if (m) Mix_FreeMusic(m);
        break;
      }
      case Kind::Font: {
        TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
        EXPECT_NE(f, nullptr) << TTF_GetError();
        if (f) TTF_CloseFont(f);
        break;
      }
    }
  }
  // The font's licence travels with it.
  struct stat st;
  EXPECT_EQ(stat((kData + "/LICENSE-font.txt").c_str(), &st), 0);
}

// Every image drawn at a fixed place, at its lowest and rightmost place.
TEST_F(AssetFiles, ImagesDrawnAtFixedPlacesStayOnTheScreen) {
  REQUIRE_DATA();
  struct Placement {
    const char* file;
    int x, y;
  };
  std::vector<Placement> placements = {
      {"zentriklogo.png", 0, 0},
      {"loaderbar.png", 110, 211},
      {"bg.png", 0, 0},
      {"intro-cases_US.png", 0, 0},
      {"intro-cases_UK.png", 0, 0},
      {"logolarge.png", 10, 100},
      {"menubox_US.png", 45, 40},
      {"menubox_UK.png", 45, 40},
      {"boxmenuclosed_US.png", 53, 170},
      {"boxmenuopen_US.png", 53, 170},
      {"boxmenuclosed_UK.png", 52, 170},
      {"boxmenuopen_UK.png", 52, 170},
      {"bg_US.png", 0, 0},
      {"bg_UK.png", 0, 0},
      {"bar_l_US.png", 247, 181},
      {"bar_u_US.png", 247, 181},
      {"bar_l_UK.png", 0, 178},
      {"bar_r_UK.png", 246, 178},
      {"boxsmall_US.png", 208, 145},
      {"boxsmall_US.png", 148, 172},
      {"boxsmall_US.png", 10, 207},
      {"boxsmall_UK.png", 208, 118},
      {"boxsmall_UK.png", 10, 207},
      {"hand.png", 215, 158},
      {"hand.png", 155, 185},
      {"hand.png", 172, 160},
      {"boxpopup_US.png", 98, 56},
      {"boxpopup_UK.png", 98, 56},
      {"boxlargeclosed_US.png", 119, 70},
      {"boxlargeopen_US.png", 119, 70},
      {"boxlargeclosed_UK.png", 119, 70},
      {"boxlargeopenb_UK.png", 119, 70},
      {"boxlargeopenr_UK.png", 119, 70},
      {"telephone_US.png", 120, 95},
      {"telephone_UK.png", 120, 95},
      {"controlX.png", 206, 167},
      {"controlX.png", 1, 229},
      {"controlUpDown.png", 1, 229},
      {"controlLeftRight.png", 1, 229},
      {"controlbar_US.png", 0, 228},
      {"controlbar_UK.png", 0, 228},
      {"presenter_quill.png", 285, 205},
      {"presenter_tobin.png", 285, 205},
      {"bgh.png", 0, 0},
  };
  for (const CatalogueEntry& e : catalogue()) {
    if (std::string(e.file).rfind("model_", 0) == 0) placements.push_back({e.file, 285, 205});
  }
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.file);
    SDL_Surface* s = loadImage(p.file);
    ASSERT_NE(s, nullptr);
    EXPECT_LE(p.x + s->w, 320);
    EXPECT_LE(p.y + s->h, 240);
    SDL_FreeSurface(s);
  }
}

// The screens draw the boards, the menu frames and the logo again over
// themselves between background redraws: a half-transparent pixel would
// build up. And the pictures that fade in or out by a per-surface alpha
// (the large box lid, the opened menu marker, the intro artwork) must not
// carry an alpha channel, which would override that fade.
TEST_F(AssetFiles, RedrawnPicturesHaveHardEdgesAndFadedOnesNoAlphaChannel) {
  REQUIRE_DATA();
  for (const char* file : {"bg_US.png", "bg_UK.png", "menubox_US.png", "menubox_UK.png",
                           "logolarge.png", "boxsmall_US.png", "boxsmall_UK.png", "bar_l_US.png",
                           "bar_u_US.png", "bar_l_UK.png", "bar_r_UK.png", "hand.png"}) {
    SCOPED_TRACE(file);
    SDL_Surface* s = loadImage(file);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(SDL_LockSurface(s), 0);
    int soft = 0, clear = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const Uint8 a = alphaAt(s, x, y);
        soft += (a != 0 && a != 255);
        clear += (a == 0);
      }
    SDL_UnlockSurface(s);
    EXPECT_EQ(soft, 0);
    SDL_FreeSurface(s);
  }
  // The boards leave the middle open for the lit background.
  for (const char* file : {"bg_US.png", "bg_UK.png"}) {
    SCOPED_TRACE(file);
    SDL_Surface* s = loadImage(file);
    ASSERT_NE(s, nullptr);
    SDL_LockSurface(s);
    EXPECT_EQ(alphaAt(s, 160, 120), 0);
    EXPECT_EQ(alphaAt(s, 100, 40), 0);
    EXPECT_EQ(alphaAt(s, 5, 120), 255) << "value columns are panels";
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
  }
  for (const char* file : {"boxlargeclosed_US.png", "boxlargeclosed_UK.png", "boxmenuopen_US.png",
                           "boxmenuopen_UK.png", "intro-cases_US.png", "intro-cases_UK.png"}) {
    SCOPED_TRACE(file);
    SDL_Surface* s = loadImage(file);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->format->Amask, 0u);
    SDL_FreeSurface(s);
  }
}

// ---- sound ----

bool isSpeech(const std::string& file) {
  for (const char* prefix : {"number_", "bankora", "choose", "openbox1_", "exchangecase_",
                             "breaktime", "sfx_model", "player_"}) {
    if (file.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

struct Clip {
  SDL_AudioSpec spec;
  std::vector<double> mono;  // -1..1
};

bool loadClip(const std::string& path, Clip& clip) {
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &clip.spec, &buffer, &length)) return false;
  const int channels = clip.spec.channels;
  if (clip.spec.format == AUDIO_S16LSB && channels > 0) {
    const Sint16* s = reinterpret_cast<const Sint16*>(buffer);
    const size_t frames = length / (2 * channels);
    clip.mono.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
      double sum = 0;
      for (int c = 0; c < channels; ++c) sum += s[i * channels + c];
      clip.mono[i] = sum / channels / 32768.0;
    }
  }
  SDL_FreeWAV(buffer);
  return true;
}

// RMS over the 20 ms frames that are not silence.
double activeLevelDb(const std::vector<double>& x, int rate) {
  const size_t frame = rate / 50;
  double total = 0;
  size_t count = 0;
  for (size_t start = 0; start + frame <= x.size(); start += frame) {
    double acc = 0;
    for (size_t i = start; i < start + frame; ++i) acc += x[i] * x[i];
    if (acc / frame > 1e-5) {  // above -50 dBFS
      total += acc;
      count += frame;
    }
  }
  return count ? 10 * std::log10(total / count) : -200;
}

// The silence (below -50 dBFS) a word clip carries before and after its
// sound, in ms. The game plays an amount's clips back to back, so these are
// the pauses between the words: the words of a number 40 to 80 ms apart,
// a lead-in and the show's question set off by 200 to 300 ms.
struct Pause {
  int beforeMin, beforeMax, afterMin, afterMax;
};
Pause pauseOf(const std::string& file) {
  if (file == "number_for.wav" || file == "number_offerred.wav" || file == "number_dealtat.wav")
    return {20, 45, 180, 260};
  if (file == "bankora.wav") return {180, 260, 0, 45};
  if (file.rfind("number_", 0) == 0) return {20, 45, 20, 45};
  return {0, 30, 0, 30};  // lines said on their own: trimmed
}

// Speech, crowd, ring, answer and music may all play at once at the same
// volume, so a spoken clip's peaks stay under a third of full scale (the
// rest is the crowd's and the music's).
TEST_F(AssetFiles, SoundsAre22kHz16BitAndSpeechCarriesItsPausesAndIsEvenlyLoud) {
  REQUIRE_DATA();
  std::map<std::string, double> speechLevels;
  for (const CatalogueEntry& e : catalogue()) {
    if (e.kind != Kind::Sound) continue;
    SCOPED_TRACE(e.file);
    Clip clip;
    ASSERT_TRUE(loadClip(pathOf(e), clip)) << SDL_GetError();
    EXPECT_EQ(clip.spec.freq, 22050);
    ASSERT_EQ(clip.spec.format, AUDIO_S16LSB);
    EXPECT_TRUE(clip.spec.channels == 1 || clip.spec.channels == 2);
    const std::vector<double>& x = clip.mono;
    ASSERT_GT(x.size(), 2205u) << "at least a tenth of a second";
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    // The crowd's gasps sit some 23 dB under the speech, so "audible" is a
    // peak above -40 dBFS: a silent or broken file fails, a quiet one passes.
    EXPECT_GT(peak, 0.01) << "audible";
    EXPECT_LT(peak, 0.999) << "not clipped";
    if (!isSpeech(e.file)) continue;
    EXPECT_LT(peak, 0.3) << "room left for the crowd and the music";
    const double quiet = 0.003;
    size_t lead = 0, trail = 0;
    while (lead < x.size() && std::fabs(x[lead]) < quiet) ++lead;
    while (trail < x.size() && std::fabs(x[x.size() - 1 - trail]) < quiet) ++trail;
    const Pause p = pauseOf(e.file);
    const size_t perMs = 22050 / 1000;
    EXPECT_GE(lead, p.beforeMin * perMs) << "silence before";
    EXPECT_LE(lead, p.beforeMax * perMs) << "silence before";
    EXPECT_GE(trail, p.afterMin * perMs) << "silence after";
    EXPECT_LE(trail, p.afterMax * perMs) << "silence after";
    speechLevels[e.file] = activeLevelDb(x, clip.spec.freq);
  }
  // Loudness evened out: every spoken clip within 5 dB of the middle one
  // (the limiter leaves the shortest words up to about 4.7 dB apart).
  ASSERT_FALSE(speechLevels.empty());
  std::vector<double> levels;
  for (const auto& kv : speechLevels) levels.push_back(kv.second);
  std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
  const double middle = levels[levels.size() / 2];
  for (const auto& kv : speechLevels) EXPECT_NEAR(kv.second, middle, 5.0) << kv.first;
}

// The heartbeat loops under the offer: it must begin and end at rest, or
// every turn of the loop clicks.
TEST_F(AssetFiles, HeartbeatLoopsWithoutAClick) {
  REQUIRE_DATA();
  Clip clip;
  ASSERT_TRUE(loadClip(kData + "/sfx/heartbeat.wav", clip));
  ASSERT_GT(clip.mono.size(), 100u);
  EXPECT_LT(std::fabs(clip.mono.front()), 0.01);
  EXPECT_LT(std::fabs(clip.mono.back()), 0.01);
  EXPECT_NEAR(clip.mono.size() / 22050.0, 1.0, 0.25) << "about one beat a second";
}

}  // namespace
