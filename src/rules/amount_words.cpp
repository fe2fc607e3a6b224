// Spoken money amounts, word by word.
#include "rules/amount_words.h"

#include "rules/variant.h"

namespace {

// The whole part of an amount of at least 1, else 0. Anything past the
// largest amount we can say is simply "more than a million".
long wholePart(double amount) {
  if (!(amount >= 1.0)) return 0;
  if (amount > 2000000.0) return 2000000;
  return static_cast<long>(amount);
}

// One word for 1..20; above that the tens word and, unless round, the units.
void addWordsUnder100(std::vector<int>& words, long r) {
  if (r <= 20) {
    words.push_back(static_cast<int>(r));
    return;
  }
  words.push_back(static_cast<int>(r - r % 10));
  if (r % 10 != 0) words.push_back(static_cast<int>(r % 10));
}

void addNumberWords(std::vector<int>& words, long n) {
  if (n < 2) return;  // one is said together with its currency word
  if (n == 1000000) {
    words.push_back(1);
    words.push_back(kWordMillion);
    return;
  }
  if (n > 1000000) return;
  if (n >= 1000) {
    // Only whole thousands are ever spoken this way (prizes and rounded
    // offers); a "hundred" is followed by "and" only from eleven up.
    const long t = n / 1000, h = t / 100, r = t % 100;
    if (h >= 1) {
      words.push_back(static_cast<int>(h));
      words.push_back(kWordHundred);
    }
    if (h >= 1 && r >= 11) words.push_back(kWordAnd);
    if (r >= 1) addWordsUnder100(words, r);
    words.push_back(kWordThousand);
    return;
  }
  const long h = n / 100, r = n % 100;
  if (h >= 1) {
    words.push_back(static_cast<int>(h));
    words.push_back(kWordHundred);
  }
  if (h >= 1 && r >= 1) words.push_back(kWordAnd);
  if (r >= 1) addWordsUnder100(words, r);
}

}  // namespace

std::vector<int> amountWords(const Variant& variant, uint8_t phrase, double amount,
                             double winnings) {
  const int subUnit = variant.subUnitWord;
  const int one = variant.oneWord;
  const int many = variant.manyWord;

  std::vector<int> words;
  long n = wholePart(amount);
  switch (phrase) {
    case OfferQuestion:
      words.push_back(kWordFor);
      break;
    case WouldHaveOffered:
      words.push_back(kWordOffered);
      break;
    case DealtAt:
      words.push_back(kWordDealtAt);
      // What the player dealt at is said, whatever amount was handed in.
      n = wholePart(winnings);
      break;
    default:
      break;
  }

  // The coins and the single note or dollar have their own wording, which
  // already names the currency.
  bool complete = false;
  if (amount >= 0.01 && amount <= 1.0) {
    if (amount == 0.01 || amount == 0.10 || amount == 0.50) {
      words.push_back(amount == 0.01 ? 1 : amount == 0.10 ? 10 : 50);
      words.push_back(subUnit);
      complete = true;
    }
    if (n == 1) {
      words.push_back(1);
      words.push_back(one);
      complete = true;
    }
  }

  addNumberWords(words, n);
  if (!complete) words.push_back(many);
  if (phrase == OfferQuestion) words.push_back(kWordQuestion);
  return words;
}
