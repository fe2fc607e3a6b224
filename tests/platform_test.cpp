// The platform layer's scripted mode: script parsing, the virtual clock,
// delivery of scripted input, the simulated mixer and the trace.
#include "platform/platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "in_process.h"
#include "platform/enlarge.h"
#include "platform/script.h"
#include "platform/update_rects.h"

namespace {

using platform::ScriptStep;

struct ScriptEnded {};
void throwAtScriptEnd() { throw ScriptEnded{}; }

std::string tempPath(const char* name) {
  return std::string(::testing::TempDir()) + "/" + name + std::to_string(::getpid());
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// Configures the layer headless on the virtual clock with an optional
// script and a trace file.
class ScriptedPlatform : public ::testing::Test {
 protected:
  void start(const std::string& script = "", bool withScript = false) {
    platform::Options options;
    options.headless = true;
    options.virtualClock = true;
    options.inputText = script;
    options.hasInput = withScript || !script.empty();
    options.traceFile = tracePath;
    std::string error;
    ASSERT_TRUE(platform::configure(options, error)) << error;
    platform::setScriptEndHandler(throwAtScriptEnd);
  }
  // Trace lines without their clock prefix.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    platform::reset();  // closes the trace file
    for (const std::string& line : readLines(tracePath))
      out.push_back(line.substr(line.find(' ') + 1));
    return out;
  }
  void TearDown() override {
    platform::reset();
    std::remove(tracePath.c_str());
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  std::string tracePath = tempPath("platform-trace");
};

TEST(Script, ParsesEveryKindOfStep) {
  std::vector<ScriptStep> steps;
  int badLine = -1;
  std::string error;
  ASSERT_TRUE(
      platform::parseScript("# a comment\n\nwait 250\npress X   # select\nhold key:up\nrelease 4\n"
                            "press key:escape\nshot main-menu_1\nclose\r\npress key:400\n",
                            steps, badLine, error))
      << error;
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Wait);
  EXPECT_EQ(steps[0].waitMs, 250);
  EXPECT_EQ(steps[1].kind, ScriptStep::Kind::Press);
  EXPECT_FALSE(steps[1].isKey);
  EXPECT_EQ(steps[1].code, 15);
  EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Hold);
  EXPECT_TRUE(steps[2].isKey);
  EXPECT_EQ(steps[2].code, 273);
  EXPECT_EQ(steps[3].kind, ScriptStep::Kind::Release);
  EXPECT_EQ(steps[3].code, 4);
  EXPECT_EQ(steps[4].code, 27);
  EXPECT_EQ(steps[5].kind, ScriptStep::Kind::Shot);
  EXPECT_EQ(steps[5].name, "main-menu_1");
  EXPECT_EQ(steps[6].kind, ScriptStep::Kind::Close);
  EXPECT_EQ(steps[7].code, 400);  // raw key codes reach the game as they are
}

TEST(Script, NamesEveryConsoleButtonAndTheKeysTheGameReads) {
  const char* buttons[] = {"Up",      "UpLeft", "Left",   "DownLeft", "Down", "DownRight", "Right",
                           "UpRight", "Start",  "Select", "L",        "R",    "A",         "B",
                           "Y",       "X",      "VolUp",  "VolDown",  "Click"};
  for (int i = 0; i < 19; ++i) EXPECT_EQ(platform::buttonForName(buttons[i]), i) << buttons[i];
  struct {
    const char* name;
    int code;
  } keys[] = {{"s", 115},     {"x", 120},    {"a", 97},      {"d", 100},       {"c", 99},
              {"v", 118},     {"up", 273},   {"down", 274},  {"left", 276},    {"right", 275},
              {"escape", 27}, {"clear", 12}, {"return", 13}, {"backspace", 8}, {"space", 32}};
  for (const auto& key : keys) EXPECT_EQ(platform::keyCodeForName(key.name), key.code) << key.name;
}

