// Two copies of the game in one data directory, and saves that outlive the
// files they replace: each copy's new high score is kept whoever saves last,
// saved files get ordinary permissions, leftovers of killed saves go at the
// next start, and a save that cannot be read is said and then replaced.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "script_pieces.h"
#include "store/scores.h"
#include "store/settings.h"
#include "support/run_game.h"
#include "support/work_dir.h"  // removeTree

#ifndef BANKORA_SAVE_FAULTS
#error "BANKORA_SAVE_FAULTS must name the fault library"
#endif

namespace {

// The names in a score file as the game shows them.
std::vector<std::string> namesInFile(const std::vector<uint8_t>& bytes) {
  const ScoreTable table = scoreTableFromBytes(bytes.data(), bytes.size());
  std::vector<std::string> names;
  for (const ScoreEntry& row : table.rows) {
    char name[17];
    scoreNameText(row, name);
    names.push_back(name);
  }
  return names;
}

int countOf(const std::vector<std::string>& names, const std::string& name) {
  int n = 0;
  for (const std::string& each : names) n += each == name;
  return n;
}

// The run's bankora/ made a link to `shared`'s, so that runs in their own
// directories (scripts, traces) play on one data directory.
std::function<void(const std::string&)> sharing(const std::string& shared) {
  return [shared](const std::string& workDir) {
    removeTree(workDir + "/bankora");
    ASSERT_EQ(symlink((shared + "/bankora").c_str(), (workDir + "/bankora").c_str()), 0);
  };
}

GameRun inDirectory(const std::string& shared, const std::string& script, RunSetup setup = {}) {
  setup.prepare = sharing(shared);
  GameRun run = runGame(script, setup);
  run.workDir = shared;  // fileBytes reads the shared data directory
  return run;
}

// The names of the temporary files of saves in bankora/, sorted.
std::vector<std::string> temporaries(const std::string& workDir) {
  std::vector<std::string> found;
  if (DIR* dir = opendir((workDir + "/bankora").c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.find(".new-") != std::string::npos) found.push_back(name);
    }
    closedir(dir);
  }
  std::sort(found.begin(), found.end());
  return found;
}

mode_t modeOf(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? st.st_mode : 0;
}

mode_t ordinaryFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return S_IFREG | (0666 & ~mask) | 0600;
}

TEST(TwoCopies, EachCopysNewHighScoreIsKeptWhoeverSavesLast) {
  // Both copies start on the default tables, play the same whole game and
  // save a name at nearly the same moment; the names differ in one letter
  // (copy 1 turns it one step up, copy 2 one step down). Before saving was
  // made safe, the copy that saved last wrote its whole table over the
  // other's new row in every round.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1) + " of " + std::to_string(kRounds));
    RunSetup base;
    base.settings = testSettings();
    const std::string shared = makeRunDir(base);
    GameRun runs[2];
    std::thread copies[2];
    for (int copy = 0; copy < 2; ++copy) {
      copies[copy] = std::thread([&runs, &shared, copy] {
        const std::string turn = copy == 0 ? "press Up\nwait 100\n" : "press Down\nwait 100\n";
        runs[copy] = inDirectory(shared, wholeGameToNameEntry() + turn + kSaveName);
      });
    }
    for (std::thread& copy : copies) copy.join();

    for (const GameRun& run : runs) {
      EXPECT_EQ(run.status, 0) << run.stderrText;
      EXPECT_TRUE(run.has("save bankora/scoresUS.dat 480"));
    }
    const std::vector<uint8_t> bytes = runs[0].fileBytes("bankora/scoresUS.dat");
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kScoreFileSize));
    const std::vector<std::string> names = namesInFile(bytes);
    EXPECT_EQ(countOf(names, "VANTORELL"), 8) << "both new rows are in the table";
    EXPECT_NE(names[0], names[1]);
    EXPECT_TRUE(temporaries(shared).empty());
  }
}

