// From launch to the main menu, as a player sees it: the splash and the
// loader bar, the notice page, the intro, and what a missing file does.
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/startup_screens.h"
#include "support/run_game.h"
#include "trace_frames.h"

namespace {

// The trace line that draws the main menu's title; a frame holding it is taken as proof that the
// run reached the menu.
const std::string kMenuTitle = "text 20 110 39 255 255 255 \"Main Menu\"";

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Matches may overlap because each search restarts one character after the last hit, so "aaa"
  // holds "aa" twice.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The sound-effects flag is narrowed to uint8_t to fit the settings field, so only 0 and 1 are
// passed here.
Settings withSfx(int sfx) {
  Settings s = testSettings();
  s.sfx = static_cast<uint8_t>(sfx);
  return s;
}

// Runs once with sound effects off and once with them on; the bar and splash checks must hold in
// both.
TEST(Loader, DrawsTheBarTenTimesGrowingAndPlaysTheJingleOnlyWithSoundEffects) {
  for (int sfx : {0, 1}) {
    SCOPED_TRACE("sfx " + std::to_string(sfx));
    RunSetup setup;
    setup.settings = withSfx(sfx);
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;

    std::vector<std::string> bars = run.matching("image loaderbar.png");
    // Ten bar draws are required before any of them is indexed.
    ASSERT_EQ(bars.size(), 10u);
    for (int k = 1; k < 10; ++k) {
      // Step k copies the left 10*k pixels of an 8-pixel-high strip, so step 3 draws "src 0 0 30
      // 8".
      EXPECT_EQ(bars[k - 1],
                "image loaderbar.png 110 211 src 0 0 " + std::to_string(10 * k) + " 8");
    }
    EXPECT_EQ(bars[9], "image loaderbar.png 110 211") << "the last step copies the whole bar";
    // The splash is shown on its own first, then under every bar.
    const std::vector<TraceFrame> frames = framesOf(run);
    ASSERT_FALSE(frames.empty());
    // The first frame draws the splash and nothing else, before any bar.
    EXPECT_EQ(frames[0].draws, std::vector<std::string>{"image zentriklogo.png 0 0"});
    // Eleven splash draws: one alone, then one under each of the ten bars.
    EXPECT_EQ(run.matching("image zentriklogo.png").size(), 11u);

    const bool jingle = run.has("music play splash.ogg 1");
    // With sound effects on but no splash.ogg in the data, the jingle check is skipped instead of
    // failed; with sound off it still runs and expects no play.
    if (sfx == 1 && !dataHasFile("sfx/splash.ogg")) continue;  // the fixture has no music
    EXPECT_EQ(jingle, sfx == 1);
    if (jingle) {
      // Both indexes are positions in the trace, so the play line must come before the first
      // "frame" line.
      EXPECT_LT(indexOf(run, "music play splash.ogg 1"), indexOf(run, "frame"))
          << "the jingle starts before the first flip";
    }
  }
}

TEST(NoticePage, ShowsItsTextAndWaitsForAPressIgnoringEverythingElse) {
  // Releases are not presses: the page stays until the press at 3 s.
  const GameRun run =
      runGame("wait 500\nrelease X\nwait 500\nrelease key:s\nwait 2000\npress key:s\nwait 100\n",
              {testSettings()});
  // Script times: X released at 500 ms, s released at 1000 ms, s pressed at 3000 ms.
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  // No press yet, and a scripted run starts on the keyboard.
  const TraceFrame* notice =
      firstFrameWith(frames, "text 12 105 225 255 255 255 \"Press Enter to continue.\"");
  ASSERT_NE(notice, nullptr);
  // The notice frame starts by clearing the screen to black.
  EXPECT_EQ(notice->draws.front(), "fill 0 0 0");
  for (int i = 0; i < kNoticeLineCount; ++i) {
    // Empty notice lines are not looked for.
    if (kNoticeLines[i][0] == '\0') continue;
    const std::string line =
        "text 12 5 " + std::to_string(10 + 10 * i) + " 255 255 255 \"" + kNoticeLines[i] + "\"";
    EXPECT_NE(std::find(notice->draws.begin(), notice->draws.end(), line), notice->draws.end())
        << line;
  }
  const TraceFrame* menu = firstFrameWith(frames, kMenuTitle);
  ASSERT_NE(menu, nullptr);
  // A menu before 3000 ms would mean one of the releases had been taken as a press.
  EXPECT_GE(menu->time, 3000) << "the menu waits for the press";
}

TEST(NoticePage, EveryLineFitsTheScreen) {
  ASSERT_EQ(TTF_Init(), 0);
  TTF_Font* font = TTF_OpenFont((runDataSource() + "/ArialBold.ttf").c_str(), 12);
  ASSERT_NE(font, nullptr);
  for (const char* line : kNoticeLines) {
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, line, &w, &h), 0);
    // A line drawn at x 5 must end by x 315, so its width may be at most 310 pixels.
    EXPECT_LE(5 + w, 315) << line;
  }
  TTF_CloseFont(font);
  TTF_Quit();
}

