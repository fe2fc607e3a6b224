/*
 * Exercises the high-score store: its byte layout, reading short, damaged or random bytes into a
 * sorted table of possible amounts, how names and amounts are shown, and loading and saving the US
 * and UK files. Each row takes 48 bytes: a 16-byte name, four reserved bytes, three doubles stored
 * high 32-bit word first, a dealt byte and three zero bytes. Tables are built with row, turned
 * into bytes with toBytes, and damaged with putHighWordFirst. The file tests run in a scratch
 * directory and share the global scoresUS and scoresUK tables that loadScores and saveScores read
 * and write.
 */
#include "store/scores.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "support/work_dir.h"

namespace {

ScoreEntry row(const char* name, double winnings, double offer = 0, double box = 0,
               uint8_t dealt = 0) {
  ScoreEntry entry{};
  // A sixteen-letter name fills the field with no terminating zero; the value-initialised entry
  // zeroes everything else.
  std::strncpy(entry.name, name, sizeof entry.name);
  entry.winnings = winnings;
  entry.highestOffer = offer;
  entry.boxValue = box;
  entry.dealt = dealt;
  return entry;
}

std::vector<uint8_t> toBytes(const ScoreTable& table) {
  std::vector<uint8_t> bytes(kScoreFileSize);
  scoreTableToBytes(table, bytes.data());
  return bytes;
}

std::string nameOf(const ScoreEntry& entry) {
  // Sixteen name bytes plus the terminator.
  char text[17];
  scoreNameText(entry, text);
  return text;
}

// A table in order, best first, with distinct names and amounts.
ScoreTable sampleTable() {
  ScoreTable table = defaultScoreTable();
  // Descending with two equal 0.01 rows; row i gets offer 100*i, box 0.01*i and dealt i % 2, so
  // odd rows are dealt.
  const double amounts[] = {1000000, 250000, 75000, 1000, 500, 1, 0.5, 0.01, 0.01, 0};
  for (int i = 0; i < 10; ++i) {
    table.rows[i] =
        row(("PLAYER" + std::to_string(i)).c_str(), amounts[i], 100.0 * i, 0.01 * i, i % 2);
  }
  return table;
}

void putHighWordFirst(uint8_t* at, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, 8);
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<uint8_t>(bits >> (32 + 8 * i));
    at[4 + i] = static_cast<uint8_t>(bits >> (8 * i));
  }
}

}  // namespace

TEST(ScoreFile, RowLayoutWithHighWordFirst) {
  ScoreTable table = defaultScoreTable();
  table.rows[0] = row("ABCDEFGHIJKLMNOP", 1.0, 2.0, 0.5, 1);
  const std::vector<uint8_t> bytes = toBytes(table);

  // A sixteen-letter name fills its field and is ended by the reserved bytes.
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 16, bytes.begin() + 20),
            std::vector<uint8_t>(4, 0));
  const std::vector<uint8_t> one = {0x00, 0x00, 0xF0, 0x3F, 0x00, 0x00, 0x00, 0x00};
  const std::vector<uint8_t> two = {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00};
  const std::vector<uint8_t> half = {0x00, 0x00, 0xE0, 0x3F, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.begin() + 28), one);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 36), two);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 36, bytes.begin() + 44), half);
  // The dealt flag is byte 44; bytes 45 to 47 pad the row to 48.
  EXPECT_EQ(bytes[44], 1);
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 45, bytes.begin() + 48),
            std::vector<uint8_t>(3, 0));

  // The default name is followed by zeros to the end of its field.
  const uint8_t* second = bytes.data() + 48;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(second)), "VANTORELL");
  for (int i = 9; i < 20; ++i) EXPECT_EQ(second[i], 0) << i;

  // 0.01 has a low word of its own, which follows the high word.
  uint8_t cent[8];
  putHighWordFirst(cent, 0.01);
  // Row 1 starts at byte 48 and its winnings at offset 20 within it.
  table.rows[1] = row("X", 0.01);
  EXPECT_EQ(std::memcmp(toBytes(table).data() + 48 + 20, cent, 8), 0);
}

