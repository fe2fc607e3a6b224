// Stand-in until this module lands.
#include "game/banker.h"

double computeOffer(uint8_t) { return 0; }
void bankerCall(uint8_t) {}
