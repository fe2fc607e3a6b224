// Saved files that are damaged, unreadable or cannot be written: the game
// starts with what can be repaired (field by field, row by row) or with the
// defaults, and plays on when it cannot save, saying so at each save.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "script_pieces.h"
#include "store/scores.h"
#include "store/settings.h"
#include "support/fs_faults.h"
#include "support/run_game.h"

namespace {

// Seeded generator, so every run yields the same bytes; each byte is the low 8 bits of one 32-bit
// draw.
std::vector<uint8_t> randomBytes(size_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
  return bytes;
}

// Shorter sizes truncate the copy and longer ones pad it with 0xEE, so the long cases keep the
// intact record followed by filler bytes.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size, 0xEE);
  return bytes;
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  // The search restarts one character after each hit, so overlapping hits count: "aa" in "aaa"
  // gives 2.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The first `volume` line: the level the game started with.
std::string startVolume(const GameRun& run) {
  // Gives an empty string when no such line exists, so a comparison against any real volume line
  // then fails.
  const std::vector<std::string> lines = run.matching("volume ");
  return lines.empty() ? "" : lines.front();
}

// Makes bankora/FILE a directory: a file that opens but cannot be read, and
// cannot be replaced.
std::function<void(const std::string&)> directoryInPlaceOf(const std::string& file) {
  return [file](const std::string& workDir) {
    const std::string path = workDir + "/bankora/" + file;
    // The file placed by the setup is removed first, since mkdir fails on a path that already
    // exists; a failed ASSERT here leaves only the lambda, not the test.
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  };
}

struct BadFile {
  const char* what;
  std::vector<uint8_t> bytes;
};

std::vector<BadFile> badSettingsFiles() {
  Settings uk = testSettings();
  uk.country = UK;
  uk.volume = 4;
  uk.gender = 3;
  const std::vector<uint8_t> good = settingsFileBytes(uk);
  // A valid record with three fields pushed out of range and the rest untouched, so the repair has
  // to work field by field.
  std::vector<uint8_t> outOfRange = good;
  outOfRange[8] = 7;     // music
  outOfRange[11] = 0;    // country
  outOfRange[13] = 200;  // volume
  return {
      {"empty", {}},
      {"cut inside the record", cut(good, 12)},
      {"cut after the record", cut(good, 100)},
      {"one byte too long", cut(good, kSettingsFileSize + 1)},
      {"64 KiB long", cut(good, 65536)},
      {"fields out of range", outOfRange},
      {"random bytes", randomBytes(kSettingsFileSize, 1)},
      {"more random bytes", randomBytes(kSettingsFileSize, 2)},
      {"random and long", randomBytes(5000, 3)},
  };
}

TEST(DamagedSettings, TheGameStartsWithTheRepairedRecordAndSavesIt) {
  for (const BadFile& bad : badSettingsFiles()) {
    SCOPED_TRACE(bad.what);
    // The expectation comes from parsing the same bad bytes, so the test checks that the game
    // starts with and rewrites whatever that parse yields, not fixed values.
    const Settings expected = settingsFromBytes(bad.bytes.data(), bad.bytes.size());
    RunSetup setup;
    setup.settingsBytes = bad.bytes;
    // Long enough for the intro, should the file ask for it.
    const GameRun run = runGame(std::string("press X\nwait 12000\n") + kSaveSettings, setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(startVolume(run), volumeLine(expected.volume));
    EXPECT_FALSE(
        run.matching(expected.country == UK ? "image menubox_UK.png" : "image menubox_US.png")
            .empty());
    // After the one save in the script, the file must hold the repaired record in its normal
    // encoding, whatever length or garbage it had before.
    EXPECT_EQ(run.fileBytes("bankora/settings.dat"), settingsFileBytes(expected));
  }
}

TEST(DamagedSettings, AFileThatCannotBeReadGivesTheDefaults) {
  RunSetup setup;
  setup.prepare = directoryInPlaceOf("settings.dat");
  const GameRun run = runGame(std::string("press X\nwait 12000\n") + kSaveSettings, setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(startVolume(run), volumeLine(defaultSettings().volume));
  EXPECT_FALSE(run.matching("text 20 110 105 255 255 255 \"No Tricks!\"").empty())
      << "the intro plays, as it does by default";
  // The script saves once, so exactly one message is expected; more would mean a repeated or
  // looping save attempt.
  EXPECT_EQ(countOf(run.stderrText, "bankora: cannot save bankora/settings.dat"), 1)
      << run.stderrText;
}

std::vector<BadFile> badScoreFiles() {
  const std::vector<uint8_t> good = scoreFileBytes(tableTopped("KEEPER", 250000));
  // The table is built with a zero amount, and then eight bytes at offset 20 are overwritten with
  // the pattern below, so only that amount is bad.
  std::vector<uint8_t> impossible = scoreFileBytes(tableTopped("NAN", 0));
  const uint8_t nan[8] = {0x00, 0x00, 0xF8, 0x7F, 0, 0, 0, 0};  // high word first
  std::copy(nan, nan + 8, impossible.begin() + 20);
  std::vector<uint8_t> unsorted = good;
  // Swaps the first row with the sixth, so every row is valid on its own but the table is out of
  // order.
  std::swap_ranges(unsorted.begin(), unsorted.begin() + kScoreEntrySize,
                   unsorted.begin() + 5 * kScoreEntrySize);
  return {
      {"empty", {}},
      {"cut inside the first row", cut(good, 47)},
      {"cut inside the third row", cut(good, 100)},
      {"one byte short", cut(good, kScoreFileSize - 1)},
      {"one byte too long", cut(good, kScoreFileSize + 1)},
      {"ten thousand bytes", cut(good, 10000)},
      {"an amount that is not a number", impossible},
      {"rows out of order", unsorted},
      {"random bytes", randomBytes(kScoreFileSize, 4)},
      {"random and long", randomBytes(3000, 5)},
  };
}

TEST(DamagedScores, TheGameShowsTheRepairedTable) {
  for (const BadFile& bad : badScoreFiles()) {
    SCOPED_TRACE(bad.what);
    RunSetup setup;
    setup.settings = testSettings();
    setup.scoresUSBytes = bad.bytes;
    const GameRun run = runGame(std::string(kToMainMenu) + kShowScores, setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // As with the settings, the expected names come from parsing the same bytes, so this compares
    // what the game shows with that parse.
    EXPECT_EQ(shownScoreNames(run),
              namesOf(scoreTableFromBytes(bad.bytes.data(), bad.bytes.size())));
  }
}

TEST(DamagedScores, AFileThatCannotBeReadGivesTheDefaultTable) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.prepare = directoryInPlaceOf("scoresUS.dat");
  const GameRun run = runGame(std::string(kToMainMenu) + kShowScores, setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(shownScoreNames(run), namesOf(defaultScoreTable()));
}

TEST(DamagedSaves, FilesWithoutReadPermissionGiveTheDefaults) {
  // Root reads files whatever their permission bits are, so chmod 0 would not make them
  // unreadable.
  if (geteuid() == 0) {
    GTEST_SKIP() << "running as root, whom file permissions do not stop from reading; the "
                    "directory-in-place cases cover files that cannot be read";
  }
  RunSetup setup;
  Settings quiet = testSettings();
  quiet.volume = 3;
  setup.settings = quiet;
  setup.scoresUSBytes = scoreFileBytes(tableTopped("HIDDEN", 1000));
  // Runs in the work directory after the saved files are written, taking away every permission bit
  // from both files.
  setup.prepare = [](const std::string& workDir) {
    chmod((workDir + "/bankora/settings.dat").c_str(), 0);
    chmod((workDir + "/bankora/scoresUS.dat").c_str(), 0);
  };
  const GameRun run = runGame(std::string("press X\nwait 12000\n") + kShowScores, setup);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(startVolume(run), volumeLine(defaultSettings().volume));
  EXPECT_EQ(shownScoreNames(run), namesOf(defaultScoreTable()));
}

TEST(DamagedSaves, AReadOnlyDataDirectoryIsToldAtEachSaveAndTheGamePlaysOn) {
  Settings quiet = testSettings();
  quiet.volume = 6;
  const std::vector<uint8_t> settingsBefore = settingsFileBytes(quiet);
  const std::vector<uint8_t> scoresBefore = scoreFileBytes(tableTopped("KEEPER", 1000));
  RunSetup setup;
  setup.settingsBytes = settingsBefore;
  setup.scoresUSBytes = scoresBefore;
  // Declared outside the lambda so that it outlives the prepare step; it is filled in only when
  // runGame calls prepare.
  std::unique_ptr<ReadOnlyDir> readOnly;
  setup.prepare = [&readOnly](const std::string& workDir) {
    readOnly = std::make_unique<ReadOnlyDir>(workDir + "/bankora");
  };
  // Settings saved twice, both tables reset (and saved), the table shown.
  const GameRun run = runGame(
      std::string(kToMainMenu) + kSaveSettings + kSaveSettings + kResetScores + kShowScores, setup);
  // Checked after the run because the directory is made read-only inside runGame; an empty how()
  // means no method worked, so the expectations below would prove nothing.
  if (readOnly->how().empty()) {
    GTEST_SKIP() << "cannot make a directory read-only here (no bind mount, no immutable "
                    "flag, and running as root)";
  }
  SCOPED_TRACE("made read-only with " + readOnly->how());
  EXPECT_EQ(run.status, 0);
  // Three saves of the settings, two of the tables: each said on stderr
  // and on screen.
  EXPECT_EQ(countOf(run.stderrText, "cannot save"), 5) << run.stderrText;
  EXPECT_EQ(countOf(run.stderrText, "bankora: cannot save bankora/settings.dat"), 3);
  // A trace line starting "save " would mean that some save succeeded.
  EXPECT_TRUE(run.matching("save ").empty());
  EXPECT_FALSE(run.matching(noticeLine("The settings could not be saved.")).empty());
  EXPECT_FALSE(run.matching(noticeLine("The high scores could not be saved.")).empty());
  // The names shown come from the table held in memory after the reset, not from the file that
  // could not be written.
  EXPECT_EQ(shownScoreNames(run), namesOf(defaultScoreTable()))
      << "the reset holds in the game although it could not be saved";
  // The read-only directory must leave both files byte for byte as they were placed.
  EXPECT_EQ(run.fileBytes("bankora/settings.dat"), settingsBefore);
  EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), scoresBefore);
}

}  // namespace
