// The end-of-game summary and the high-score name entry.
#pragma once

#include "screens/input.h"  // the held state of name entry

void runGameSummary();

// How a held control repeats in name entry: it acts at once, again after
// the first delay, then once every step (about eight a second).
constexpr Uint32 kRepeatDelayMs = 350;
constexpr Uint32 kRepeatStepMs = 125;
