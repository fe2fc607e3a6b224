// Where the game finds its data and keeps the player's files: a bankora/
// folder in the working directory wins; otherwise an installed game reads
// the data beside its install prefix and saves in $XDG_DATA_HOME/bankora/.
#include "store/locations.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/run_game.h"

namespace {

namespace fs = std::filesystem;

TEST(Locations, TheLocalFolderWinsThenTheInstalledDataWithXdgSaves) {
  struct Case {
    const char* what;
    store::LocationFacts facts;
    const char* data;
    const char* saves;
  } cases[] = {
      {"a bankora/ folder here",
       {true, "/usr/share/bankora", "/x", "/home/p"},
       "bankora",
       "bankora"},
      {"not installed, no folder", {false, "", "/x", "/home/p"}, "bankora", "bankora"},
      {"installed",
       {false, "/usr/share/bankora", "/x/data", "/home/p"},
       "/usr/share/bankora",
       "/x/data/bankora"},
      {"no XDG_DATA_HOME",
       {false, "/opt/share/bankora", "", "/home/p"},
       "/opt/share/bankora",
       "/home/p/.local/share/bankora"},
      {"a relative XDG_DATA_HOME is ignored",
       {false, "/d", "data", "/home/p"},
       "/d",
       "/home/p/.local/share/bankora"},
      {"no home either", {false, "/d", "", ""}, "/d", "bankora"},
      {"a relative home", {false, "/d", "", "home"}, "/d", "bankora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const store::Locations chosen = store::chooseLocations(c.facts);
    EXPECT_EQ(chosen.data, c.data);
    EXPECT_EQ(chosen.saves, c.saves);
  }
}

// The options menu left at once: the settings file is written.
const char* const kSaveSettings =
    "press X\nwait 100\npress Down\nwait 100\npress X\nwait 600\n"
    "press key:up\nwait 100\npress X\nwait 600\n";

// An installed copy of the program: PREFIX/games/bankora, its data in
// PREFIX/share/bankora/ (links to the build's), nothing else.
std::string installedCopy() {
  const std::string prefix = makeRunDir(RunSetup{});
  fs::create_directories(prefix + "/games");
  fs::create_directories(prefix + "/share");
  fs::rename(prefix + "/bankora", prefix + "/share/bankora");
  fs::copy_file(BANKORA_BINARY, prefix + "/games/bankora");
  return prefix;
}

TEST(Locations, AnInstalledGameSavesInTheXdgPlaceAndWritesNothingBesideItsData) {
  static const std::string prefix = installedCopy();
  const std::string home = makeRunDir(RunSetup{});
  struct Case {
    const char* what;
    std::string xdgDataHome;
    bool localFolder;
    std::string saves;  // where the settings must land
  } cases[] = {
      {"XDG_DATA_HOME", home + "/xdg", false, home + "/xdg/bankora"},
      {"no XDG_DATA_HOME", "", false, home + "/.local/share/bankora"},
      {"a bankora/ folder in the working directory", home + "/xdg2", true, "bankora"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSetup setup;
    setup.settings = testSettings();
    setup.program = prefix + "/games/bankora";
    setup.environment = {"XDG_DATA_HOME=" + c.xdgDataHome, "HOME=" + home};
    const bool local = c.localFolder;
    const std::string saves = c.saves;
    setup.prepare = [local, saves](const std::string& dir) {
      // The player's settings (intro skipped) wait where they belong.
      if (local) return;
      fs::create_directories(saves);
      fs::rename(dir + "/bankora/settings.dat", saves + "/settings.dat");
      fs::remove_all(dir + "/bankora");
    };
    const GameRun run = runGame(kSaveSettings, setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    // The settings were read (the intro was skipped, the menu came up) ...
    EXPECT_FALSE(run.matching("image logolarge.png").empty()) << run.workDir;
    // ... and written back in the same place.
    EXPECT_EQ(run.matching("save "),
              std::vector<std::string>{"save " + c.saves + "/settings.dat 256"});
    if (!local) {
      EXPECT_EQ(fs::file_size(c.saves + "/settings.dat"), 256u);
      EXPECT_FALSE(fs::exists(run.workDir + "/bankora"));
    }
    EXPECT_FALSE(fs::exists(prefix + "/share/bankora/settings.dat"));
  }

  // A first start makes the save directory, for the player's eyes only.
  RunSetup setup;
  setup.program = prefix + "/games/bankora";
  setup.environment = {"XDG_DATA_HOME=" + home + "/fresh/data"};
  setup.prepare = [](const std::string& dir) { fs::remove_all(dir + "/bankora"); };
  const GameRun run = runGame("close\n", setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  for (const char* dir : {"/fresh/data", "/fresh/data/bankora"}) {
    EXPECT_EQ(fs::status(home + dir).permissions() & fs::perms::all, fs::perms::owner_all) << dir;
  }
}

}  // namespace