TEST(Script, RejectsMalformedLinesWithTheirNumber) {
  struct {
    const char* text;
    int line;
    const char* what;
  } cases[] = {
      {"press X\njump 3\n", 2, "unknown step 'jump'"},
      {"wait\n", 1, "'wait' needs an argument"},
      {"wait -5\n", 1, "bad wait"},
      {"wait 99999999999\n", 1, "bad wait"},
      {"press Turbo\n", 1, "unknown button 'Turbo'"},
      {"press 256\n", 1, "unknown button '256'"},
      {"press key:shift\n", 1, "unknown key 'shift'"},
      {"shot ../etc/passwd\n", 1, "bad picture name"},
      {"press X Y\n", 1, "too many words"},
      {"close now\n", 1, "'close' takes nothing"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptStep> steps;
    int badLine = 0;
    std::string error;
    EXPECT_FALSE(platform::parseScript(c.text, steps, badLine, error)) << c.text;
    EXPECT_EQ(badLine, c.line) << c.text;
    EXPECT_NE(error.find(c.what), std::string::npos) << c.text << " -> " << error;
  }
}

TEST_F(ScriptedPlatform, VirtualClockMovesOnlyWhenTheGameWaits) {
  start();
  EXPECT_EQ(platform::ticks(), 0u);
  platform::delay(2000);
  EXPECT_EQ(platform::ticks(), 2000u);
  SDL_Event event;
  EXPECT_EQ(platform::pollEvent(&event), 0);  // an empty poll costs 1 ms
  EXPECT_EQ(platform::ticks(), 2001u);
}

// The flip's update of a row the window shows, against a plain pixel-by-pixel
// search: rows of every width around the group size, with colours changed
// and top bytes alone changed anywhere, at every scale and without a window.
// The row shown becomes the new row, top bytes too; the stretch runs from
// the first pixel of another colour to the last; in the window every pixel
// of a changed colour is enlarged, and nothing is written past the row.
TEST(ChangedRow, IsFoundCopiedAndEnlargedWhereTheColoursChanged) {
  std::mt19937 random(21);
  auto differs = [](Uint32 a, Uint32 b) { return ((a ^ b) & 0x00FFFFFF) != 0; };
  for (int round = 0; round < 4000; ++round) {
    const int count = round % 50 < 5 ? 320 : static_cast<int>(random() % 20);
    const int scale = round % 5;  // 0: no window
    std::vector<Uint32> shown(count), in;
    for (Uint32& p : shown) p = random();
    in = shown;
    for (int k = static_cast<int>(random() % 4); k > 0 && count > 0; --k) {
      Uint32& p = in[random() % count];
      p ^= random() % 2 ? 0x01000000u << (random() % 8) : 1u << (random() % 24);
    }
    int first = 0;
    while (first < count && !differs(in[first], shown[first])) ++first;
    int end = count;
    while (end > first && !differs(in[end - 1], shown[end - 1])) --end;
    // The window as it showed `shown`, one guard pixel past each line.
    const int pitch = count * std::max(scale, 1) + 1;
    const Uint32 kGuard = 0xDEADBEEF;
    std::vector<Uint32> window(static_cast<size_t>(pitch) * std::max(scale, 1), kGuard);
    for (int line = 0; line < scale; ++line)
      for (int x = 0; x < count * scale; ++x) window[line * pitch + x] = shown[x / scale];
    SCOPED_TRACE("round " + std::to_string(round) + ", scale " + std::to_string(scale));
    const platform::Stretch changed = platform::takeChangedRow(
        in.data(), shown.data(), count, scale, scale > 0 ? window.data() : nullptr, pitch);
    EXPECT_EQ(changed.from, first < end ? first : count);
    EXPECT_EQ(changed.to, first < end ? end : count);
    EXPECT_EQ(shown, in);
    for (int line = 0; line < scale; ++line) {
      for (int x = 0; x < count * scale; ++x)
        ASSERT_FALSE(differs(window[line * pitch + x], in[x / scale]))
            << "line " << line << ", " << x;
      EXPECT_EQ(window[line * pitch + count * scale], kGuard);
    }
  }
}

// The rectangles a flip sends the display cover every changed stretch, lie
// one below the other, are no more than their limit, and leave out what lies
// far from any change: two text lines far apart are two rectangles, not one
// around the board between them.
TEST(UpdateRects, CoverEveryChangedStretchAndLittleElse) {
  struct Stretch {
    int y, from, to;
  };
  auto check = [](const std::vector<Stretch>& stretches, std::size_t mostRects, long mostPixels) {
    platform::UpdateRects rects;
    for (const Stretch& s : stretches) rects.add(s.y, s.from, s.to);
    const std::vector<SDL_Rect>& got = rects.rects();
    EXPECT_LE(got.size(), mostRects);
    long pixels = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
      pixels += long{got[i].w} * got[i].h;
      if (i > 0) EXPECT_LE(got[i - 1].y + got[i - 1].h, got[i].y);
    }
    EXPECT_LE(pixels, mostPixels);
    for (const Stretch& s : stretches) {
      if (s.from >= s.to) continue;
      const bool covered = std::any_of(got.begin(), got.end(), [&](const SDL_Rect& r) {
        return r.y <= s.y && s.y < r.y + r.h && r.x <= s.from && s.to <= r.x + r.w;
      });
      EXPECT_TRUE(covered) << "row " << s.y << " [" << s.from << ", " << s.to << ")";
    }
  };
  check({}, 0, 0);
  check({{5, 3, 3}}, 0, 0);  // an empty stretch changes nothing
  check({{0, 0, 320}}, 1, 320);
  // One text line, row after row: one rectangle.
  std::vector<Stretch> line;
  for (int y = 20; y < 32; ++y) line.push_back({y, 100, 160 + y % 3});
  check(line, 1, 12 * 62);
  // Two lines far apart, at either end of the rows: two small rectangles.
  std::vector<Stretch> apart = line;
  for (int y = 200; y < 212; ++y) apart.push_back({y, 250, 310});
  check(apart, 2, 12 * 62 + 12 * 60);
  // Every row changed in a different narrow place: no more rectangles than
  // the limit, and still all of it.
  std::mt19937 random(5);
  std::vector<Stretch> scattered;
  for (int y = 0; y < 240; ++y) {
    const int from = static_cast<int>(random() % 300);
    scattered.push_back({y, from, from + 1 + static_cast<int>(random() % 20)});
  }
  check(scattered, platform::UpdateRects::kMost, 320 * 240);
  // Random changes, some rows unchanged: covered.
  for (int round = 0; round < 200; ++round) {
    std::vector<Stretch> some;
    for (int y = 0; y < 240; ++y) {
      if (random() % 3 != 0) continue;
      const int from = static_cast<int>(random() % 320);
      some.push_back({y, from, from + static_cast<int>(random() % (321 - from))});
    }
    SCOPED_TRACE("round " + std::to_string(round));
    check(some, platform::UpdateRects::kMost, 320 * 240);
  }
}

