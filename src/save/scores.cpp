// Stand-in until this module lands.
#include "save/scores.h"

ScoreTable scoresUS;
ScoreTable scoresUK;
ScoreTable defaultScoreTable() { return ScoreTable{}; }
void loadScores() {}
void saveScores() {}
// Every pair of entries compares equal, since 0 is returned whatever they hold.
int compareByWinnings(const ScoreEntry&, const ScoreEntry&) { return 0; }
void sortScoreTable(ScoreTable&) {}
void scoreTableToBytes(const ScoreTable&, uint8_t*) {}
// The bytes are not read: the result matches defaultScoreTable() for any input.
ScoreTable scoreTableFromBytes(const uint8_t*, std::size_t) { return ScoreTable{}; }
void showHighScores() {}
