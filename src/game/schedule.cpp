// Stand-in until this module lands.
#include "game/schedule.h"

void runUsGame() {}
void runUkGame() {}
uint8_t pickBox(const char*, const char*, int) { return 1; }
void showValueList() {}
