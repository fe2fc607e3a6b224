#include "rules/offer.h"

#include <cmath>

#include "rules/money.h"
#include "rules/variant.h"

Offer offerFor(const Variant& variant, const Prize* prizes, uint8_t round) {
  // The US banker offers a growing share of the mean value in play, a tenth
  // after round 1 up to nine tenths after round 9. The UK banker offers the
  // square of the mean square root, which weighs the big values less and is
  // the same in every round.
  const bool roots = variant.offerRule == OfferRule::SquareOfMeanRoot;
  double sum = 0.0;
  int n = 0;
  for (int i = 1; i <= variant.boxCount; ++i) {
    if (!prizes[i].inPlay) continue;
    sum += roots ? std::sqrt(prizes[i].value) : prizes[i].value;
    ++n;
  }
  double raw = 0.0;
  if (n > 0) {
    const double mean = sum / n;
    raw = roots ? mean * mean : (mean * round) / 10.0;
  }
  // Small offers keep their pennies; from a thousand on, whole thousands.
  const double shown =
      raw < 1000.0 ? raw : roundToThousand(static_cast<int>(std::fmin(raw, 2.0e9)));
  return {raw, shown};
}
