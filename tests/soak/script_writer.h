// Writes the input script of a soak run: N complete games after one another
// in one run of the program, with seeded random input. The writer keeps a
// model of where the game is (screen, cursors, boxes still standing, the
// variant, whether a game surely makes the high-score table), so every press
// lands on the screen it was meant for and the run plays exactly N games.
#pragma once

#include <cstdint>
#include <string>

struct SoakStats {
  int games = 0;
  int usGames = 0, ukGames = 0;
  int quits = 0;          // games left before their end (Escape or the pause menu)
  int devus = 0;          // offers taken
  int switches = 0;       // switches chosen, should the banker offer one
  int nameEntries = 0;    // games ended with a name typed into the table
  int openSummaries = 0;  // summaries of a game that may or may not make the table
  int pauses = 0;
  int optionVisits = 0;
  int countryChanges = 0;
  int scoreResets = 0;
  int settingsResets = 0;
  int valueLists = 0;
  int bursts = 0;  // many presses in one frame
  long steps = 0;  // script lines
};

struct SoakStart {
  bool skipIntro = true;  // as in the settings file the run starts with
  uint8_t country = 1;    // 1 US, 2 UK
  // The table of `country` starts with ten rows of earlier games, so its
  // games may or may not make it; the other table starts empty.
  bool countryTableFull = false;
};

// The whole script; `stats` counts what it makes the game do.
std::string writeSoakScript(int games, uint32_t seed, const SoakStart& start, SoakStats& stats);

// The kinds of play of `stats` that the plan has none of ("" when it has
// every kind): a run long enough to go every way should have each.
std::string pathsMissed(const SoakStats& stats);
