// The words a money amount is spoken with, as word ids: the screens turn
// them into clips.
#pragma once

#include <cstdint>
#include <vector>

struct Variant;

enum SpeechPhrase : uint8_t {
  AmountOnly = 0,
  OfferQuestion = 1,
  WouldHaveOffered = 2,
  DealtAt = 3
};

// A spoken word. The numbers one to twenty and the round tens thirty to a
// hundred are their own values; the other words follow.
enum Word : int {
  kWordAnd = 1000,
  kWordCent,
  kWordDollars,
  kWordDollar,
  kWordFor,
  kWordHundred,
  kWordMillion,
  kWordPence,
  kWordPounds,
  kWordPound,
  kWordThousand,
  kWordOffered,  // "the banker would have offered"
  kWordDealtAt,  // "you dealt at"
  kWordQuestion  // the show's question
};

// The words of `amount` with the phrase's lead-in and ending, in the
// variant's currency. The DealtAt phrase says `winnings`, whatever the
// amount handed in.
std::vector<int> amountWords(const Variant& variant, uint8_t phrase, double amount,
                             double winnings);
