// The final stage: the switch offer accepted, refused and left with Escape.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_checks.h"

namespace {

Settings ukSettings() {
  Settings s = testSettings();
  s.country = 2;
  s.music = s.sfx = s.speech = 1;
  return s;
}

// A UK game keeping box 13 and leaving box 22 on the board, started `wait`
// ms after the notice page (which decides the game's random draws).
GamePlan keepThirteen(int wait) {
  GamePlan plan;
  plan.country = 2;
  plan.playWait = wait;
  plan.keep = 13;
  plan.opens = openingOrder(2, 13, 22, {}, {});
  return plan;
}

bool opened(const PlayedGame& game, int box) {
  return std::any_of(game.openings.begin(), game.openings.end(),
                     [&](const Opening& o) { return o.box == box; });
}

TEST(FinalStage, SwitchOfferAcceptedRefusedOrLeft) {
  const Settings s = ukSettings();
  // Half the games bring the switch offer; find a start that does.
  PlayedGame refused;
  std::vector<double> boxes;
  int wait = 100;
  for (; wait <= 300; wait += 20) {
    boxes = learnBoxes(s, wait);
    refused = playGame(keepThirteen(wait), s, boxes);
    if (refused.stage.switchOffered) break;
  }
  ASSERT_TRUE(refused.stage.switchOffered) << "no switch offer in ten games";

  {
    SCOPED_TRACE("refused");
    checkRounds(refused);
    EXPECT_EQ(refused.stage.switchLastWord, "box.");
    EXPECT_EQ(refused.stage.handPositions, std::vector<std::string>{"143 160"});
    checkFinalOpening(refused, 13, boxes[22]);
    EXPECT_FALSE(opened(refused, 22));
    // The call: a ring, "It's the banker." without the telephone, then the
    // banker's spoken offer on channel 2.
    bool callFrame = false;
    for (const Frame& f : refused.frames) {
      callFrame = callFrame || (f.textAt(105, 70) == "It's the banker." &&
                                !f.hasPrefix("image telephone_") && f.textAt(100, 205).empty());
    }
    EXPECT_TRUE(callFrame);
    EXPECT_EQ(refused.run.matching("play -1 phonering_UK.wav").size(), 7u)
        << "six calls and the switch";
    EXPECT_EQ(refused.run.matching("play 2 exchangecase_UK.wav 0").size(), 1u);
  }
  {
    SCOPED_TRACE("accepted");
    // The same start gives the same draws whichever boxes are picked: keep
    // the top value, leave the penny, and take the switch.
    GamePlan plan = keepThirteen(wait);
    plan.keep = boxHolding(boxes, 250000);
    plan.opens = openingOrder(2, plan.keep, boxHolding(boxes, 0.01), {}, {});
    // X with the hand in the middle does nothing; Left then X takes the switch.
    plan.finalSteps =
        "wait 100\npress X\nwait 100\npress Left\nwait 100\npress X\nwait 100\npress A\n";
    const PlayedGame game = playGame(plan, s, boxes);
    EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
    ASSERT_TRUE(game.stage.switchOffered);
    EXPECT_EQ(game.stage.handPositions, (std::vector<std::string>{"143 160", "122 160"}));
    // The answers say what they do; the one under the hand is lit, none
    // before Left or Right.
    EXPECT_EQ(game.stage.litAnswers, (std::vector<std::string>{"", "Switch"}));
    bool labelled = false;
    for (const Frame& f : game.frames) {
      labelled = labelled || (f.textAtHeight(81) == "to switch your" && f.hasPrefix("text 12 ") &&
                              f.textAtHeight(124) == "Bankora" &&
                              std::any_of(f.draws.begin(), f.draws.end(), [](const std::string& d) {
                                return d.find(" 139 150 150 170 \"Keep\"") != std::string::npos;
                              }));
    }
    EXPECT_TRUE(labelled) << "Switch and Keep, not Devu and No Devu";
    // The box from the board is opened; the crowd compares it with the box
    // given away.
    checkFinalOpening(game, game.boardBox(), 250000);
    EXPECT_FALSE(opened(game, plan.keep));
    EXPECT_EQ(crowdOf(game.openings.back()), std::vector<std::string>{"gasp"});
  }
  {
    SCOPED_TRACE("left with Escape and the pause menu's Quit");
    GamePlan plan = keepThirteen(wait);
    plan.finalSteps =
        "wait 100\npress key:escape\nwait 300\npress Up\nwait 100\npress X\nwait 600\n"
        "press Right\npress X\nwait 100\npress A\n";
    plan.tail = "wait 1000\npress Y\n";
    const PlayedGame game = playGame(plan, s, boxes);
    EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
    ASSERT_TRUE(game.stage.switchOffered);
    checkFinalOpening(game, 13, boxes[22]);
    const Opening& reveal = game.openings.back();
    EXPECT_TRUE(mainMenuAfter(game, reveal.waitingFrame));
    EXPECT_FALSE(summaryAfter(game, reveal.waitingFrame));
  }
}

}  // namespace