// On the real clock a loop that only polls still gives the time back: each
// empty poll sleeps (at least 1 ms) unless the loop has slept or flipped
// since the one before, which already gave it back.
TEST(RealClock, AnEmptyQueuePolledAgainAndAgainGivesTheTimeBack) {
  platform::Options options;
  options.headless = true;
  std::string error;
  ASSERT_TRUE(platform::configure(options, error)) << error;
  SDL_Event event;
  const Uint32 start = platform::ticks();
  for (int i = 0; i < 21; ++i) EXPECT_EQ(platform::pollEvent(&event), 0);
  EXPECT_GE(platform::ticks() - start, 20u);
  platform::reset();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// On the real clock a rest of a millisecond or two may be taken late, but
// it is always taken: before the next rest, and by the flip even when the
// frame is already late; the clock, read meanwhile, already counts it.
TEST(RealClock, AShortRestIsTakenLateButNeverSkipped) {
  platform::Options options;
  options.headless = true;
  std::string error;
  ASSERT_TRUE(platform::configure(options, error)) << error;
  Uint32 start = SDL_GetTicks();
  platform::delay(2);
  EXPECT_GE(platform::ticks() - start, 2u);
  start = SDL_GetTicks();
  for (int i = 0; i < 20; ++i) platform::delay(1);
  EXPECT_GE(SDL_GetTicks() - start, 19u);

  platform::flip(nullptr);
  SDL_Delay(40);  // the next frame is now late: the flip has no wait of its own
  platform::delay(2);
  start = SDL_GetTicks();
  platform::flip(nullptr);
  EXPECT_GE(SDL_GetTicks() - start, 2u);

  start = SDL_GetTicks();
  platform::flip(nullptr);  // on time: waits for the frame, the rest within it
  platform::delay(1);
  platform::flip(nullptr);
  EXPECT_GE(SDL_GetTicks() - start, 16u);
  platform::reset();
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST_F(ScriptedPlatform, StepsWithoutAWaitArriveInOneBatchAndWaitsSeparateThem) {
  start("press Down\npress key:down\nwait 50\npress X\n");
  SDL_Event event;
  std::vector<std::pair<Uint8, Uint32>> batch;  // (type, clock)
  while (platform::pollEvent(&event)) batch.push_back({event.type, platform::ticks()});
  ASSERT_EQ(batch.size(), 4u);  // down+up of the button, down+up of the key
  EXPECT_EQ(batch[0].first, SDL_JOYBUTTONDOWN);
  EXPECT_EQ(batch[1].first, SDL_JOYBUTTONUP);
  EXPECT_EQ(batch[2].first, SDL_KEYDOWN);
  EXPECT_EQ(batch[3].first, SDL_KEYUP);
  const Uint32 afterFirstBatch = platform::ticks();
  // The next press is due 50 ms after the previous step was delivered.
  int emptyPolls = 0;
  while (!platform::pollEvent(&event)) ++emptyPolls;
  EXPECT_EQ(event.type, SDL_JOYBUTTONDOWN);
  EXPECT_EQ(event.jbutton.button, 15);
  EXPECT_EQ(platform::ticks(), 50u);
  EXPECT_EQ(emptyPolls, static_cast<int>(50 - afterFirstBatch));
  EXPECT_EQ(platform::pollEvent(&event), 1);  // its release
  EXPECT_THROW(platform::pollEvent(&event), ScriptEnded);
}

TEST_F(ScriptedPlatform, TrailingWaitsArePlayedOutBeforeTheScriptEnds) {
  start("press X\nwait 30\n");
  SDL_Event event;
  EXPECT_EQ(platform::pollEvent(&event), 1);
  EXPECT_EQ(platform::pollEvent(&event), 1);
  EXPECT_THROW(
      {
        while (true) platform::pollEvent(&event);
      },
      ScriptEnded);
  EXPECT_EQ(platform::ticks(), 30u);
}

TEST_F(ScriptedPlatform, CloseDeliversTheWindowSystemsQuitRequest) {
  start("close\n");
  SDL_Event event;
  ASSERT_EQ(platform::pollEvent(&event), 1);
  EXPECT_EQ(event.type, SDL_QUIT);
}

TEST_F(ScriptedPlatform, SimulatedChannelsPlayForTheClipsLength) {
  start();
  // One second of 16-bit stereo at 22050 Hz.
  std::vector<Uint8> samples(22050 * 4);
  Mix_Chunk second{0, samples.data(), static_cast<Uint32>(samples.size()), 128};
  platform::nameChunk(&second, "second.wav");

  EXPECT_EQ(platform::playChannel(1, &second, 0), 1);
  EXPECT_EQ(platform::playChannel(-1, &second, 0), 0);  // the first free channel
  EXPECT_EQ(platform::playChannel(-1, &second, 0), 2);
  EXPECT_EQ(platform::playChannel(-1, nullptr, 0), -1);  // a missing clip is refused
  EXPECT_EQ(platform::playChannel(9, &second, 0), -1);
  EXPECT_EQ(platform::playing(-1), 3);

  while (platform::playing(1)) {
  }
  EXPECT_EQ(platform::ticks(), 1000u);  // each poll of the busy channel was 1 ms
  EXPECT_EQ(platform::playing(-1), 0);

  EXPECT_EQ(platform::playChannel(1, &second, -1), 1);  // loops until halted
  platform::delay(60000);
  EXPECT_EQ(platform::playing(1), 1);
  platform::haltChannel(1);
  EXPECT_EQ(platform::playing(1), 0);
  EXPECT_EQ(platform::playing(-7), 0);

  std::vector<std::string> lines = events();
  EXPECT_EQ(lines[0], "play 1 second.wav 0 -> 1");
  EXPECT_EQ(lines[1], "play -1 second.wav 0 -> 0");
  EXPECT_EQ(lines[3], "play -1 - 0 -> -1");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "halt 1"), lines.end());
}

