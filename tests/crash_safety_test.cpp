// Saving under real faults. The program is killed outright (SIGKILL) at each
// step of a save, or finds the disk full; afterwards every saved file is
// either the old one or the new one, never anything in between, and the game
// starts with it.
//
// The kill points are exact: a small library preloaded into the program
// (support/save_faults.c) kills it at the N-th time a save reaches a step.
#include <dirent.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "script_pieces.h"
#include "store/scores.h"
#include "store/settings.h"
#include "support/fs_faults.h"
#include "support/run_game.h"

#ifndef BANKORA_SAVE_FAULTS
#error "BANKORA_SAVE_FAULTS must name the fault library"
#endif

namespace {

struct KillPoint {
  const char* step;
  bool renamed;  // whether the new file has taken the old one's place by then
};

// Every step of a save: the new file made but empty, half written, written
// but not flushed, flushed but not renamed, renamed, the directory flushed.
const KillPoint kKillPoints[] = {
    {"write", false},  {"half-write", false}, {"fsync", false},
    {"rename", false}, {"renamed", true},     {"dir-fsync", true},
};

RunSetup withFault(const std::string& fault) {
  RunSetup setup;
  setup.environment = {std::string("LD_PRELOAD=") + BANKORA_SAVE_FAULTS, "BANKORA_FAULT=" + fault};
  return setup;
}

Settings atVolume(int level) {
  Settings settings = testSettings();
  settings.volume = static_cast<uint8_t>(level);
  return settings;
}

// Files left in bankora/ whose name holds `part`.
std::vector<std::string> filesWith(const std::string& workDir, const std::string& part) {
  std::vector<std::string> found;
  if (DIR* dir = opendir((workDir + "/bankora").c_str())) {
    while (dirent* entry = readdir(dir)) {
      if (std::string(entry->d_name).find(part) != std::string::npos) {
        found.push_back(entry->d_name);
      }
    }
    closedir(dir);
  }
  return found;
}

// Each save first turns the volume down a step: save k writes level 10 - k.
std::string savesLoweringTheVolume(int saves) {
  std::string script = kToMainMenu;
  for (int i = 0; i < saves; ++i)
    script += std::string("press VolDown\nwait 100\n") + kSaveSettings;
  return script;
}

TEST(CrashSafety, KilledAtEveryStepOfASettingsSaveTheFileIsOldOrNew) {
  for (int save = 1; save <= 2; ++save) {
    for (const KillPoint& point : kKillPoints) {
      SCOPED_TRACE(std::string("killed at ") + point.step + " of save " + std::to_string(save));
      RunSetup setup = withFault(std::string(point.step) + " " + std::to_string(save));
      setup.settings = atVolume(10);
      const GameRun killed = runGame(savesLoweringTheVolume(3), setup);
      ASSERT_EQ(killed.status, -1) << "killed by the fault, not ended: " << killed.stderrText;

      const int level = point.renamed ? 10 - save : 10 - (save - 1);
      const std::vector<uint8_t> left = killed.fileBytes("bankora/settings.dat");
      EXPECT_EQ(left, settingsFileBytes(atVolume(level)));

      RunSetup again;
      again.settingsBytes = left;
      const GameRun restarted = runGame(kToMainMenu, again);
      EXPECT_EQ(restarted.status, 0);
      ASSERT_FALSE(restarted.matching("volume ").empty());
      EXPECT_EQ(restarted.matching("volume ").front(), volumeLine(level));
    }
  }
}

TEST(CrashSafety, KilledAtEveryStepOfAScoresSaveEachTableIsOldOrNew) {
  const ScoreTable oldUS = tableTopped("OLD US", 500000);
  const ScoreTable oldUK = tableTopped("OLD UK", 100000);
  const ScoreTable reset = defaultScoreTable();
  // The reset saves the US table (save 1), then the UK table (save 2).
  for (int save = 1; save <= 2; ++save) {
    for (const KillPoint& point : kKillPoints) {
      SCOPED_TRACE(std::string("killed at ") + point.step + " of save " + std::to_string(save));
      RunSetup setup = withFault(std::string(point.step) + " " + std::to_string(save));
      setup.settings = testSettings();
      setup.scoresUSBytes = scoreFileBytes(oldUS);
      setup.scoresUKBytes = scoreFileBytes(oldUK);
      const GameRun killed = runGame(std::string(kToMainMenu) + kResetScores, setup);
      ASSERT_EQ(killed.status, -1) << killed.stderrText;

      const bool usNew = save > 1 || point.renamed;
      const bool ukNew = save == 2 && point.renamed;
      const std::vector<uint8_t> us = killed.fileBytes("bankora/scoresUS.dat");
      const std::vector<uint8_t> uk = killed.fileBytes("bankora/scoresUK.dat");
      EXPECT_EQ(us, scoreFileBytes(usNew ? reset : oldUS));
      EXPECT_EQ(uk, scoreFileBytes(ukNew ? reset : oldUK));

      RunSetup again;
      again.settings = testSettings();
      again.scoresUSBytes = us;
      const GameRun restarted = runGame(std::string(kToMainMenu) + kShowScores, again);
      EXPECT_EQ(restarted.status, 0);
      EXPECT_EQ(shownScoreNames(restarted), namesOf(usNew ? reset : oldUS));
    }
  }
}

// Killed after wall-clock delays spread over a run that does little but
// save: wherever the kill lands, the file is a whole one the game wrote.
TEST(CrashSafety, KilledAtRandomMomentsOfARunThatKeepsSaving) {
  std::string script = kToMainMenu;
  for (int i = 0; i < 40; ++i) {
    script += std::string(i % 2 == 0 ? "press VolDown\n" : "press VolUp\n") + "wait 50\n";
    script += kSaveSettings;
  }
  for (int delay = 40; delay <= 1500; delay = delay * 3 / 2) {
    SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
    RunSetup setup;
    setup.settings = atVolume(10);
    setup.killAfterMs = delay;
    const GameRun killed = runGame(script, setup);
    const std::vector<uint8_t> left = killed.fileBytes("bankora/settings.dat");
    EXPECT_TRUE(left == settingsFileBytes(atVolume(10)) || left == settingsFileBytes(atVolume(9)))
        << "a whole file at level 10 or 9, not " << left.size() << " bytes";
  }
}

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The disk fills up during the first save: a short write, then no space.
void expectFullDiskKeepsTheOldFiles(const GameRun& run, const std::vector<uint8_t>& settings,
                                    const std::vector<uint8_t>& scores) {
  EXPECT_EQ(run.status, 0) << run.stderrText;
  // Every save failed (the settings, both tables, the settings again), and
  // each failure was said, on stderr and on screen.
  EXPECT_EQ(countOf(run.stderrText, "bankora: cannot save bankora/settings.dat"), 2)
      << run.stderrText;
  EXPECT_EQ(countOf(run.stderrText, "cannot save"), 4) << run.stderrText;
  EXPECT_FALSE(run.matching(noticeLine("The settings could not be saved.")).empty());
  EXPECT_FALSE(run.matching(noticeLine("The high scores could not be saved.")).empty());
  EXPECT_TRUE(run.matching("save ").empty());
  EXPECT_EQ(run.fileBytes("bankora/settings.dat"), settings);
  EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), scores);
  EXPECT_EQ(shownScoreNames(run), namesOf(defaultScoreTable())) << "the game played on";
  EXPECT_TRUE(filesWith(run.workDir, ".new-").empty()) << "no half-written file is left";
}

