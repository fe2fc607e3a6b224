// Escape or Clear during an opening, a banker call or the final stage opens
// the pause menu; after its Quit the scene finishes as usual, then the game
// ends and the main menu returns.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_checks.h"

namespace {

Settings soundOn(uint8_t country) {
  Settings s = testSettings();
  s.country = country;
  s.music = s.sfx = s.speech = 1;
  return s;
}

GamePlan boxesInOrder(int country, int openings) {
  GamePlan plan;
  plan.country = country;
  plan.opens = openingOrder(country, 13, boxCountOf(country), {}, {});
  plan.stopAfterOpenings = openings;
  plan.tail = "wait 1000\npress Y\n";
  return plan;
}

int countPrefix(const std::vector<std::string>& events, const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.compare(0, prefix.size(), prefix) == 0;
  }));
}

// VolUp ends the waiting frame and raises the volume; a key (even the volume
// key c) only ends it; Escape ends it and opens the pause menu, whose Quit
// ends the game.
TEST(QuitInGame, EscapeOnAnOpening) {
  const Settings s = soundOn(1);
  const std::vector<double> boxes = learnBoxes(s);
  GamePlan plan = boxesInOrder(1, 3);
  plan.openingSteps = {{0, "press VolUp\n"},
                       {1, "press key:c\n"},
                       {2, "press key:escape\nwait 300\npress Up\nwait 100\npress X\nwait 600\n"}};
  // Afterwards the country can be changed again: Options, General Settings,
  // Right on "Country -".
  plan.tail =
      "wait 1000\npress Down\nwait 100\npress X\nwait 1000\npress X\nwait 1000\npress Right\n"
      "wait 200\npress Y\n";
  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  checkRounds(game);  // the third opening still runs to its end
  ASSERT_EQ(game.openings.size(), 3u);
  EXPECT_TRUE(game.calls.empty());

  const Timeline timeline(game.run.trace);
  const int start = game.openings[0].firstFrame;
  EXPECT_EQ(countPrefix(timeline.soundsBetween(start, 1 << 30), "volume "), 1);

  const int end = game.openings[2].waitingFrame;
  for (size_t i = end + 1; i < game.frames.size(); ++i) {
    EXPECT_NE(game.frames[i].textAt(100, 205).rfind("Choose", 0), 0u) << "no pick after the quit";
  }
  EXPECT_TRUE(mainMenuAfter(game, end));
  bool countryChanged = false;
  for (size_t i = end + 1; i < game.frames.size(); ++i) {
    countryChanged =
        countryChanged || game.frames[i].hasPrefix("text 20 186 65 255 255 255 \"UK\"");
  }
  EXPECT_TRUE(countryChanged) << "the game is over, so the country may change";
}

TEST(QuitInGame, ClearOnTheBankerCall) {
  const Settings s = soundOn(1);
  GamePlan plan = boxesInOrder(1, 6);
  plan.bankerSteps[1] =
      "press key:clear\nwait 300\npress Up\nwait 100\npress X\nwait 600\npress Right\npress X\n";
  const GameRun run = runPlan(plan, s);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  const Timeline timeline(run.trace);
  const std::vector<BankerCall> calls = bankerCallsIn(timeline);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(countPrefix(run.events(), "play -1 player_"), 1) << "the call takes its answer";
  EXPECT_EQ(countPrefix(run.events(), "halt 1"), 1) << "the heartbeat stops";
  const std::vector<std::string> prompts = promptsIn(timeline);
  EXPECT_TRUE(std::find(prompts.begin(), prompts.end(), "Choose your first case of five.") ==
              prompts.end());
  bool menu = false;
  for (size_t i = calls[0].lastOfferFrame + 1; i < timeline.frames.size(); ++i) {
    menu = menu || timeline.frames[i].textAt(110, 39, 20) == "Main Menu";
  }
  EXPECT_TRUE(menu);
}

// Escape at the announcement: the player's box is still opened (after the
// switch offer if one comes), then the game ends without its summary.
TEST(QuitInGame, EscapeOnTheFinalStage) {
  const Settings s = soundOn(2);
  const std::vector<double> boxes = learnBoxes(s);
  GamePlan plan = boxesInOrder(2, -1);
  plan.announcementSteps = "press key:escape\nwait 300\npress Up\nwait 100\npress X\nwait 600\n";
  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  ASSERT_TRUE(game.stage.present);
  checkFinalOpening(game, 13, boxes[22]);
  EXPECT_TRUE(mainMenuAfter(game, game.openings.back().waitingFrame));
  EXPECT_FALSE(summaryAfter(game, game.openings.back().waitingFrame));
}

}  // namespace