TEST(SavedFiles, GetOrdinaryPermissionsWhateverTheyReplace) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.scoresUKBytes = scoreFileBytes(defaultScoreTable());
  std::string program;
  setup.prepare = [&program](const std::string& workDir) {
    // A save without any permission, one with every special bit, and one
    // that is a link to a set-user-ID program.
    ASSERT_EQ(chmod((workDir + "/bankora/settings.dat").c_str(), 0), 0);
    ASSERT_EQ(chmod((workDir + "/bankora/scoresUK.dat").c_str(), 07777), 0);
    program = workDir + "/program";
    FILE* file = std::fopen(program.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("#!/bin/sh\n", file);
    std::fclose(file);
    ASSERT_EQ(chmod(program.c_str(), 04755), 0);
    ASSERT_EQ(symlink(program.c_str(), (workDir + "/bankora/scoresUS.dat").c_str()), 0);
  };
  const GameRun run = runGame(std::string(kToMainMenu) + kResetScores, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const char* file : {"settings.dat", "scoresUS.dat", "scoresUK.dat"}) {
    EXPECT_EQ(modeOf(run.workDir + "/bankora/" + file), ordinaryFileMode()) << file;
  }
  EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), scoreFileBytes(defaultScoreTable()));
  EXPECT_EQ(modeOf(program) & 07777, 04755u) << "the linked program is left alone";
  EXPECT_EQ(run.fileBytes("program").size(), 10u);
}

TEST(SavedFiles, LeftoversOfKilledSavesGoAtTheNextStart) {
  RunSetup base;
  base.settings = testSettings();
  const std::string shared = makeRunDir(base);

  // A real one: killed after its new file is written, before it is renamed.
  RunSetup fault;
  fault.environment = {std::string("LD_PRELOAD=") + BANKORA_SAVE_FAULTS, "BANKORA_FAULT=fsync 1"};
  const GameRun killed = inDirectory(shared, std::string(kToMainMenu) + kSaveSettings, fault);
  ASSERT_EQ(killed.status, -1) << killed.stderrText;
  ASSERT_EQ(temporaries(shared).size(), 1u);

  // And some made up, beside files of the same look that are not the game's.
  for (const char* name : {"scoresUS.dat.new-Ab12Cd", "scoresUK.dat.new-000000",
                           "scoresUS.dat.new-toolong", "notes.dat.new-abcdef"}) {
    std::ofstream(shared + "/bankora/" + name) << "old";
  }
  const GameRun restarted = inDirectory(shared, kToMainMenu);
  EXPECT_EQ(restarted.status, 0) << restarted.stderrText;
  EXPECT_EQ(temporaries(shared),
            (std::vector<std::string>{"notes.dat.new-abcdef", "scoresUS.dat.new-toolong"}));
}

TEST(SavedFiles, ASaveThatCannotBeReadIsSaidAndReplaced) {
  RunSetup setup;
  setup.timeoutSeconds = 60;
  setup.prepare = [](const std::string& workDir) {
    for (const char* file : {"settings.dat", "scoresUS.dat"}) {
      ASSERT_EQ(mkfifo((workDir + "/bankora/" + file).c_str(), 0644), 0);
    }
  };
  const GameRun run =
      runGame(std::string("press X\nwait 12000\n") + kResetScores + kShowScores, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText,
            "bankora: cannot read bankora/settings.dat (not a regular file); the default "
            "settings are used\n"
            "bankora: cannot read bankora/scoresUS.dat (not a regular file); that table starts "
            "empty\n");
  EXPECT_EQ(shownScoreNames(run), namesOf(defaultScoreTable()));
  EXPECT_EQ(modeOf(run.workDir + "/bankora/settings.dat"), ordinaryFileMode());
  EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), scoreFileBytes(defaultScoreTable()));
}

TEST(SavedFiles, AHighScoreThatCannotBeSavedIsToldOnScreenAndKeptForTheRun) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.environment = {std::string("LD_PRELOAD=") + BANKORA_SAVE_FAULTS, "BANKORA_FAULT=full 1"};
  const GameRun run = runGame(wholeGameToNameEntry() + kSaveName, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText.rfind("bankora: cannot save bankora/scoresUS.dat: ", 0), 0u)
      << run.stderrText;
  EXPECT_FALSE(run.matching(noticeLine("The high score could not be saved.")).empty());
  const std::vector<std::string> shown = shownScoreNames(run);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_NE(shown.front(), traced("VANTORELL")) << "the new row is in the table for this run";
  EXPECT_TRUE(run.fileBytes("bankora/scoresUS.dat").empty()) << "no file was made";
}

}  // namespace