TEST_F(ScriptedPlatform, FlipsAreSixtyPerSecondAndStillFramesWriteNothing) {
  start();
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  SDL_Surface* screen = platform::setVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  ASSERT_NE(screen, nullptr);
  SDL_Surface* image = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 18, 32, 0, 0, 0, 0);
  platform::nameSurface(image, "hand.png");

  std::vector<Uint32> flipTimes;
  for (int frame = 0; frame < 4; ++frame) {
    platform::traceImage(image, screen, 0, 0, 95, 50, 16, 18);
    if (frame == 3) {
      SDL_SetAlpha(image, SDL_SRCALPHA, 128);
      platform::traceImage(image, screen, 0, 0, 10, 20, 8, 18);
      platform::traceText(screen, 12, 100, 205, 255, 255, 255,
                          "\xA3"
                          "250,000 \"quoted\"");
    }
    platform::flip(screen);
    flipTimes.push_back(platform::ticks());
  }
  EXPECT_EQ(flipTimes, (std::vector<Uint32>{0, 17, 34, 50}));
  SDL_FreeSurface(image);

  std::vector<std::string> lines = events();
  std::vector<std::string> expected = {"frame", "image hand.png 95 50",
                                       // frames 2 and 3 are the same picture: nothing written
                                       "frame", "image hand.png 95 50",
                                       "image hand.png 10 20 src 0 0 8 18 alpha 128",
                                       "text 12 100 205 255 255 255 \"£250,000 \\\"quoted\\\"\""};
  ASSERT_GE(lines.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
}

