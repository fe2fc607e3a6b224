// The main menu, played through scripts: the cursor's wrap-around, presses
// within one frame, and the opening animation with what happens during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

Settings inCountry(uint8_t country) {
  Settings s = testSettings();
  s.country = country;
  return s;
}

// Worked numbers for the marker's y, 70 plus 20 per item: Play is 70. Up from Play wraps to Quit
// at 170, and Down from Quit wraps back to 70. Two Downs in one frame both count, giving
// Highscores at 110. The Up arrow key then gives Options at 90.
TEST(MainMenu, ShowsItsItemsAndTheCursorWrapsAroundBothWays) {
  // The marker's x differs by country, 53 for US and 52 for UK, so each case carries it with its
  // own box image.
  struct Case {
    uint8_t country;
    const char* frame;
    const char* marker;
    int markerX;
  } cases[] = {
      {US, "image menubox_US.png 45 40", "boxmenuclosed_US.png", 53},
      {UK, "image menubox_UK.png 45 40", "boxmenuclosed_UK.png", 52},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    // The first X leaves the notice page; only then does the menu take input.
    const GameRun run = runGame(
        "press X\nwait 100\n"
        "press Up\nwait 100\n"                // Play -> Quit
        "press Down\nwait 100\n"              // Quit -> Play
        "press Down\npress Down\nwait 100\n"  // two in one frame: Highscores
        "press key:up\nwait 100\n"            // the arrow key: Options
        "press key:escape\nwait 100\n",
        {inCountry(c.country)});
    EXPECT_EQ(run.status, 0) << run.stderrText;

    const std::vector<TraceFrame> frames = framesOf(run);
    // Items are checked on the first frame that draws the title, so they show from the menu's very
    // first frame.
    const TraceFrame* menu = firstFrameWith(frames, "text 20 110 39 255 255 255 \"Main Menu\"");
    ASSERT_NE(menu, nullptr);
    const char* items[] = {"Play", "Options", "Highscores", "Help", "Credits", "Quit"};
    // Item k is drawn at x 76, y 65 + 20k, so Play sits at 65 and Quit at 165.
    for (int k = 0; k < 6; ++k) {
      EXPECT_TRUE(menu->has("text 20 76 " + std::to_string(65 + 20 * k) + " 255 255 255 \"" +
                            items[k] + "\""))
          << items[k];
    }
    EXPECT_TRUE(menu->has("image logolarge.png 10 0"));
    EXPECT_TRUE(menu->has(c.frame));
    EXPECT_TRUE(
        menu->has("image " + std::string(c.marker) + " " + std::to_string(c.markerX) + " 70"));
    EXPECT_TRUE(menu->has("text 12 17 226 0 0 0 \"Choose selected Option\""));

    const std::string marker =
        "image " + std::string(c.marker) + " " + std::to_string(c.markerX) + " ";
    EXPECT_EQ(numbersAfter(frames, marker), (std::vector<int>{70, 170, 70, 110, 90}));
    // Escape on the menu leaves the program through the hand-over.
    EXPECT_EQ(run.matching("handover").size(), 1u);
  }
}

// X opens Play's animation and the later X is ignored, but Up moves the opening box to Quit, which
// runs when the animation ends.
TEST(MainMenu, UpDuringTheAnimationOnPlayOpensQuitInstead) {
  // The second X in the middle of the animation changes nothing.
  const GameRun run = runGame(
      "press X\nwait 100\n"
      "press X\nwait 40\n"
      "press X\npress Up\nwait 1000\n",
      {testSettings()});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // Quit leaves in the eleventh pass, before that pass is shown: ten frames.
  const std::vector<std::string> opened = drawsAfter(framesOf(run), "image boxmenuopen_US.png ");
  ASSERT_EQ(opened.size(), 10u);
  for (size_t i = 0; i < opened.size(); ++i) {
    // Alpha rises by 25 a frame: frame 0 has 0 and frame 9 has 225.
    const std::string tail = " alpha " + std::to_string(25 * i);
    EXPECT_EQ(opened[i].substr(opened[i].size() - tail.size()), tail) << opened[i];
  }
  // The box starts open on Play's row (y 70) and ends on Quit's (y 170), so Up moved it
  // mid-animation.
  EXPECT_EQ(opened.front().rfind("53 70 ", 0), 0u);
  EXPECT_EQ(opened.back(), "53 170 alpha 225");
  EXPECT_EQ(run.matching("handover").size(), 1u);
}

TEST(MainMenu, EscapeDuringTheAnimationActivatesNothing) {
  const GameRun run = runGame(
      "press X\nwait 100\n"
      "press X\nwait 40\n"
      "press key:escape\nwait 1000\n",
      {testSettings()});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const std::vector<std::string> opened = drawsAfter(framesOf(run), "image boxmenuopen_US.png ");
  ASSERT_FALSE(opened.empty());
  // Fewer than ten open-box draws shows the animation was cut short. The single handover is the
  // program leaving.
  EXPECT_LT(opened.size(), 10u) << "the animation is dropped before the box opens";
  EXPECT_EQ(run.matching("handover").size(), 1u);
}

TEST(MainMenu, FollowsACountryChangedInTheOptionsAtOnce) {
  const GameRun run = runGame(
      "press X\nwait 100\n"
      "press Down\npress X\nwait 400\n"     // Options
      "press X\nwait 400\n"                 // General Settings
      "press Right\nwait 100\n"             // Country: UK
      "press key:up\npress X\nwait 400\n"   // Exit General Settings
      "press key:up\npress X\nwait 400\n",  // Exit Options
      {testSettings()});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const TraceFrame* before = firstFrameWith(frames, "image menubox_US.png 45 40");
  ASSERT_NE(before, nullptr);
  EXPECT_TRUE(before->has("image boxmenuclosed_US.png 53 70"));
  EXPECT_TRUE(before->has("image controlbar_US.png 0 228"));

  // The last frame with the title is kept, not the first: it is the menu shown after Options
  // closes, while the first still shows the US box.
  const TraceFrame* after = nullptr;
  for (const TraceFrame& f : frames) {
    if (f.has("text 20 110 39 255 255 255 \"Main Menu\"")) after = &f;
  }
  ASSERT_NE(after, nullptr);
  EXPECT_TRUE(after->has("image menubox_UK.png 45 40"));
  // y 90 is Options' row (70 + 20), and x 52 is the UK marker's x.
  EXPECT_TRUE(after->has("image boxmenuclosed_UK.png 52 90")) << "still on Options";
  EXPECT_TRUE(after->has("image controlbar_UK.png 0 228"));
}

}  // namespace
