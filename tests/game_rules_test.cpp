// The rules a game is set up with: the house's dice, the way the values are
// dealt into the boxes, and the fixed tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rules/game_state.h"
#include "screens/session.h"
#include "store/settings.h"

namespace {

class GameRules : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = settings; }
  void TearDown() override { settings = saved_; }

  // Fills the board in table order, as a new game does before shuffling.
  static void fillBoard(const PrizeTableRow* table, int n) {
    // Rows are 1-based, so index 0 of both arrays is never written. Before any shuffle, box k
    // holds prize k and its table value, and every prize and box is flagged 1.
    for (int k = 1; k <= n; ++k) {
      gameState.prizes[k] = {table[k].value, 1};
      gameState.boxes[k] = {table[k].value, k, 1};
    }
  }

  Settings saved_;
};

// For n = 5 there are 20000 draws and expectedOther is 4000. Values 2 to 4 must each fall within
// 600 of 4000, and value 1 within 1200 of 8000. With n itself never drawn, the n - 1 values split
// the draws into 2 + (n - 2) = n equal parts.
TEST_F(GameRules, RandomIndexFavoursOneAndNeverGivesZeroOrN) {
  // A fixed seed keeps the counts the same from run to run on one C library.
  srand(20240601);
  for (int n : {2, 3, 5, 13, 15, 17, 22, 26}) {
    SCOPED_TRACE(n);
    std::vector<int> counts(n + 1, 0);
    const int draws = 4000 * n;
    for (int i = 0; i < draws; ++i) {
      const int r = randomIndex(n);
      ASSERT_GE(r, 1);
      ASSERT_LT(r, n) << "n itself is never drawn";
      ++counts[r];
    }
    // Remainder 0 and remainder 1 both give 1: twice the share of the rest.
    const double expectedOther = static_cast<double>(draws) / n;
    for (int v = 2; v < n; ++v) {
      EXPECT_NEAR(counts[v], expectedOther, expectedOther * 0.15) << "value " << v;
    }
    EXPECT_NEAR(counts[1], 2 * expectedOther, 2 * expectedOther * 0.15);
  }
}

// With n = 1 every remainder is 0, which is counted as 1.
TEST_F(GameRules, RandomIndexEdges) {
  srand(7);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(randomIndex(1), 1);
  // Remainders from 26 up all land on 26.
  std::set<int> seen;
  for (int i = 0; i < 20000; ++i) seen.insert(randomIndex(40));
  // A smallest value of 1, a largest of 26 and a size of 26 together prove that every value from 1
  // to 26 was drawn and nothing outside that range.
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 26);
  EXPECT_EQ(seen.size(), 26u);
  // Never a division by zero.
  EXPECT_EQ(randomIndex(0), 1);
  EXPECT_EQ(randomIndex(-5), 1);
}

// The deal worked out directly from the generator: position j is exchanged
// with rand() % n, a remainder of 0 counting as 1.
std::vector<std::pair<double, int>> expectedDeal(const PrizeTableRow* table, int n, unsigned seed) {
  // There are n + 1 slots so positions match the 1-based board. Slot 0 keeps a default pair.
  std::vector<std::pair<double, int>> work(n + 1);
  for (int k = 1; k <= n; ++k) work[k] = {table[k].value, k};
  srand(seed);
  for (int j = 1; j <= n; ++j) {
    // For n = 26, rand() results of 52 and 53 give remainders 0 and 1, and both become r = 1. This
    // is the same skew that randomIndex shows.
    int r = rand() % n;
    if (r == 0) r = 1;
    // When r equals j the swap changes nothing.
    std::swap(work[j], work[r]);
  }
  return work;
}

