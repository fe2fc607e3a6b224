// The score-table reader takes whatever bytes are in a score file. Any input
// must give ten rows in order with amounts a game can produce, names and
// money texts that fit their buffers, and a table that reads back from its
// own file unchanged.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "store/scores.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

bool plausible(double amount) { return std::isfinite(amount) && amount >= 0 && amount <= 1e6; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScoreTable table = scoreTableFromBytes(data, size);
  for (int i = 0; i < 10; ++i) {
    const ScoreEntry& row = table.rows[i];
    check(plausible(row.winnings) && plausible(row.highestOffer) && plausible(row.boxValue));
    if (i > 0) check(table.rows[i - 1].winnings >= row.winnings);

    char name[17];
    scoreNameText(row, name);
    check(std::strlen(name) <= 16);
    char amount[24];
    // The table's money texts must fit the screen's buffers whole.
    formatScoreAmount(amount, sizeof amount, row.winnings);
    check(std::strlen(amount) < sizeof amount - 1);
    formatWholeAmount(amount, sizeof amount, row.highestOffer);
    check(std::strlen(amount) < sizeof amount - 1);
  }

  uint8_t file[kScoreFileSize];
  scoreTableToBytes(table, file);
  const ScoreTable again = scoreTableFromBytes(file, sizeof file);
  uint8_t fileAgain[kScoreFileSize];
  scoreTableToBytes(again, fileAgain);
  check(std::memcmp(file, fileAgain, sizeof file) == 0);
  return 0;
}
