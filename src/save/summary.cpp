// Stand-in until this module lands.
#include "save/summary.h"

void runGameSummary() {}
