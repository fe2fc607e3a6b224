// Whole games from "Play" to the reveal, one per variant, with every pick
// planned from what the boxes hold: each opening, banker call and the final
// stage are checked against the rules.
#include <gtest/gtest.h>

#include <cmath>

#include "support/game_checks.h"

namespace {

Settings allSound(uint8_t country) {
  Settings s = testSettings();
  s.country = country;
  s.music = s.sfx = s.speech = 1;
  s.gender = 1;
  return s;
}

// A US game without a devu: the player keeps the million and leaves the
// cent on the board. The first picks take the smallest and the largest value
// standing; the last two leave three small values and then one.
TEST(FullGame, UsGameFromPlayToTheReveal) {
  const Settings s = allSound(1);
  const std::vector<double> boxes = learnBoxes(s);
  GamePlan plan;
  plan.country = 1;
  plan.keep = boxHolding(boxes, 1000000);
  const int left = boxHolding(boxes, 0.01);
  plan.opens = openingOrder(1, plan.keep, left, {boxHolding(boxes, 1), boxHolding(boxes, 750000)},
                            {boxHolding(boxes, 5), boxHolding(boxes, 10)});
  ASSERT_EQ(plan.opens.size(), 24u);

  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  checkRounds(game);
  ASSERT_EQ(game.openings.size(), 25u);
  ASSERT_EQ(game.calls.size(), 9u);

  // The crowd: the smallest value standing gone is cheered, the largest
  // gasped at, the middle of three clapped; the player's own million is not
  // counted, so the $10 that leaves only the cent standing is a loss.
  EXPECT_EQ(crowdOf(game.openings[0]), std::vector<std::string>{"cheer"});
  EXPECT_EQ(crowdOf(game.openings[1]), std::vector<std::string>{"gasp"});
  EXPECT_EQ(crowdOf(game.openings[22]), std::vector<std::string>{"clap"});
  EXPECT_EQ(crowdOf(game.openings[23]), std::vector<std::string>{"gasp"});

  // The last call: the million and the cent.
  EXPECT_EQ(game.calls[8].offerText, "$450,000");

  EXPECT_TRUE(game.stage.present);
  EXPECT_EQ(game.stage.secondLine, "much you have won");
  if (game.stage.switchOffered) EXPECT_EQ(game.stage.switchLastWord, "case.");
  // Refused or never offered: the kept box is opened, to a cheer.
  checkFinalOpening(game, plan.keep, 0.01);
  EXPECT_EQ(crowdOf(game.openings.back()), std::vector<std::string>{"cheer"});
}

// A UK game with a devu after round 5 at exactly the value of the player's
// box: the rounds after it show what the banker would have offered, no
// switch is offered, and the reveal ties with the money taken.
TEST(FullGame, UkGameWithADevuFromPlayToTheReveal) {
  const Settings s = allSound(2);
  const std::vector<double> boxes = learnBoxes(s);
  const double kept = 5000;

  // Four more values that, with the kept £5,000, make the round-5 offer
  // £5,000 (the first such set in table order).
  std::vector<double> others;
  for (int row = 1; row <= 22; ++row) {
    if (prizeValue(2, row) != kept) others.push_back(prizeValue(2, row));
  }
  std::vector<double> four;
  for (size_t a = 0; a < others.size() && four.empty(); ++a)
    for (size_t b = a + 1; b < others.size() && four.empty(); ++b)
      for (size_t c = b + 1; c < others.size() && four.empty(); ++c)
        for (size_t d = c + 1; d < others.size() && four.empty(); ++d) {
          if (expectedOffer(2, 5, {kept, others[a], others[b], others[c], others[d]}) == kept)
            four = {others[a], others[b], others[c], others[d]};
        }
  ASSERT_EQ(four.size(), 4u);

  GamePlan plan;
  plan.country = 2;
  plan.keep = boxHolding(boxes, kept);
  plan.devuRound = 5;
  plan.opens = openingOrder(
      2, plan.keep, boxHolding(boxes, four[3]), {},
      {boxHolding(boxes, four[0]), boxHolding(boxes, four[1]), boxHolding(boxes, four[2])});
  ASSERT_EQ(plan.opens.size(), 20u);

  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  checkRounds(game);
  ASSERT_EQ(game.openings.size(), 21u);
  ASSERT_EQ(game.calls.size(), 6u);
  EXPECT_EQ(game.calls[4].offerText,
            "\xC2\xA3"
            "5,000");
  EXPECT_FALSE(game.run.matching("play -1 player_M_devu.wav 0").empty());
  EXPECT_TRUE(game.calls[5].wouldHave);
  EXPECT_EQ(game.calls[5].dealtAtText,
            "\xC2\xA3"
            "5,000");

  EXPECT_TRUE(game.stage.present);
  EXPECT_EQ(game.stage.secondLine, "much you could have won");
  EXPECT_FALSE(game.stage.switchOffered);
  checkFinalOpening(game, plan.keep, kept);
  EXPECT_EQ(crowdOf(game.openings.back()), (std::vector<std::string>{"cheer", "gasp"}));
}

}  // namespace
