// The end-of-game summary and the high-score name entry.
#pragma once

void runGameSummary();