TEST(CrashSafety, AFullDiskKeepsTheOldFilesAndTheGamePlaysOn) {
  const std::vector<uint8_t> settings = settingsFileBytes(atVolume(7));
  const std::vector<uint8_t> scores = scoreFileBytes(tableTopped("OLD US", 500000));
  const std::string script = std::string(kToMainMenu) + "press VolDown\nwait 100\n" +
                             kSaveSettings + kResetScores + kShowScores;
  RunSetup setup = withFault("full 1");
  setup.settingsBytes = settings;
  setup.scoresUSBytes = scores;
  const GameRun run = runGame(script, setup);
  expectFullDiskKeepsTheOldFiles(run, settings, scores);

  RunSetup again;
  again.settingsBytes = run.fileBytes("bankora/settings.dat");
  const GameRun restarted = runGame(kToMainMenu, again);
  EXPECT_EQ(restarted.status, 0);
  EXPECT_EQ(restarted.matching("volume ").front(), volumeLine(7));
}

TEST(CrashSafety, ARealFullFileSystemKeepsTheOldFiles) {
  const std::vector<uint8_t> settings = settingsFileBytes(atVolume(7));
  const std::vector<uint8_t> scores = scoreFileBytes(tableTopped("OLD US", 500000));
  RunSetup setup;
  setup.settingsBytes = settings;
  setup.scoresUSBytes = scores;
  std::unique_ptr<FullDisk> disk;
  setup.prepare = [&disk](const std::string& workDir) {
    disk = std::make_unique<FullDisk>(workDir + "/bankora");
  };
  const GameRun run = runGame(std::string(kToMainMenu) + "press VolDown\nwait 100\n" +
                                  kSaveSettings + kResetScores + kShowScores,
                              setup);
  if (!disk->mounted()) GTEST_SKIP() << "no tmpfs here: " << disk->error();
  ASSERT_EQ(disk->error(), "");
  disk.reset();  // the files come back out of the tmpfs
  expectFullDiskKeepsTheOldFiles(run, settings, scores);
}

}  // namespace
