// The rules on their own, with no display, no settings and no sound: the
// variant records, the banker's offers, the crowd's reactions and the words
// of spoken amounts, for both variants.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "rules/amount_words.h"
#include "rules/crowd.h"
#include "rules/game_state.h"
#include "rules/money.h"
#include "rules/offer.h"
#include "rules/variant.h"

namespace {

// Walks each variant's schedule, where a step with a nonzero bankerRound is a call and any other a
// pick; calls must be numbered 1, 2, 3 in order and total rounds, and the picks plus the kept box
// plus the last box must make boxCount.
TEST(Variants, SchedulesOpenEveryBoxButTheKeptOneAndTheLast) {
  for (uint8_t country : {US, UK}) {
    const Variant& v = variantFor(country);
    SCOPED_TRACE(v.name);
    EXPECT_LE(v.boxCount, kMaxBoxes);
    int picks = 0;
    int calls = 0;
    for (std::size_t i = 0; i < v.stepCount; ++i) {
      const ScheduleStep& step = v.steps[i];
      if (step.bankerRound) {
        EXPECT_EQ(step.bankerRound, ++calls) << "the banker's calls come in order";
      } else {
        ++picks;
        // Since >> binds tighter than &, this reads bit promptNumber of the spokenPrompts mask;
        // prompt 3 needs bit 3 set.
        EXPECT_TRUE(v.spokenPrompts >> step.promptNumber & 1) << step.prompt << " has a clip";
      }
    }
    EXPECT_EQ(calls, v.rounds);
    EXPECT_EQ(1 + picks + 1, v.boxCount);
    EXPECT_TRUE(v.steps[v.stepCount - 1].bankerRound) << "a game ends on the banker's call";
    for (int k = 2; k <= v.boxCount; ++k) EXPECT_LT(v.prizes[k - 1].value, v.prizes[k].value);
  }
  // The address comparison proves variantFor(0) returns the US record itself, while knownCountry
  // still rejects 0 and 3.
  EXPECT_EQ(&variantFor(0), &variantFor(US)) << "anything but UK plays the US game";
  EXPECT_FALSE(knownCountry(0));
  EXPECT_FALSE(knownCountry(3));
}

// The prizes of `variant` with exactly `inPlay` still in play (all when empty).
std::vector<Prize> prizesInPlay(const Variant& variant, std::initializer_list<double> inPlay) {
  // Sized kMaxBoxes + 1 so prizes are indexed from 1; slot 0 and any slot past boxCount stay out
  // of play.
  std::vector<Prize> prizes(kMaxBoxes + 1, Prize{0.0, 0});
  for (int k = 1; k <= variant.boxCount; ++k) {
    bool listed = inPlay.size() == 0;
    // Matching uses exact double equality, so a value that is no prize marks nothing and a value
    // listed twice, as in the UK {1000, 1000} row, marks its prize once.
    for (double v : inPlay) listed = listed || v == variant.prizes[k].value;
    prizes[k] = {variant.prizes[k].value, static_cast<uint8_t>(listed)};
  }
  return prizes;
}

// In these rows the shown offer is raw rounded to the nearest thousand (62525.0025 shows as
// 63000), and US round 9 with {0.01, 1000000} expects 450000.0045, nine tenths of their mean
// 500000.005. The UK rows with every prize in play expect 9215.40 at rounds 1, 4 and 6 alike.
TEST(Offers, TableOfBothVariants) {
  struct Case {
    uint8_t country;
    uint8_t round;
    std::initializer_list<double> inPlay;
    double raw;
    double shown;
  };
  const Case cases[] = {
      {US, 1, {}, 13147.75, 13000},
      {US, 9, {}, 118329.78, 118000},
      {US, 9, {0.01, 1000000}, 450000.0045, 450000},
      {US, 3, {100, 200, 300}, 60, 60},
      {US, 2, {750, 1000}, 175, 175},
      {US, 9, {0.01, 1}, 0.4545, 0.4545},
      {US, 5, {1000000}, 500000, 500000},
      {UK, 1, {}, 9215.40, 9000},
      {UK, 6, {}, 9215.40, 9000},
      {UK, 6, {0.01, 250000}, 62525.0025, 63000},
      {UK, 3, {1000, 1000}, 1000, 1000},
      {UK, 6, {1, 5}, 2.618, 2.618},
      {UK, 4, {}, 9215.40, 9000},
  };
  for (const Case& c : cases) {
    const Variant& v = variantFor(c.country);
    SCOPED_TRACE(testing::Message() << v.name << " round " << int(c.round) << " raw " << c.raw);
    const std::vector<Prize> prizes = prizesInPlay(v, c.inPlay);
    const Offer offer = offerFor(v, prizes.data(), c.round);
    EXPECT_NEAR(offer.raw, c.raw, 0.005);
    // Below 1000 shown must equal raw exactly, so the 0.4545 and 2.618 rows keep their fractions
    // and their shown column is never read.
    if (offer.raw < 1000) {
      EXPECT_EQ(offer.shown, offer.raw) << "small offers keep their pennies";
    } else {
      EXPECT_EQ(offer.shown, c.shown);
    }
  }
  // Nothing in play: no offer at all.
  const std::vector<Prize> none(kMaxBoxes + 1, Prize{1000.0, 0});
  EXPECT_EQ(offerFor(variantFor(US), none.data(), 5).raw, 0.0);
}

// A game whose boxes 1..n hold `values`; `off` lists the boxes off the board.
GameState gameOf(std::initializer_list<double> values, std::initializer_list<int> off) {
  // Index 0 stays value-initialised; off clears only a box's onBoard flag, so the prize of an off
  // box stays in play.
  GameState game{};
  int k = 0;
  for (double v : values) {
    ++k;
    game.boxes[k] = {v, k, 1};
    game.prizes[k] = {v, 1};
  }
  for (int b : off) game.boxes[b].onBoard = 0;
  return game;
}

// In these rows the before reaction matches the opened value against the boxes still on the board:
// all above gives Cheer (1 gone, 5, 10, 100 left), all below Gasp, one each Clap. In the fourth
// row boxes 1, 3 and 4 remain, one above 100 and two below, so Gasp; counting box 5 would make it
// two and two.
TEST(Crowd, ReactionsDuringTheGameAndAtTheReveal) {
  struct Case {
    const char* what;
    GameState game;
    uint8_t opened;
    CrowdReaction before;  // no devu yet
    CrowdReaction after;   // after a devu
  };
  const Case cases[] = {
      {"a small value gone", gameOf({1, 5, 10, 100}, {1}), 1, CrowdReaction::Cheer,
       CrowdReaction::Gasp},
      {"a big value gone", gameOf({1, 5, 1000, 10, 100}, {3}), 3, CrowdReaction::Gasp,
       CrowdReaction::Cheer},
      {"as many above as below", gameOf({1, 50, 100}, {2}), 2, CrowdReaction::Clap,
       CrowdReaction::Clap},
      {"the player's box does not count", gameOf({1, 100, 5, 1000, 1000}, {2, 5}), 2,
       CrowdReaction::Gasp, CrowdReaction::Cheer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameState game = c.game;
    EXPECT_EQ(crowdReaction(game, 5, c.opened), c.before);
    // Setting dealt swaps Cheer and Gasp in every row and leaves Clap alone.
    game.dealt = 1;
    EXPECT_EQ(crowdReaction(game, 5, c.opened), c.after);
  }
}

// All boxes are off the board and box 3's prize is out of play, so at the final stage box 1 is
// judged only against box 2: higher cheers, lower gasps, equal gives CheerThenGasp.
TEST(Crowd, TheRevealComparesWithTheOtherSealedBoxOrTheDeal) {
  struct Case {
    double own;
    double other;
    CrowdReaction reaction;
  };
  for (const Case& c : {Case{1000, 5, CrowdReaction::Cheer}, Case{1000, 5000, CrowdReaction::Gasp},
                        Case{1000, 1000, CrowdReaction::CheerThenGasp}}) {
    SCOPED_TRACE(testing::Message() << c.own << " against " << c.other);
    // Box 1 is the player's, box 2 the other sealed one, box 3 long opened.
    GameState game = gameOf({c.own, c.other, 7}, {1, 2, 3});
    game.prizes[3].inPlay = 0;
    game.finalStage = 1;
    EXPECT_EQ(crowdReaction(game, 3, 1), c.reaction);
    // After a devu the box is held against the money taken instead.
    game.dealt = 1;
    game.winnings = c.other;
    // With box 2 at -1, the equal row can only keep CheerThenGasp by comparing against winnings.
    game.boxes[2].value = -1;
    const CrowdReaction flipped = c.reaction == CrowdReaction::Cheer  ? CrowdReaction::Gasp
                                  : c.reaction == CrowdReaction::Gasp ? CrowdReaction::Cheer
                                                                      : c.reaction;
    EXPECT_EQ(crowdReaction(game, 3, 1), flipped);
  }
}

TEST(AmountWords, TableOfBothVariants) {
  struct Case {
    uint8_t country;
    uint8_t phrase;
    double amount;
    std::vector<int> words;
  };
  // Only the DealtAt row uses this: it expects 3 thousand pounds, not its amount of 9215.4.
  const double winnings = 3000;
  const Case cases[] = {
      {US, AmountOnly, 0.01, {1, kWordCent}},
      {UK, AmountOnly, 0.01, {1, kWordPence}},
      {UK, AmountOnly, 0.10, {10, kWordPence}},
      {UK, AmountOnly, 0.50, {50, kWordPence}},
      {US, AmountOnly, 1, {1, kWordDollar}},
      {UK, AmountOnly, 1, {1, kWordPound}},
      {US, AmountOnly, 5, {5, kWordDollars}},
      {US, AmountOnly, 75, {70, 5, kWordDollars}},
      {US, AmountOnly, 100, {1, kWordHundred, kWordDollars}},
      {US, AmountOnly, 105, {1, kWordHundred, kWordAnd, 5, kWordDollars}},
      {US, AmountOnly, 750, {7, kWordHundred, kWordAnd, 50, kWordDollars}},
      {US, AmountOnly, 1000, {1, kWordThousand, kWordDollars}},
      {US, AmountOnly, 25000, {20, 5, kWordThousand, kWordDollars}},
      {US, AmountOnly, 101000, {1, kWordHundred, 1, kWordThousand, kWordDollars}},
      {US, AmountOnly, 1000000, {1, kWordMillion, kWordDollars}},
      {US, AmountOnly, 2.5e6, {kWordDollars}},
      {US, AmountOnly, 0.4545, {kWordDollars}},
      {UK, AmountOnly, 15000, {15, kWordThousand, kWordPounds}},
      {UK, AmountOnly, 250000, {2, kWordHundred, kWordAnd, 50, kWordThousand, kWordPounds}},
      {US, OfferQuestion, 13000, {kWordFor, 13, kWordThousand, kWordDollars, kWordQuestion}},
      {UK, OfferQuestion, 2.618, {kWordFor, 2, kWordPounds, kWordQuestion}},
      {UK, WouldHaveOffered, 9000, {kWordOffered, 9, kWordThousand, kWordPounds}},
      {UK, DealtAt, 9215.4, {kWordDealtAt, 3, kWordThousand, kWordPounds}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << variantFor(c.country).name << " phrase " << int(c.phrase)
                                    << " amount " << c.amount);
    EXPECT_EQ(amountWords(variantFor(c.country), c.phrase, c.amount, winnings), c.words);
  }
}

TEST(MoneyText, EachVariantWithItsSign) {
  char text[24];
  writeMoneyText(text, sizeof text, variantFor(US), 1000000);
  EXPECT_STREQ(text, "$1,000,000");
  writeMoneyText(text, sizeof text, variantFor(UK), 250000.75);
  EXPECT_STREQ(text,
               "\xA3"
               "250,000");
}

}  // namespace
