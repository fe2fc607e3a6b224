// The end-of-game summary and the high-score name entry.
#pragma once

#include "screens/input.h"  // the held state of name entry

void runGameSummary();
