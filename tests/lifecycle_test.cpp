// The whole program, headless on the virtual clock: from start-up through
// the notice page and the main menu to the hand-over at the end.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/run_game.h"
#include "support/work_dir.h"

namespace {

// Gives the last recorded event, or an empty string when the run recorded none, so a test can
// check how the program ended.
std::string lastEvent(const GameRun& run) {
  const std::vector<std::string> events = run.events();
  return events.empty() ? "" : events.back();
}

// Returns the first event starting with prefix, or events.size() when none does; that value
// exceeds every found index, so an EXPECT_LT between two lookups fails whenever the first event is
// missing.
size_t indexOf(const GameRun& run, const std::string& prefix) {
  const std::vector<std::string> events = run.events();
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].compare(0, prefix.size(), prefix) == 0) return i;
  }
  return events.size();
}

}  // namespace

TEST(Lifecycle, EscapeOnTheMainMenuHandsOverAndExits) {
  RunSetup setup;
  setup.settings = testSettings();
  // X leaves the notice page, then Escape on the main menu ends the program.
  const GameRun run = runGame("press X\nwait 500\npress key:escape\nwait 500\n", setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // The stored volume is applied before anything is drawn.
  EXPECT_LT(indexOf(run, "volume 10 128"), indexOf(run, "frame"));
  // Leaving hands control to the system menu program before the final exit event.
  EXPECT_TRUE(run.has("handover /usr/gp2x/gp2xmenu"));
  EXPECT_EQ(lastEvent(run), "exit 0");
  // Nothing is saved on the way.
  EXPECT_TRUE(run.matching("save").empty());
}

TEST(Lifecycle, WithoutASettingsFileTheDefaultsApplyAndNothingIsWritten) {
  // No settings are given here, so the run starts from the built-in defaults.
  const GameRun run = runGame("press X\nwait 200\nclose\n");
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("volume 10 128"));
  // An empty result means the settings file was never written.
  EXPECT_TRUE(run.fileBytes("bankora/settings.dat").empty());
  EXPECT_TRUE(run.matching("save").empty());
}

TEST(Lifecycle, WindowCloseLeavesAtOnceFromAnyScreen) {
  RunSetup setup;
  setup.settings = testSettings();
  // The second script closes on the main menu; the input after the close must go unheard because
  // the program has already left.
  for (const char* script : {"close\n", "press X\nwait 300\nclose\nwait 5000\npress X\n"}) {
    SCOPED_TRACE(script);
    const GameRun run = runGame(script, setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.has("handover /usr/gp2x/gp2xmenu"));
    EXPECT_EQ(lastEvent(run), "exit 0");
  }
}

TEST(Lifecycle, StoredVolumeIsAppliedAtStart) {
  RunSetup setup;
  Settings quiet = testSettings();
  quiet.volume = 3;
  setup.settings = quiet;
  const GameRun run = runGame("press X\nwait 200\npress key:escape\n", setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // The stored level 3 gives the pair 3 26, against 10 128 for the defaults.
  EXPECT_TRUE(run.has("volume 3 26"));
}

TEST(Lifecycle, BadCommandLinesAndScriptsStopWithStatus2) {
  RunSetup badOption;
  badOption.extraArgs = {"--no-such-option"};
  GameRun run = runGame("", badOption);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("--no-such-option"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("Usage"), std::string::npos) << run.stderrText;

  // Each value is refused: a word, zero, 5 and a number with a suffix.
  for (const char* scale : {"zero", "0", "5", "2x"}) {
    RunSetup badScale;
    badScale.extraArgs = {"--scale", scale};
    EXPECT_EQ(runGame("", badScale).status, 2) << scale;
  }
  RunSetup missingValue;
  missingValue.extraArgs = {"--trace"};
  // The option is given without its value.
  EXPECT_EQ(runGame("", missingValue).status, 2);

  run = runGame("wait 10\npress Nowhere\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.stderrText.find("script.txt"), std::string::npos) << run.stderrText;
  EXPECT_NE(run.stderrText.find("2"), std::string::npos) << run.stderrText;
  // The trace may be absent or present, but it holds no frame.
  EXPECT_TRUE(run.trace.empty() || run.matching("frame").empty());
}

TEST(Lifecycle, WithoutADisplayItSaysSoInOneLine) {
  ScopedWorkDir dir;
  // Removing DISPLAY and SDL_VIDEODRIVER leaves the binary no display; its stderr goes to a file
  // in the scoped work directory.
  const int status = std::system("env -u DISPLAY -u SDL_VIDEODRIVER '" BANKORA_BINARY
                                 "' 2>nodisplay.txt >/dev/null");
  // std::system returns a wait status, so the exit code is read through these macros.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::vector<uint8_t> text = dir.read("nodisplay.txt");
  EXPECT_EQ(std::string(text.begin(), text.end()),
            "bankora: no display found; set DISPLAY or run with --headless\n");
}

TEST(Lifecycle, HelpExitsAtOnce) {
  RunSetup help;
  help.extraArgs = {"--help"};
  const GameRun run = runGame("", help);
  EXPECT_EQ(run.status, 0);
  // The run exits before writing any trace.
  EXPECT_TRUE(run.trace.empty());
}
