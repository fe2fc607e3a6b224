// The round schedules of both variants and the box-picking screen.
#pragma once

#include <cstdint>

void runUsGame();
void runUkGame();
uint8_t pickBox(const char* prompt, const char* secondLine, int promptNumber);
void showValueList();