// Beyond each field, the rewritten bytes must equal the originals, reserved and padding bytes
// included.
TEST(ScoreFile, RoundTripKeepsEveryField) {
  const ScoreTable table = sampleTable();
  const std::vector<uint8_t> bytes = toBytes(table);
  const ScoreTable back = scoreTableFromBytes(bytes.data(), bytes.size());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(nameOf(back.rows[i]), nameOf(table.rows[i])) << i;
    EXPECT_EQ(back.rows[i].winnings, table.rows[i].winnings) << i;
    EXPECT_EQ(back.rows[i].highestOffer, table.rows[i].highestOffer) << i;
    EXPECT_EQ(back.rows[i].boxValue, table.rows[i].boxValue) << i;
    EXPECT_EQ(back.rows[i].dealt, table.rows[i].dealt) << i;
  }
  EXPECT_EQ(toBytes(back), bytes);
}

TEST(ScoreFile, NameStopsAtZeroAndAfterSixteen) {
  std::vector<uint8_t> bytes = toBytes(defaultScoreTable());
  std::memcpy(bytes.data(), "AB\0JUNK", 7);
  // Row 1: sixteen letters and the reserved bytes not zero.
  std::memset(bytes.data() + 48, 'Q', 20);
  const ScoreTable table = scoreTableFromBytes(bytes.data(), bytes.size());
  EXPECT_EQ(nameOf(table.rows[0]), "AB");
  EXPECT_EQ(nameOf(table.rows[1]), "QQQQQQQQQQQQQQQQ");
  // Written back, the junk after the zero is gone.
  const std::vector<uint8_t> again = toBytes(table);
  EXPECT_EQ(std::vector<uint8_t>(again.begin() + 2, again.begin() + 16),
            std::vector<uint8_t>(14, 0));
}

TEST(ScoreFile, NamesShowUnprintableBytesAsSpaces) {
  ScoreEntry entry = row("", 0);
  // The unlisted bytes of raw are zero, so the name ends after Z; 0x01 and 0x7F are ASCII controls
  // and 0x9B lies in Latin-1's control range, each shown as a space, while 0xA3 stays.
  const char raw[16] = {'A', '\x01', 'b', '-', '\x7F', '\xA3', '\x9B', 'Z'};
  std::memcpy(entry.name, raw, sizeof raw);
  // Printable characters outside the name-entry letters stay as they are.
  EXPECT_EQ(nameOf(entry), "A b- \xA3 Z");
}

TEST(ScoreFile, ShortFileKeepsWholeRowsAndDefaultsTheRest) {
  const std::vector<uint8_t> full = toBytes(sampleTable());
  struct Case {
    std::size_t length;
    int keptRows;
  };
  // Only whole 48-byte rows are kept: 47 bytes give none, 48 one, 100 two and 479 nine; the others
  // are default rows with 0 winnings.
  for (const Case c : {Case{0, 0}, Case{47, 0}, Case{48, 1}, Case{100, 2}, Case{479, 9}}) {
    const ScoreTable table = scoreTableFromBytes(full.data(), c.length);
    for (int i = 0; i < 10; ++i) {
      const bool kept = i < c.keptRows;
      EXPECT_EQ(nameOf(table.rows[i]), kept ? "PLAYER" + std::to_string(i) : "VANTORELL")
          << c.length << " row " << i;
      if (!kept) EXPECT_EQ(table.rows[i].winnings, 0) << c.length << " row " << i;
    }
  }
  EXPECT_EQ(nameOf(scoreTableFromBytes(nullptr, 0).rows[0]), "VANTORELL");
}

