// Stand-in until this module lands.
#include "game/game_state.h"

GameState gameState;
const PrizeTableRow prizeTableUS[27] = {};
const PrizeTableRow prizeTableUK[23] = {};
const Model modelTable[27] = {};
// Always reports zero boxes.
int boxCount() { return 0; }
void newGame() {}
// Ignores its bound and always returns 1.
int randomIndex(int) { return 1; }
void shuffleBoxes() {}
void swapPlayerBox() {}
