#include "store/scores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "rules/money.h"
#include "rules/variant.h"
#include "store/atomic_file.h"
#include "store/locations.h"
#include "store/settings.h"

ScoreTable scoresUS;
ScoreTable scoresUK;

namespace {

// Row layout on disk: name, 4 reserved bytes, three amounts, the dealt flag
// and 3 reserved bytes.
constexpr int kNameOffset = 0;
constexpr int kWinningsOffset = 20;
constexpr int kHighestOfferOffset = 28;
constexpr int kBoxValueOffset = 36;
constexpr int kDealtOffset = 44;

// No prize in either game is worth more than this, so no amount in a table
// can be larger.
constexpr double kLargestPrize = 1000000.0;

const char kDefaultName[] = "VANTORELL";

// Amounts are stored as two little-endian 32-bit words, the word with the
// sign and exponent first, whatever the byte order of the machine.
void putDouble(uint8_t* out, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const uint32_t high = static_cast<uint32_t>(bits >> 32);
  const uint32_t low = static_cast<uint32_t>(bits);
  for (int i = 0; i < 4; ++i) {
    out[i] = static_cast<uint8_t>(high >> (8 * i));
    out[4 + i] = static_cast<uint8_t>(low >> (8 * i));
  }
}

double getDouble(const uint8_t* in) {
  uint32_t high = 0;
  uint32_t low = 0;
  for (int i = 0; i < 4; ++i) {
    high |= static_cast<uint32_t>(in[i]) << (8 * i);
    low |= static_cast<uint32_t>(in[4 + i]) << (8 * i);
  }
  const uint64_t bits = (static_cast<uint64_t>(high) << 32) | low;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Copies a name up to its first zero byte (at most 16 characters) and fills
// the rest of the field with zeros.
void copyName(char* to, const char* from) {
  int length = 0;
  while (length < 16 && from[length] != '\0') ++length;
  std::memcpy(to, from, length);
  std::memset(to + length, 0, 16 - length);
}

bool plausibleAmount(double amount) {
  return std::isfinite(amount) && amount >= 0.0 && amount <= kLargestPrize;
}

ScoreEntry defaultRow() {
  ScoreEntry row{};
  copyName(row.name, kDefaultName);
  return row;
}

}  // namespace

ScoreTable* scoreTableFor(uint8_t country) {
  if (country == US) return &scoresUS;
  if (country == UK) return &scoresUK;
  return nullptr;
}

ScoreTable defaultScoreTable() {
  ScoreTable table;
  for (ScoreEntry& row : table.rows) row = defaultRow();
  return table;
}

int compareByWinnings(const ScoreEntry& a, const ScoreEntry& b) {
  if (a.winnings > b.winnings) return -1;
  if (a.winnings < b.winnings) return 1;
  return 0;
}

void sortScoreTable(ScoreTable& table) {
  // Stable, so a new row lands below older rows with the same winnings.
  std::stable_sort(
      std::begin(table.rows), std::end(table.rows),
      [](const ScoreEntry& a, const ScoreEntry& b) { return compareByWinnings(a, b) < 0; });
}

void scoreTableToBytes(const ScoreTable& table, uint8_t out[kScoreFileSize]) {
  std::memset(out, 0, kScoreFileSize);
  for (int i = 0; i < 10; ++i) {
    const ScoreEntry& row = table.rows[i];
    uint8_t* at = out + i * kScoreEntrySize;
    copyName(reinterpret_cast<char*>(at + kNameOffset), row.name);
    putDouble(at + kWinningsOffset, row.winnings);
    putDouble(at + kHighestOfferOffset, row.highestOffer);
    putDouble(at + kBoxValueOffset, row.boxValue);
    at[kDealtOffset] = row.dealt;
  }
}

ScoreTable scoreTableFromBytes(const uint8_t* bytes, std::size_t length) {
  ScoreTable table = defaultScoreTable();
  int kept = 0;
  for (int i = 0; i < 10; ++i) {
    const std::size_t start = static_cast<std::size_t>(i) * kScoreEntrySize;
    // A row cut short by the end of the file cannot be trusted.
    if (!bytes || length < start + kScoreEntrySize) break;
    const uint8_t* at = bytes + start;
    ScoreEntry row{};
    copyName(row.name, reinterpret_cast<const char*>(at + kNameOffset));
    row.winnings = getDouble(at + kWinningsOffset);
    row.highestOffer = getDouble(at + kHighestOfferOffset);
    row.boxValue = getDouble(at + kBoxValueOffset);
    row.dealt = at[kDealtOffset];
    // Amounts no game can produce (damage, or a hand-edited file) would make
    // the order undefined and the texts endless: such a row is dropped.
    if (plausibleAmount(row.winnings) && plausibleAmount(row.highestOffer) &&
        plausibleAmount(row.boxValue)) {
      table.rows[kept++] = row;
    }
  }
  // Default rows take the places of the dropped ones, below every kept row
  // with the same winnings. A table out of order is put in order too: the
  // entry rule compares a new score with the last row only.
  sortScoreTable(table);
  return table;
}

namespace {

struct ScoreFile {
  std::string path;  // in the save directory
  ScoreTable* table;
};

ScoreFile scoreFileOf(uint8_t country) {
  const uint8_t known = country == UK ? UK : US;
  return {store::saveFile(variantFor(known).scoresFile), scoreTableFor(known)};
}

// The table in a score file; false (with why) when the file is not there or
// cannot be read.
bool readScoreFile(const std::string& path, ScoreTable& table, platform::FileProblem& problem) {
  std::vector<uint8_t> bytes;
  if (!platform::readFileStart(path, kScoreFileSize, bytes, problem)) return false;
  table = scoreTableFromBytes(bytes.data(), bytes.size());
  return true;
}

bool writeScoreFile(const ScoreFile& file, const ScoreTable& table) {
  uint8_t bytes[kScoreFileSize];
  scoreTableToBytes(table, bytes);
  return writeFileAtomically(file.path.c_str(), bytes, sizeof bytes);
}

}  // namespace

void loadScores() {
  for (uint8_t country : {US, UK}) {
    const ScoreFile file = scoreFileOf(country);
    platform::FileProblem problem;
    if (!readScoreFile(file.path, *file.table, problem)) {
      // A file that is there but cannot be read is said: the next save
      // replaces it.
      if (!problem.missing) {
        std::fprintf(stderr, "bankora: cannot read %s (%s); that table starts empty\n", file.path.c_str(),
                     problem.text.c_str());
      }
      *file.table = defaultScoreTable();
    }
  }
}

bool enterScore(ScoreTable& table, const ScoreEntry& row) {
  // Equalling the tenth row is enough; the new row then goes below it.
  if (!(row.winnings >= table.rows[9].winnings)) return false;
  table.rows[9] = row;
  sortScoreTable(table);
  return true;
}

bool saveNewScore(uint8_t country, const ScoreEntry& row) {
  const ScoreFile file = scoreFileOf(country);
  const DirectoryLock lock(store::locations().saves.c_str());
  // Another copy of the game may have saved rows since this one read the
  // file: the row joins the table as it is on disk now. Without a readable
  // file, the table this copy knows.
  ScoreTable table;
  platform::FileProblem problem;
  if (lock.busy() || !readScoreFile(file.path, table, problem)) table = *file.table;
  enterScore(table, row);
  *file.table = table;
  if (lock.busy()) {
    warnNotSaved(file.path.c_str());
    return false;
  }
  return writeScoreFile(file, table);
}

bool saveScores() {
  const DirectoryLock lock(store::locations().saves.c_str());
  bool saved = true;
  for (uint8_t country : {US, UK}) {
    const ScoreFile file = scoreFileOf(country);
    if (lock.busy()) {
      warnNotSaved(file.path.c_str());
      saved = false;
    } else {
      saved = writeScoreFile(file, *file.table) && saved;
    }
  }
  return saved;
}

void formatWholeAmount(char* out, std::size_t size, double amount) {
  // The fraction is dropped, so anything below one unit is 0.
  const double whole = amount >= 0.0 && amount <= 4294967295.0 ? amount : 0.0;
  std::snprintf(out, size, "%s", formatThousands(static_cast<uint32_t>(whole)));
}

void formatScoreAmount(char* out, std::size_t size, double amount) {
  if (amount < 1.0) {
    std::snprintf(out, size, "%.2f", amount);  // pennies and cents: 0.50
  } else {
    formatWholeAmount(out, size, amount);
  }
}

void scoreNameText(const ScoreEntry& row, char out[17]) {
  int length = 0;
  while (length < 16 && row.name[length] != '\0') {
    const unsigned char c = static_cast<unsigned char>(row.name[length]);
    // Letters, digits and spaces come from name entry; anything else came
    // from elsewhere and is shown only if the font can print it.
    const bool printable = (c >= 0x20 && c <= 0x7E) || c >= 0xA0;
    out[length] = printable ? static_cast<char>(c) : ' ';
    ++length;
  }
  out[length] = '\0';
}