TEST(ScoreFile, ImpossibleAmountsBecomeDefaultRowsAndTheTableIsSorted) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    int field;  // byte offset of the amount in the row
    double value;
  };
  // Offsets 20, 28 and 36 hit winnings, highest offer and box value; 1000000.01 is just over the
  // largest allowed amount and 1e300 is finite but far over it.
  const Case cases[] = {{20, nan}, {20, -inf}, {20, -0.01}, {20, 1000000.01}, {20, 1e300},
                        {28, nan}, {28, -5},   {28, 2e6},   {36, inf},        {36, -1}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = toBytes(sampleTable());
    // Damage the second row.
    putHighWordFirst(bytes.data() + 48 + c.field, c.value);
    const ScoreTable table = scoreTableFromBytes(bytes.data(), bytes.size());
    // The damaged PLAYER1 row drops out, the rest move up and a default row ends the table, below
    // PLAYER9 though both hold 0.
    const std::vector<std::string> expected = {"PLAYER0", "PLAYER2",  "PLAYER3", "PLAYER4",
                                               "PLAYER5", "PLAYER6",  "PLAYER7", "PLAYER8",
                                               "PLAYER9", "VANTORELL"};
    for (int i = 0; i < 10; ++i) {
      EXPECT_EQ(nameOf(table.rows[i]), expected[i]) << c.field << " " << c.value << " row " << i;
    }
  }
  // The largest prize itself is fine.
  std::vector<uint8_t> bytes = toBytes(sampleTable());
  // 1000000 itself passes, so the upper bound is inclusive.
  EXPECT_EQ(scoreTableFromBytes(bytes.data(), bytes.size()).rows[0].winnings, 1000000);
}

TEST(ScoreFile, RandomBytesGiveAnOrderedTableOfPossibleAmounts) {
  // A fixed seed keeps the 200 rounds the same from run to run.
  std::mt19937 random(2024);
  for (int round = 0; round < 200; ++round) {
    std::vector<uint8_t> bytes(kScoreFileSize);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // The length runs from 0 to the full size, so short files are fuzzed too.
    const ScoreTable table = scoreTableFromBytes(bytes.data(), random() % (bytes.size() + 1));
    for (int i = 0; i < 10; ++i) {
      for (double amount :
           {table.rows[i].winnings, table.rows[i].highestOffer, table.rows[i].boxValue}) {
        EXPECT_TRUE(std::isfinite(amount) && amount >= 0 && amount <= 1000000);
      }
      if (i > 0) EXPECT_GE(table.rows[i - 1].winnings, table.rows[i].winnings);
      char shown[17];
      scoreNameText(table.rows[i], shown);
      EXPECT_LE(std::strlen(shown), 16u);
    }
  }
}

