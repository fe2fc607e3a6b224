// Stand-in until this module lands.
#include "game/opening.h"

void openBox(uint8_t) {}
