// The banker's call, offer and the Devu / No Devu decision.
#pragma once

#include <cstdint>

// Computes the offer of `round` from the values in play, stores it in
// gameState.offers[round] and returns the unrounded offer.
double computeOffer(uint8_t round);
void bankerCall(uint8_t round);
