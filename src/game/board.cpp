// Stand-in until this module lands.
#include "game/board.h"

void drawBoard(const char*, const char*, int, int) {}
