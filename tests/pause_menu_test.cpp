// The pause menu, opened with Start while the player picks a box: its frame,
// the break jingle, the ways the selection moves, Resume, Quit, Options with
// the country locked, and the music on the way out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

// Leaves the notice page, starts a game and opens the pause menu while the
// player is to keep a box.
const std::string kPauseInGame = "press X\nwait 100\npress X\nwait 1000\npress Start\nwait 300\n";
const std::string kChoose = "press X\nwait 600\n";

const std::string kPaused = "text 20 125 39 255 255 255 \"Paused\"";
const std::string kMainMenu = "text 20 110 39 255 255 255 \"Main Menu\"";
const std::string kGeneral = "text 20 123 39 255 255 255 \"General\"";

Settings with(uint8_t music, uint8_t speech) {
  Settings s = testSettings();
  s.music = music;
  s.speech = speech;
  return s;
}

// The items the pause menu's marker stood beside, repeats dropped.
std::vector<int> pauseMarks(const std::vector<TraceFrame>& frames) {
  std::vector<int> items;
  for (const TraceFrame& f : frames) {
    if (!f.has(kPaused)) continue;
    for (int k = 1; k <= 3; ++k) {
      if (f.has("image boxmenuclosed_US.png 53 " + std::to_string(50 + 20 * k)) &&
          (items.empty() || items.back() != k)) {
        items.push_back(k);
      }
    }
  }
  return items;
}

// Index of the last frame drawing `draw`, or -1.
int lastFrameWith(const std::vector<TraceFrame>& frames, const std::string& draw) {
  for (int i = static_cast<int>(frames.size()) - 1; i >= 0; --i) {
    if (frames[i].has(draw)) return i;
  }
  return -1;
}

}  // namespace

TEST(PauseMenu, FrameOverTheBoardAndResume) {
  const GameRun run = runGame(kPauseInGame + kChoose + "wait 200\n", {with(1, 1)});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const TraceFrame* paused = firstFrameWith(frames, kPaused);
  ASSERT_NE(paused, nullptr);
  // The board with the presenter and the break line, then the menu.
  for (const char* draw :
       {"image bg_US.png 0 0", "image presenter_quill.png 285 205",
        "text 12 100 205 255 255 255 \"Let's take a break\"", "image menubox_US.png 45 39",
        "text 20 76 65 255 255 255 \"Resume\"", "text 20 76 85 255 255 255 \"Options\"",
        "text 20 76 105 255 255 255 \"Quit\"", "image boxmenuclosed_US.png 53 70"}) {
    EXPECT_TRUE(paused->has(draw)) << draw;
  }
  EXPECT_FALSE(paused->has("image logolarge.png 10 0"));
  EXPECT_FALSE(paused->has("image controlbar_US.png 0 228"));

  // The jingle once on entry, on channel 1; the music starts over on leaving.
  EXPECT_EQ(run.matching("play 1 breaktime.wav"),
            std::vector<std::string>{"play 1 breaktime.wav 0 -> 1"});
  const size_t jingle = indexOf(run, "play 1 breaktime.wav");
  const std::vector<std::string> events = run.events();
  size_t rewind = events.size();
  for (size_t i = jingle; i < events.size(); ++i) {
    if (events[i].rfind("music rewind", 0) == 0) {
      rewind = i;
      break;
    }
  }
  ASSERT_LT(rewind + 1, events.size());
  EXPECT_EQ(events[rewind + 1].rfind("music play ", 0), 0u);
  EXPECT_EQ(events[rewind + 1].substr(events[rewind + 1].size() - 3), " -1");

  // The game goes on: the last frames are the board without the menu.
  const int last = lastFrameWith(frames, kPaused);
  ASSERT_LT(last + 1, static_cast<int>(frames.size()));
  EXPECT_TRUE(frames.back().has("image bg_US.png 0 0"));
  EXPECT_FALSE(frames.back().has(kPaused));
  EXPECT_EQ(firstFrameWith(std::vector<TraceFrame>(frames.begin() + last, frames.end()), kMainMenu),
            nullptr);
}

TEST(PauseMenu, SilentWithoutSpeechAndMusic) {
  const GameRun run = runGame(kPauseInGame + kChoose, {with(0, 0)});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_NE(firstFrameWith(framesOf(run), kPaused), nullptr);
  EXPECT_TRUE(run.matching("play 1 breaktime.wav").empty());
  EXPECT_TRUE(run.matching("music rewind").empty());
  // Only the loader's jingle (a sound effect) may have played.
  for (const std::string& play : run.matching("music play"))
    EXPECT_EQ(play.rfind("music play splash.ogg ", 0), 0u) << play;
}