// shuffleBoxes is reseeded the same way as expectedDeal, so it must make exactly one rand() call
// per position, in order. A single extra or missing call would shift every exchange after it.
TEST_F(GameRules, ShuffleMakesExactlyTheHouseExchanges) {
  struct Case {
    uint8_t country;
    const PrizeTableRow* table;
    int n;
  };
  for (const Case& c : {Case{US, prizeTableUS, 26}, Case{UK, prizeTableUK, 22}}) {
    for (unsigned seed : {1u, 4242u, 987654u}) {
      SCOPED_TRACE(testing::Message() << "country " << int(c.country) << " seed " << seed);
      settings.country = c.country;
      fillBoard(c.table, c.n);
      const auto expected = expectedDeal(c.table, c.n, seed);
      // The generator is reseeded here because expectedDeal has already used up the draws for this
      // seed.
      srand(seed);
      shuffleBoxes();
      std::set<int> prizes;
      for (int k = 1; k <= c.n; ++k) {
        EXPECT_EQ(gameState.boxes[k].value, expected[k].first) << "box " << k;
        EXPECT_EQ(gameState.boxes[k].prize, expected[k].second) << "box " << k;
        // The value must have travelled together with its prize number, never apart from it.
        EXPECT_EQ(gameState.boxes[k].value, c.table[gameState.boxes[k].prize].value);
        EXPECT_EQ(gameState.boxes[k].onBoard, 1);
        prizes.insert(gameState.boxes[k].prize);
      }
      // n distinct prize numbers over n boxes means the deal is a permutation of the table.
      EXPECT_EQ(prizes.size(), static_cast<size_t>(c.n)) << "every value dealt once";
    }
  }
}

TEST_F(GameRules, SameSeedDealsTheSameBoard) {
  settings.country = US;
  auto deal = [](unsigned seed) {
    fillBoard(prizeTableUS, 26);
    srand(seed);
    shuffleBoxes();
    std::vector<int> prizes;
    for (int k = 1; k <= 26; ++k) prizes.push_back(gameState.boxes[k].prize);
    return prizes;
  };
  EXPECT_EQ(deal(31337), deal(31337));
  // These two seeds are expected to give different deals. Nothing proves that holds for every pair
  // of seeds.
  EXPECT_NE(deal(31337), deal(31338));
}

TEST_F(GameRules, SwapPlayerBoxTakesTheBoxLeftOnTheBoard) {
  settings.country = UK;
  fillBoard(prizeTableUK, 22);
  // Only box 17 stays on the board, and the player holds box 4.
  for (int k = 1; k <= 22; ++k) gameState.boxes[k].onBoard = 0;
  gameState.boxes[17].onBoard = 1;
  gameState.playerBox = 4;
  swapPlayerBox();
  EXPECT_EQ(gameState.playerBox, 17);
  EXPECT_EQ(gameState.boxes[17].onBoard, 1) << "the flags stay as they are";
  EXPECT_EQ(gameState.boxes[4].onBoard, 0);
}

TEST_F(GameRules, TablesAndBoxCount) {
  settings.country = US;
  EXPECT_EQ(boxCount(), 26);
  settings.country = UK;
  EXPECT_EQ(boxCount(), 22);
  // Country 3 matches neither US nor UK, and the box count is expected to be 0.
  settings.country = 3;
  EXPECT_EQ(boxCount(), 0);

  // Each table's values must rise strictly from row 1 to its last row.
  for (int k = 2; k <= 26; ++k) EXPECT_LT(prizeTableUS[k - 1].value, prizeTableUS[k].value);
  for (int k = 2; k <= 22; ++k) EXPECT_LT(prizeTableUK[k - 1].value, prizeTableUK[k].value);
  EXPECT_EQ(prizeTableUS[1].value, 0.01);
  EXPECT_STREQ(prizeTableUS[26].label, "$1,000,000");
  EXPECT_EQ(prizeTableUK[2].value, 0.10);
  EXPECT_STREQ(prizeTableUK[2].label, "10p");
  // The literal is split because a hex escape takes in every hex digit that follows it, so the
  // digits 2, 5 and 0 would otherwise join the escape.
  EXPECT_STREQ(prizeTableUK[22].label,
               "\xA3"
               "250,000");
  EXPECT_EQ(prizeTableUK[22].value, 250000);

  // 26 names for 27 portraits: the two Nadias share one.
  std::set<std::string> names;
  // The range-for needs modelTable to be an array of known size. Every display name must fit in 8
  // characters.
  for (const Model& m : modelTable) {
    EXPECT_LE(std::strlen(m.displayName), 8u);
    names.insert(m.displayName);
  }
  EXPECT_EQ(names.size(), 26u);
  EXPECT_STREQ(modelTable[13].displayName, modelTable[14].displayName);
  EXPECT_STRNE(modelTable[13].file, modelTable[14].file);
}

}  // namespace
