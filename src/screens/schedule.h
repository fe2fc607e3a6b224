// The round schedules of both variants and the box-picking screen.
#pragma once

#include <cstdint>

void runUsGame();
void runUkGame();
uint8_t pickBox(const char* prompt, const char* secondLine, int promptNumber);
// A debugging aid: what every box holds, on key a in the box-picking
// screen, only when the program was started with --show-values
// (showValuesAllowed).
void showValueList();
extern bool showValuesAllowed;