TEST(PauseMenu, SelectionWrapsAndFollowsTheArrowsDuringTheAnimation) {
  struct Case {
    std::string steps;
    std::vector<int> marks;
    bool quits;
  } cases[] = {
      {"press Up\nwait 100\n" + kChoose, {1, 3}, true},  // Resume -> Quit
      {"press Up\nwait 100\npress key:down\nwait 100\n" + kChoose, {1, 3, 1}, false},
      // During the animation Up selects Quit, and Quit is what runs.
      {"press X\nwait 40\npress Up\nwait 600\n", {1, 3}, true},
      // From Quit, Down during the animation selects Resume.
      {"press Up\nwait 100\npress X\nwait 40\npress Down\nwait 600\n", {1, 3, 1}, false},
      // Escape closes the menu as Resume does: the game goes on.
      {"press key:escape\nwait 100\npress VolDown\nwait 100\n", {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const GameRun run = runGame(kPauseInGame + c.steps + "wait 300\n", {testSettings()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::vector<TraceFrame> frames = framesOf(run);
    EXPECT_EQ(pauseMarks(frames), c.marks);
    // Quitting abandons the game for the main menu.
    const int last = lastFrameWith(frames, kPaused);
    ASSERT_GE(last, 0);
    const bool menuAfter =
        firstFrameWith(std::vector<TraceFrame>(frames.begin() + last, frames.end()), kMainMenu);
    EXPECT_EQ(menuAfter, c.quits);
  }
}

TEST(PauseMenu, OptionsDuringAGameKeepTheCountry) {
  const GameRun run = runGame(kPauseInGame + "press Down\nwait 100\n" + kChoose +  // Options
                                  kChoose +                                        // General
                                  "press Right\nwait 100\npress key:left\nwait 100\n" +
                                  kChoose +  // X: the animation, no change
                                  "press A\nwait 600\n"
                                  "press key:escape\nwait 100\n"   // General
                                  "press key:escape\nwait 100\n",  // Options
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const std::string usa = "text 20 186 65 255 255 255 \"USA\"";
  int generalFrames = 0;
  for (const TraceFrame& f : frames) {
    if (!f.has(kGeneral)) continue;
    ++generalFrames;
    EXPECT_TRUE(f.has(usa));
    EXPECT_TRUE(f.has("image menubox_US.png 45 40"));
  }
  EXPECT_GT(generalFrames, 20);  // the animations ran
  // Opening "General Settings", then X and A on "Country -": three animations.
  EXPECT_GE(drawsAfter(frames, "image boxmenuopen_US.png 53 70 alpha ").size(), 33u);
  // Back in the pause menu with Options still selected.
  const int last = lastFrameWith(frames, kPaused);
  ASSERT_GE(last, 0);
  EXPECT_TRUE(frames[last].has("image boxmenuclosed_US.png 53 90"));
  // Leaving Options wrote the file, with the country unchanged.
  EXPECT_EQ(run.fileBytes("bankora/settings.dat").at(11), US);
}

TEST(PauseMenu, MusicSwitchedOffInOptionsStaysOffAfterResume) {
  const GameRun run = runGame(kPauseInGame + "press Down\nwait 100\n" + kChoose +  // Options
                                  "press Down\nwait 100\n" + kChoose +             // Sound
                                  "press Left\nwait 100\n"                         // Music Off
                                  "press key:up\nwait 100\n" +
                                  kChoose +  // Exit Sound Settings
                                  "press Down\npress Down\nwait 100\n" + kChoose +  // Exit Options
                                  "press Up\nwait 100\n" +                          // Resume
                                  kChoose + "wait 200\n",
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_FALSE(run.matching("music pause").empty());
  // The only music start is the game's own at its beginning.
  const size_t jingle = indexOf(run, "play 1 breaktime.wav");
  const std::vector<std::string> events = run.events();
  for (size_t i = jingle; i < events.size(); ++i) {
    EXPECT_NE(events[i].rfind("music play", 0), 0u) << events[i];
    EXPECT_NE(events[i].rfind("music rewind", 0), 0u) << events[i];
  }
  EXPECT_EQ(run.fileBytes("bankora/settings.dat").at(8), 0);
  // The game went on.
  const std::vector<TraceFrame> frames = framesOf(run);
  const int last = lastFrameWith(frames, kPaused);
  ASSERT_GE(last, 0);
  EXPECT_EQ(firstFrameWith(std::vector<TraceFrame>(frames.begin() + last, frames.end()), kMainMenu),
            nullptr);
  EXPECT_TRUE(frames.back().has("image bg_US.png 0 0"));
}
