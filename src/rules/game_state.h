// The state of one game, the two prize tables, the models, and the rules
// that set a game up.
#pragma once

#include <cstdint>

// The most boxes any variant deals; the game's arrays are sized by it.
constexpr int kMaxBoxes = 26;

struct Prize {
  double value;    // the table value of this row of the value board
  uint8_t inPlay;  // 1 until the value has been revealed in an opened box
};

struct Box {
  double value;     // the money hidden in the box
  int32_t prize;    // its prize-table index (1..boxCount)
  uint8_t onBoard;  // 1 while closed and standing in the grid
};

struct GameState {
  Box boxes[kMaxBoxes + 1];     // by box number; [0] unused
  Prize prizes[kMaxBoxes + 1];  // by prize-table index; [0] unused
  uint8_t playerBox;
  uint8_t dealt;
  double winnings;
  uint8_t finalStage;
  double offers[10];  // by round; survive from the previous game until replayed
  char modelLine[40];
};

extern GameState gameState;

struct PrizeTableRow {
  double value;
  const char* label;  // Latin-1; the UK labels carry "\xA3"
};
// Indexed from 1; [0] unused.
extern const PrizeTableRow prizeTableUS[27];
extern const PrizeTableRow prizeTableUK[23];

struct Model {
  const char* file;         // portrait under bankora/gfx/
  const char* displayName;  // at most 8 letters
};
// The 27 models in the alphabetical order of their portraits; box k is held
// by entry k (index k - 1 here).
extern const Model modelTable[27];

struct Variant;

// Deals a new game of `variant` with the house's dice seeded by `seed`: every
// value in play, in a box on the board, shuffled; nothing picked or dealt.
void newGame(const Variant& variant, unsigned seed);
// r = rand() mod n; 0 gives 1 and anything from 26 up gives 26.
int randomIndex(int n);
// The house's exchanges over boxes 1..count.
void shuffleBoxes(int count);
// The player's box becomes the first of boxes 1..count still on the board.
void swapPlayerBox(int count);