Settings introSettings(uint8_t country) {
  Settings s = testSettings();
  // A skipIntro of 0 turns the intro on; the country picks the artwork and the texts.
  s.skipIntro = 0;
  s.country = country;
  return s;
}

TEST(Intro, FadesInShowsTheTextsInWholeSecondsAndSlidesTheLogoUp) {
  // Each case gives the country, its artwork and the trace line of its second text; the UK literal
  // is split after the pound sign's UTF-8 bytes so the hex escape does not swallow the digits that
  // follow.
  struct Case {
    uint8_t country;
    const char* cases;
    const char* second;
  } cases[] = {
      {US, "intro-cases_US.png", "text 20 90 105 255 255 255 \"Just $1,000,000\""},
      {UK, "intro-cases_UK.png",
       "text 20 100 105 255 255 255 \"Just \xC2\xA3"
       "250,000\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cases);
    // The X press leaves the notice page, and 11 s covers the whole intro and the logo slide.
    const GameRun run = runGame("press X\nwait 11000\n", {introSettings(c.country)});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const std::vector<TraceFrame> frames = framesOf(run);

    // The artwork's alpha: up in fives to 250, then down in twelves from 255.
    const std::vector<int> alphas =
        numbersAfter(frames, std::string("image ") + c.cases + " 0 0 alpha ");
    std::vector<int> expected;
    // Fade-in: 51 values, 0 to 250.
    for (int a = 0; a <= 250; a += 5) expected.push_back(a);
    // (the last value set, 27, is never drawn: the intro ends in that pass)
    for (int a = 255; a >= 39; a -= 12) expected.push_back(a);
    EXPECT_EQ(alphas, expected);

    // The texts hold two whole seconds each, then the logo two more.
    const TraceFrame* first = firstFrameWith(frames, "text 20 110 105 255 255 255 \"No Tricks!\"");
    const TraceFrame* second = firstFrameWith(frames, c.second);
    const TraceFrame* third =
        firstFrameWith(frames, "text 20 27 105 255 255 255 \"And it's all for one question\"");
    const TraceFrame* logo = firstFrameWith(frames, "image logolarge.png 10 100");
    const TraceFrame* slide = firstFrameWith(frames, "image logolarge.png 10 95");
    ASSERT_TRUE(first && second && third && logo && slide);
    // Each gap is measured from the first text and may be off by up to 20 ms.
    EXPECT_NEAR(second->time - first->time, 2000, 20);
    EXPECT_NEAR(third->time - first->time, 4000, 20);
    EXPECT_NEAR(logo->time - first->time, 6000, 20);
    EXPECT_NEAR(slide->time - first->time, 8000, 20);

    // The logo shows at y = 100, rises in fives to 5, and the menu draws it
    // at the top.
    std::vector<int> logoYs = {100};
    // The slide draws 95 down to 5, nineteen steps; the menu's own draw at y 0 closes the list.
    for (int y = 95; y >= 5; y -= 5) logoYs.push_back(y);
    logoYs.push_back(0);
    EXPECT_EQ(numbersAfter(frames, "image logolarge.png 10 "), logoYs);
    EXPECT_NE(firstFrameWith(frames, kMenuTitle), nullptr);
  }
}

// Skips at 300 ms land in the fade-in, so no text is drawn; the skip at 3000 ms lands after the
// texts have started.
TEST(Intro, XSAndEscapeEndItAtOnceWithoutQuitting) {
  struct Case {
    const char* press;
    int waitMs;  // into the intro
    bool textsShown;
  } cases[] = {
      {"X", 300, false},  // during the fade-in
      {"key:s", 300, false},
      {"key:escape", 300, false},  // Escape ends only the intro
      {"key:clear", 3000, true},   // during the texts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.press);
    const GameRun run =
        runGame("press X\nwait " + std::to_string(c.waitMs) + "\npress " + c.press + "\nwait 500\n",
                {introSettings(US)});
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const std::vector<TraceFrame> frames = framesOf(run);
    EXPECT_EQ(firstFrameWith(frames, "text 20 110 105 255 255 255 \"No Tricks!\"") != nullptr,
              c.textsShown);
    // With no draw at y 95 the logo never began to rise, so the intro ended early.
    EXPECT_EQ(firstFrameWith(frames, "image logolarge.png 10 95"), nullptr) << "no slide";
    EXPECT_NE(firstFrameWith(frames, kMenuTitle), nullptr) << "the menu follows";
  }
}

// Frames count the splash plus each bar drawn, so a stop after 2 bars leaves 3 frames; a missing
// splash or font stops before any frame.
TEST(Loader, AMissingImageOrTheFontStopsWithOneLineNamingIt) {
  struct Case {
    const char* file;
    size_t barsBefore;  // bar steps drawn before the stop
    size_t frames;
  } cases[] = {
      {"gfx/zentriklogo.png", 0, 0}, {"ArialBold.ttf", 0, 0},         {"gfx/hand.png", 0, 1},
      {"gfx/model_zoe.png", 2, 3},   {"gfx/controlbar_UK.png", 3, 4}, {"gfx/bgt.png", 9, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RunSetup setup;
    setup.settings = testSettings();
    setup.removeFiles = {c.file};
    const GameRun run = runGame("press X\nwait 100\n", setup);
    // Exit status 1 marks the stop.
    EXPECT_EQ(run.status, 1);
    const std::string line = std::string("bankora: missing file bankora/") + c.file + "\n";
    EXPECT_NE(run.stderrText.find(line), std::string::npos) << run.stderrText;
    // Exactly one mention means no other stderr line names the file.
    EXPECT_EQ(countOf(run.stderrText, c.file), 1u) << "one line names it";
    EXPECT_EQ(run.matching("image loaderbar.png").size(), c.barsBefore);
    EXPECT_EQ(framesOf(run).size(), c.frames);
    EXPECT_TRUE(run.has("exit 1"));
  }
}

TEST(Loader, AMissingSoundWarnsAndTheGameGoesOn) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.removeFiles = {"sfx/number_13.wav"};
  const GameRun run = runGame("press X\nwait 100\n", setup);
  // A missing sound is only warned about, so the status stays 0 and all ten bars and the menu
  // follow.
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.stderrText.find("bankora/sfx/number_13.wav"), std::string::npos);
  EXPECT_EQ(run.matching("image loaderbar.png").size(), 10u);
  EXPECT_NE(firstFrameWith(framesOf(run), kMenuTitle), nullptr);
}

TEST(Loader, NoSoundDeviceIsSaidOnceAndTheGamePlaysSilently) {
  RunSetup setup;
  setup.settings = testSettings();
  // The run is not headless here, so the unknown audio driver named in the environment is the one
  // SDL tries to open.
  setup.headless = false;
  setup.environment = {"SDL_AUDIODRIVER=none-such"};
  const GameRun run = runGame("press X\nwait 100\n", setup);
  EXPECT_EQ(run.status, 0);
  // The whole stderr must be this one line, so the notice appears once and nothing else is
  // written.
  EXPECT_EQ(run.stderrText, "bankora: no sound device; the game plays silently\n");
  EXPECT_EQ(run.matching("image loaderbar.png").size(), 10u);
  EXPECT_NE(firstFrameWith(framesOf(run), kMenuTitle), nullptr);
}

}  // namespace