TEST(ScoreTableOrder, ComparatorAndStableSort) {
  // -1 when the first row has more, so the order is best first.
  EXPECT_EQ(compareByWinnings(row("A", 2), row("B", 1)), -1);
  EXPECT_EQ(compareByWinnings(row("A", 1), row("B", 2)), 1);
  EXPECT_EQ(compareByWinnings(row("A", 1), row("B", 1)), 0);

  // The new row goes into the last place; among equal winnings it stays
  // below the older rows.
  ScoreTable table = defaultScoreTable();
  table.rows[0] = row("TOP", 500);
  table.rows[1] = row("OLD1", 100);
  table.rows[2] = row("OLD2", 100);
  table.rows[3] = row("OLD3", 100);
  table.rows[9] = row("NEW", 100);
  // The sort must be stable: NEW, put in row 9 with the same 100 as OLD1 to OLD3, stays below
  // them.
  sortScoreTable(table);
  const char* expected[] = {"TOP",       "OLD1",      "OLD2",      "OLD3",      "NEW",
                            "VANTORELL", "VANTORELL", "VANTORELL", "VANTORELL", "VANTORELL"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(nameOf(table.rows[i]), expected[i]) << i;
}

TEST(ScoreTexts, AmountsAsTheTableShowsThem) {
  struct Case {
    double amount;
    const char* withCents;
    const char* whole;
  };
  // formatScoreAmount shows two decimals only below 1 and otherwise truncates (456.78 gives 456);
  // formatWholeAmount drops every fraction, so 0.5 gives 0.
  const Case cases[] = {{0, "0.00", "0"},
                        {0.01, "0.01", "0"},
                        {0.5, "0.50", "0"},
                        {1, "1", "1"},
                        {456.78, "456", "456"},
                        {250000, "250,000", "250,000"},
                        {1000000, "1,000,000", "1,000,000"}};
  for (const Case& c : cases) {
    char text[24];
    formatScoreAmount(text, sizeof text, c.amount);
    EXPECT_STREQ(text, c.withCents) << c.amount;
    formatWholeAmount(text, sizeof text, c.amount);
    EXPECT_STREQ(text, c.whole) << c.amount;
  }
}

TEST(ScoreFiles, LoadWithNoneOneOrBothFiles) {
  ScopedWorkDir dir;
  loadScores();
  EXPECT_EQ(toBytes(scoresUS), toBytes(defaultScoreTable()));
  EXPECT_EQ(toBytes(scoresUK), toBytes(defaultScoreTable()));
  EXPECT_FALSE(dir.exists("bankora/scoresUS.dat"));  // loading writes nothing

  // Only the US file: its rows exactly, dealt flags included; UK defaults.
  const std::vector<uint8_t> us = toBytes(sampleTable());
  dir.write("bankora/scoresUS.dat", us);
  loadScores();
  // The same bytes are accepted as the UK file too, so the contents are not tied to a country.
  EXPECT_EQ(toBytes(scoresUS), us);
  EXPECT_EQ(scoresUS.rows[1].dealt, 1);
  EXPECT_EQ(toBytes(scoresUK), toBytes(defaultScoreTable()));
  EXPECT_FALSE(dir.exists("bankora/scoresUK.dat"));

  // Only the UK file.
  unlink("bankora/scoresUS.dat");
  dir.write("bankora/scoresUK.dat", us);
  loadScores();
  EXPECT_EQ(toBytes(scoresUS), toBytes(defaultScoreTable()));
  EXPECT_EQ(toBytes(scoresUK), us);
}

TEST(ScoreFiles, SaveWritesBothFiles) {
  ScopedWorkDir dir;
  scoresUS = sampleTable();
  scoresUK = defaultScoreTable();
  saveScores();
  EXPECT_EQ(dir.read("bankora/scoresUS.dat"), toBytes(sampleTable()));
  EXPECT_EQ(dir.read("bankora/scoresUK.dat"), toBytes(defaultScoreTable()));
}

namespace {

// Any write longer than one byte writes only its first half and reports that count; a write of one
// byte or none fails with ENOSPC.
long failHalfWay(int fd, const void* bytes, std::size_t length) {
  if (length > 1) return write(fd, bytes, length / 2);
  errno = ENOSPC;
  return -1;
}

}  // namespace

TEST(ScoreFiles, FailedSaveLeavesTheOldFiles) {
  ScopedWorkDir dir;
  const std::vector<uint8_t> old = toBytes(sampleTable());
  dir.write("bankora/scoresUS.dat", old);
  dir.write("bankora/scoresUK.dat", old);
  scoresUS = defaultScoreTable();
  scoresUK = defaultScoreTable();

  setAtomicWriteFunction(failHalfWay);
  // Keeps the message of the failed save out of the test output.
  testing::internal::CaptureStderr();
  saveScores();
  testing::internal::GetCapturedStderr();
  setAtomicWriteFunction(nullptr);

  EXPECT_EQ(dir.read("bankora/scoresUS.dat"), old);
  EXPECT_EQ(dir.read("bankora/scoresUK.dat"), old);
  // Exactly two entries: the failed save leaves no extra file in the directory.
  EXPECT_EQ(dir.list("bankora").size(), 2u);
  // The tables in memory are unchanged.
  EXPECT_EQ(toBytes(scoresUS), toBytes(defaultScoreTable()));
}

TEST(ScoreFile, RowsOutOfOrderAreSorted) {
  ScoreTable table = defaultScoreTable();
  table.rows[0] = row("LOW", 5);
  table.rows[9] = row("HIGH", 50);
  const std::vector<uint8_t> bytes = toBytes(table);
  // LOW in row 0 and HIGH in row 9 load with HIGH first and LOW second, and a default row with 0
  // winnings last.
  const ScoreTable loaded = scoreTableFromBytes(bytes.data(), bytes.size());
  EXPECT_EQ(nameOf(loaded.rows[0]), "HIGH");
  EXPECT_EQ(nameOf(loaded.rows[1]), "LOW");
  EXPECT_EQ(loaded.rows[9].winnings, 0);
}
