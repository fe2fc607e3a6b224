// A player on the keyboard: every select key leaves the notice page without
// opening the pause menu, Escape in a game pauses it, and closing the window
// in Options keeps the settings.
#include <gtest/gtest.h>

#include <string>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

const std::string kMenuTitle = "text 20 110 39 255 255 255 \"Main Menu\"";
const std::string kPaused = "text 20 125 39 255 255 255 \"Paused\"";

}  // namespace

TEST(KeyboardPlayer, EverySelectKeyLeavesTheNoticePageWithoutAPause) {
  for (const char* key : {"key:x", "key:return", "key:space", "key:s"}) {
    SCOPED_TRACE(key);
    const GameRun run =
        runGame(std::string("wait 200\npress ") + key + "\nwait 300\n", {testSettings()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const std::vector<TraceFrame> frames = framesOf(run);
    EXPECT_NE(firstFrameWith(frames, kMenuTitle), nullptr);
    EXPECT_EQ(firstFrameWith(frames, kPaused), nullptr);
    EXPECT_TRUE(run.matching("music play background").empty());
  }
}

TEST(KeyboardPlayer, EscapeInAGameOpensThePauseMenuAndEscapeResumes) {
  const GameRun run = runGame(
      "press key:return\nwait 300\npress key:return\nwait 1000\n"  // Play
      "press key:escape\nwait 300\npress key:escape\nwait 300\n",
      {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  int paused = -1;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (frames[i].has(kPaused)) paused = static_cast<int>(i);
  }
  ASSERT_GE(paused, 0);
  // Back on the keep pick, not the main menu.
  bool pickAfter = false, menuAfter = false;
  for (size_t i = paused + 1; i < frames.size(); ++i) {
    for (const std::string& draw : frames[i].draws) {
      pickAfter = pickAfter || draw.rfind("image hand.png ", 0) == 0;
    }
    menuAfter = menuAfter || frames[i].has(kMenuTitle);
  }
  EXPECT_TRUE(pickAfter);
  EXPECT_FALSE(menuAfter);
}

TEST(KeyboardPlayer, ClosingTheWindowInOptionsSavesTheSettings) {
  // Options, Sound Settings, Music off, then the window's close button.
  const GameRun run = runGame(
      "press key:return\nwait 300\npress key:down\nwait 100\npress key:return\nwait 600\n"
      "press key:down\nwait 100\npress key:return\nwait 600\npress key:right\nwait 100\nclose\n",
      {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.matching("save bankora/settings.dat").size(), 1u);
  const std::vector<uint8_t> bytes = run.fileBytes("bankora/settings.dat");
  ASSERT_GE(bytes.size(), 9u);
  EXPECT_EQ(bytes[8], 0) << "music off was kept";
}
