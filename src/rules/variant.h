// The two variants of the game, US and UK, as one record each: everything
// the rules need to know about a variant is here, so a third prize table is
// one more record rather than a new branch in every file.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/game_state.h"

// The country setting's values, one per variant.
enum Country : uint8_t { US = 1, UK = 2 };

// Each variant's high-score file, a name in the save directory.
constexpr const char* kScoresFileUS = "scoresUS.dat";
constexpr const char* kScoresFileUK = "scoresUK.dat";

// One step of a schedule after the keep pick: either a pick (the prompt and
// the number of its spoken clip) followed by the opening of the picked box,
// or the banker's call after a round.
struct ScheduleStep {
  uint8_t bankerRound;  // 0 for a pick
  const char* prompt;
  int promptNumber;
};

// How the banker works out an offer from the values still in play.
enum class OfferRule {
  ShareOfMean,      // the mean, times the round, in tenths
  SquareOfMeanRoot  // the square of the mean square root, in every round
};

struct Variant {
  uint8_t country;
  const char* name;             // as the options show it: "USA", "UK"
  int boxCount;                 // at most kMaxBoxes
  const PrizeTableRow* prizes;  // rows 1..boxCount, smallest first
  int rounds;                   // banker's calls in a game
  const char* keepPrompt;
  const ScheduleStep* steps;
  std::size_t stepCount;
  OfferRule offerRule;
  // The n passed to randomIndex when a model's remark is drawn, before and
  // after a devu (randomIndex(n) gives remarks 1..n-1).
  int remarkDraw[2];
  // Bit p is set when pick prompt p (0 final, 1..6, 7 the keep) is spoken.
  uint8_t spokenPrompts;
  const char* currencySign;  // Latin-1: "$" or "\xA3"
  bool centsAfterSign;       // below one unit: "$0.50" (true) or "50p" (false)
  // The spoken currency (rules/amount_words.h): the coin, one unit, several.
  int subUnitWord;
  int oneWord;
  int manyWord;
  const char* boxWord;  // "case" or "box"
  const char* scoresFile;  // its high-score file, in the save directory
};

// The variant of a country setting; any value but UK plays the US game.
const Variant& variantFor(uint8_t country);
// Whether the setting names a variant at all (a repaired settings file
// always does).
bool knownCountry(uint8_t country);
