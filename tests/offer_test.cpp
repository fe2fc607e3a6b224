// The banker's offer rule of both variants, in-process on the game state.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "rules/game_state.h"
#include "screens/banker.h"
#include "store/settings.h"

namespace {

// Puts exactly the listed values in play (all of the variant's values when
// the list is empty).
void valuesInPlay(uint8_t country, const std::vector<double>& values) {
  // computeOffer reads the global settings, so the country picks the variant here.
  settings.country = country;
  const PrizeTableRow* table = country == UK ? prizeTableUK : prizeTableUS;
  // Slots 1 to 26 are filled; slots past the variant's 22 (UK) or 26 (US) are zeroed and left out
  // of play. Every call rewrites each slot, so no earlier case leaks.
  const int count = country == UK ? 22 : 26;
  for (int i = 1; i <= 26; ++i) {
    gameState.prizes[i] = {i <= count ? table[i].value : 0.0, 0};
    if (i > count) continue;
    bool listed = values.empty();
    // Listed values are compared exactly with the table's, so they must be written as the table
    // holds them.
    for (double v : values) listed = listed || v == table[i].value;
    gameState.prizes[i].inPlay = listed;
  }
}

// raw is computeOffer's return value; stored is what it leaves in gameState.offers for that round.
struct OfferCase {
  uint8_t country;
  uint8_t round;
  std::vector<double> inPlay;  // empty: every value
  double raw;
  double stored;
};

TEST(ComputeOffer, WorkedValues) {
  const OfferCase cases[] = {
      {US, 1, {}, 13147.75, 13000},
      {US, 5, {}, 65738.77, 66000},
      {US, 9, {0.01, 1000000}, 450000.0045, 450000},
      {US, 3, {100, 200, 300}, 60, 60},
      {US, 9, {0.01, 1}, 0.4545, 0.4545},
      {UK, 1, {}, 9215.40, 9000},
      {UK, 6, {0.01, 250000}, 62525.0025, 63000},
      {UK, 6, {1, 5}, 2.618, 2.618},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "country " << int(c.country) << " round " << int(c.round) << " raw " << c.raw);
    valuesInPlay(c.country, c.inPlay);
    // The -1 shows that computeOffer really wrote the slot.
    gameState.offers[c.round] = -1;
    const double raw = computeOffer(c.round);
    EXPECT_NEAR(raw, c.raw, 0.005);
    if (raw < 1000) {
      EXPECT_EQ(gameState.offers[c.round], raw) << "small offers keep their fraction";
    } else {
      EXPECT_EQ(gameState.offers[c.round], c.stored);
    }
  }
}

// Two rows of 2x in play give a US round-5 offer of exactly x.
TEST(ComputeOffer, RoundsFromAThousandOnly) {
  const struct {
    double raw;
    double stored;
  } cases[] = {{456.78, 456.78}, {999.999, 999.999}, {1000.0, 1000}, {1000.4, 1000},
               {1499.9, 1000},   {1500.0, 2000},     {2499.0, 2000}, {250000.0, 250000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.raw);
    valuesInPlay(US, {0.01, 1});
    gameState.prizes[1].value = gameState.prizes[2].value = 2 * c.raw;
    const double raw = computeOffer(5);
    EXPECT_DOUBLE_EQ(raw, c.raw);
    EXPECT_DOUBLE_EQ(gameState.offers[5], c.stored);
  }
}

TEST(ComputeOffer, WritesOnlyItsRoundAndTheUkOfferIgnoresTheRound) {
  // Filling each slot with 7 + r reveals any write outside the round asked for.
  for (int r = 0; r < 10; ++r) gameState.offers[r] = 7.0 + r;
  valuesInPlay(UK, {0.50, 5000, 75000});
  const double first = computeOffer(1);
  // The UK offer has no round factor: rounds 2 to 6 give round 1's value.
  for (uint8_t round = 2; round <= 6; ++round) EXPECT_EQ(computeOffer(round), first);
  EXPECT_EQ(gameState.offers[0], 7.0);
  for (int r = 7; r < 10; ++r) EXPECT_EQ(gameState.offers[r], 7.0 + r) << "round " << r;

  valuesInPlay(US, {1, 5000, 75000});
  // With the same US values in play, the round-2 offer is exactly twice the round-1 offer.
  EXPECT_DOUBLE_EQ(computeOffer(2), 2 * computeOffer(1));
}

}  // namespace
