// The two high-score tables (US and UK) and their files.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/variant.h"  // the variants and their score files

struct ScoreEntry {
  char name[16];
  double winnings;
  double highestOffer;
  double boxValue;
  uint8_t dealt;
};

struct ScoreTable {
  ScoreEntry rows[10];  // highest winnings first
};

extern ScoreTable scoresUS;
extern ScoreTable scoresUK;

// The table of a country setting's variant; nullptr for a setting that names
// no variant.
ScoreTable* scoreTableFor(uint8_t country);

constexpr int kScoreEntrySize = 48;
constexpr int kScoreFileSize = 480;

ScoreTable defaultScoreTable();
// Reads both files; a file that is there but cannot be read is said on
// stderr and its table starts as the default one.
void loadScores();
// The entry rule: a row enters when it won at least as much as the last
// row, which it replaces, and the table is sorted. False when it does not.
bool enterScore(ScoreTable& table, const ScoreEntry& row);
// Saves a new row of a variant's table. Two copies of the game may share the
// data directory, so under its lock the file is read again, the row entered
// into the table as it is on disk now, and that one file written; the table
// in memory becomes that table. False when the file could not be written
// (said on stderr; the row is kept in memory for this run).
bool saveNewScore(uint8_t country, const ScoreEntry& row);
// Writes both tables as they are in memory, under the lock (the reset).
bool saveScores();
int compareByWinnings(const ScoreEntry& a, const ScoreEntry& b);
// Stable sort, highest winnings first.
void sortScoreTable(ScoreTable& table);
// File bytes <-> table (the reader repairs bad rows and re-sorts).
void scoreTableToBytes(const ScoreTable& table, uint8_t out[kScoreFileSize]);
ScoreTable scoreTableFromBytes(const uint8_t* bytes, std::size_t length);

// Money texts of the table and the summary: below one unit with two decimals
// ("0.50"), otherwise whole units with commas ("250,000").
void formatScoreAmount(char* out, std::size_t size, double amount);
// Always whole units with commas; below one unit "0".
void formatWholeAmount(char* out, std::size_t size, double amount);
// A row's name as it is shown: up to its first zero byte, at most 16
// characters, with anything unprintable shown as a space.
void scoreNameText(const ScoreEntry& row, char out[17]);
