// A data directory with files missing: every picture and the font is needed
// (the game stops at once, naming the file), every sound is not (the game is
// played to its end in silence where the sound would be, and no wait on a
// sound that never started hangs).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/catalogue.h"
#include "script_pieces.h"
#include "support/run_game.h"

namespace {

std::vector<std::string> linesNaming(const std::string& text, const std::string& file) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(file) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

bool isPicture(const CatalogueEntry& entry) {
  using Kind = CatalogueEntry::Kind;
  return entry.kind == Kind::Image || entry.kind == Kind::EmbossImage ||
         entry.kind == Kind::SplashImage || entry.kind == Kind::Font;
}

TEST(MissingFiles, EveryPictureAndTheFontStopTheGameWithOneLineNamingIt) {
  int tried = 0;
  for (const CatalogueEntry& entry : catalogue()) {
    if (!isPicture(entry)) continue;
    const std::string file = dataFileOf(entry);
    SCOPED_TRACE(file);
    ++tried;
    RunSetup setup;
    setup.settings = testSettings();
    setup.removeFiles = {file};
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.has("exit 1"));
    const std::vector<std::string> lines = linesNaming(run.stderrText, file);
    ASSERT_EQ(lines.size(), 1u) << run.stderrText;
    EXPECT_EQ(lines[0], "bankora: missing file bankora/" + file);
  }
  EXPECT_GT(tried, 60);
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The sounds are left out in groups, so that a few games cover them all: in
// US games every sound a US game can play, split in three, and the same in
// UK games. The heartbeat, the one clip that loops until it is stopped, is
// left out on its own: every other sound is missing in some game while it
// still plays, which is when a wait on "any channel" could hang.
TEST(MissingFiles, WithoutAnySoundEveryGamePlaysToItsEnd) {
  const int kGroups = 3;
  struct Run {
    uint8_t country;
    std::vector<std::string> removed;
  };
  std::vector<Run> runs;
  for (uint8_t country : {US, UK}) {
    for (int i = 0; i < kGroups; ++i) runs.push_back({country, {}});
  }
  runs.push_back({US, {"sfx/heartbeat.wav"}});

  std::map<std::string, size_t> loads;  // a few clips are loaded into two places
  int index = 0;
  for (const CatalogueEntry& entry : catalogue()) {
    if (entry.kind != CatalogueEntry::Kind::Sound) continue;
    const std::string file = dataFileOf(entry);
    if (loads[file]++ > 0 || file == "sfx/heartbeat.wav") continue;
    const int group = index++ % kGroups;
    if (!endsWith(file, "_UK.wav")) runs[group].removed.push_back(file);
    if (!endsWith(file, "_US.wav")) runs[kGroups + group].removed.push_back(file);
  }
  ASSERT_EQ(loads["sfx/heartbeat.wav"], 1u) << "the heartbeat is in the catalogue";

  for (const Run& r : runs) {
    SCOPED_TRACE(r.removed.front() + "... (" + std::to_string(r.removed.size()) + " sounds), " +
                 (r.country == UK ? "UK" : "US"));
    RunSetup setup;
    Settings settings = testSettings();
    settings.country = r.country;
    setup.settings = settings;
    setup.removeFiles = r.removed;
    const GameRun run = runGame(wholeGameToNameEntry() + kSaveName, setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.has(r.country == UK ? "save bankora/scoresUK.dat 480"
                                        : "save bankora/scoresUS.dat 480"))
        << "the game reached its end and saved the table";
    for (const std::string& file : r.removed) {
      EXPECT_EQ(linesNaming(run.stderrText, file).size(), loads[file])
          << file << " is named at each load";
    }
  }
}

}  // namespace