// A scaled window gets only the pixels whose colours changed since the last
// flip (in groups of four where it can); what it shows must still be the
// game's whole picture, each pixel enlarged, after every flip: the first,
// one after pixels changed at the ends and in the middle of a few rows (in
// one row, changes with gaps of 7, 8 and 9 pixels between them), one after
// nothing did, one after only the unused top bytes of rows changed (and one
// colour among them), one after a colour changed in such a row, one after
// the whole picture changed, and one after a new video mode. Every scale
// the window offers.
TEST(ScaledWindow, ShowsTheWholePictureEnlargedAfterEveryFlip) {
  for (int scale = 2; scale <= 4; ++scale) {
    platform::Options options;
    options.virtualClock = true;
    options.scale = scale;  // not headless: the test environment's dummy driver
    std::string error;
    ASSERT_TRUE(platform::configure(options, error)) << error;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
    std::mt19937 random(7);
    for (int mode = 0; mode < 2; ++mode) {
      SDL_Surface* game = platform::setVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
      ASSERT_NE(game, nullptr);
      SDL_Surface* window = SDL_GetVideoSurface();
      ASSERT_EQ(window->w, 320 * scale);
      for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x) pixel(game, x, y) = random() & 0xFFFFFF;
      for (int flip = 0; flip < 6; ++flip) {
        if (flip == 1) {
          const int changes[][2] = {
              {0, 0},    {319, 0},  {5, 17},   {6, 17},    {318, 18}, {0, 239},  {1, 239},
              {2, 239},  {3, 239},  {4, 239},  {161, 100}, {20, 120}, {28, 120}, {37, 120},
              {47, 120}, {60, 120}, {61, 120}, {62, 120},  {63, 120}, {64, 120}, {300, 120}};
          for (const auto& at : changes) pixel(game, at[0], at[1]) ^= 0x010203;
        } else if (flip == 3) {
          for (int y = 40; y < 60; ++y)
            for (int x = 0; x < 320; ++x) pixel(game, x, y) |= 0xFF000000;
          pixel(game, 200, 50) ^= 0x000100;
        } else if (flip == 4) {
          pixel(game, 10, 50) ^= 0x010000;
        } else if (flip == 5) {
          SDL_FillRect(game, nullptr, 0x336699);
        }
        platform::flip(game);
        int wrong = 0;
        for (int y = 0; y < 240 * scale; ++y)
          for (int x = 0; x < 320 * scale; ++x)
            wrong += ((pixel(window, x, y) ^ pixel(game, x / scale, y / scale)) & 0xFFFFFF) != 0;
        EXPECT_EQ(wrong, 0) << "scale " << scale << ", mode " << mode << ", flip " << flip;
      }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    platform::reset();
  }
}

}  // namespace
