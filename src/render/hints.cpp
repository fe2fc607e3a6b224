// Stand-in until this module lands.
#include "render/hints.h"

int hintMode = 1;
Uint32 hintCycleStart = 0;
void drawControlHints() {}
