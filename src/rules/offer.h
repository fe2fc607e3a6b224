// The banker's offer.
#pragma once

#include <cstdint>

#include "rules/game_state.h"

struct Variant;

struct Offer {
  double raw;    // as worked out
  double shown;  // as offered: small offers keep their pennies, larger ones
                 // are whole thousands
};

// The offer of `round` from the values still in play among prize-table rows
// 1..boxCount of `prizes`.
Offer offerFor(const Variant& variant, const Prize* prizes, uint8_t round);
