// The records of the two variants and their round schedules.
#include "rules/variant.h"

#include "rules/amount_words.h"

namespace {

constexpr ScheduleStep pick(const char* prompt, int promptNumber) {
  return {0, prompt, promptNumber};
}
constexpr ScheduleStep banker(uint8_t round) { return {round, nullptr, 0}; }

// Nine rounds of 6, 5, 4, 3, 2, 1, 1, 1 and 1 cases. The single-case rounds
// are announced with the clip of the first pick of a round.
const ScheduleStep kUsSteps[] = {
    pick("Choose your first case of six.", 1),
    pick("Choose your second case of six.", 2),
    pick("Choose your third case of six.", 3),
    pick("Choose your fourth case of six.", 4),
    pick("Choose your fifth case of six.", 5),
    pick("Choose your final case.", 0),
    banker(1),
    pick("Choose your first case of five.", 1),
    pick("Choose your second case of five.", 2),
    pick("Choose your third case of five.", 3),
    pick("Choose your fourth case of five.", 4),
    pick("Choose your final case.", 0),
    banker(2),
    pick("Choose your first case of four.", 1),
    pick("Choose your second case of four.", 2),
    pick("Choose your third case of four.", 3),
    pick("Choose your final case.", 0),
    banker(3),
    pick("Choose your first case of three.", 1),
    pick("Choose your second case of three.", 2),
    pick("Choose your final case.", 0),
    banker(4),
    pick("Choose your first case of two.", 1),
    pick("Choose your final case.", 0),
    banker(5),
    pick("Choose one case.", 1),
    banker(6),
    pick("Choose the final case.", 1),
    banker(7),
    pick("Choose the final case.", 1),
    banker(8),
    pick("Choose the final case.", 1),
    banker(9),
};

// Six rounds: five boxes, then five rounds of three.
const ScheduleStep kUkSteps[] = {
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your third box.", 3), pick("Choose your fourth box.", 4),
    pick("Choose your final box.", 0), banker(1),
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your final box.", 0), banker(2),
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your final box.", 0), banker(3),
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your final box.", 0), banker(4),
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your final box.", 0), banker(5),
    pick("Choose your first box.", 1), pick("Choose your second box.", 2),
    pick("Choose your final box.", 0), banker(6),
};

// "Stay low!" and "Best of luck!" are only heard in the UK game before a
// devu and in the US game after one, "I hope it's blue!" only in the UK game
// before a devu, and its second take never at all.
const Variant kUs = {
    US,
    "USA",
    26,
    prizeTableUS,
    9,
    "Choose your case to keep.",
    kUsSteps,
    sizeof kUsSteps / sizeof kUsSteps[0],
    OfferRule::ShareOfMean,
    {13, 15},
    0xFF,
    "$",
    true,
    kWordCent,
    kWordDollar,
    kWordDollars,
    "case",
    kScoresFileUS,
};

// The UK game has no fifth or sixth pick prompt.
const Variant kUk = {
    UK,
    "UK",
    22,
    prizeTableUK,
    6,
    "Choose your box to keep.",
    kUkSteps,
    sizeof kUkSteps / sizeof kUkSteps[0],
    OfferRule::SquareOfMeanRoot,
    {17, 13},
    0xFF & ~(1 << 5) & ~(1 << 6),
    "\xA3",
    false,
    kWordPence,
    kWordPound,
    kWordPounds,
    "box",
    kScoresFileUK,
};

}  // namespace

const Variant& variantFor(uint8_t country) { return country == UK ? kUk : kUs; }

bool knownCountry(uint8_t country) { return country == US || country == UK; }
