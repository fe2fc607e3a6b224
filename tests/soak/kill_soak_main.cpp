// The two-copies soak: two copies of the real program play long series of
// games with seeded random input (the soak's scripts) in ONE shared data
// directory, while copies are killed outright (SIGKILL) at random moments
// and started again. Throughout, holding the data directory's lock the way
// the game's own saves do, it reads both score files and checks that:
//   - each is whole: exactly 480 bytes, in order, every row possible;
//   - no row was lost: every row of an earlier reading whose winnings beat
//     the last row of a later one is still there (rows only leave a table
//     by being pushed out from below, or by a reset, which makes the table
//     the default one again and is allowed for);
//   - the settings file is whole;
// and at the end, after one more start, that the data directory holds
// nothing but the game's data and its three saves (no leftovers of the
// killed saves). A copy that ends by itself must end with status 0 and
// without a sanitizer report.
//
//   bankora_kill_soak KILLS [SEED] [--keep]
// A run in which no save was seen at all fails: it would prove nothing.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "soak/script_writer.h"
#include "store/scores.h"
#include "store/settings.h"
#include "support/run_game.h"
#include "support/work_dir.h"

#ifndef BANKORA_BINARY
#error "BANKORA_BINARY must name the program under test"
#endif

namespace {

constexpr int kGamesPerRun = 12;
// Wall-clock time between two kills: from early in the loading to well into
// a run's games, so that kills land everywhere, saves included.
std::chrono::milliseconds killGap(std::mt19937& rng) {
  return std::chrono::milliseconds(std::uniform_int_distribution<int>(300, 5000)(rng));
}
constexpr int kCopies = 2;
// A copy that neither ends nor is killed within this is taken as hung.
constexpr int kHangSeconds = 300;

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

struct Copy {
  std::string workDir;
  pid_t pid = -1;
  int runs = 0;
  std::chrono::steady_clock::time_point started;
};

struct Reading {
  bool have = false;
  ScoreTable table;
};

bool sameRow(const ScoreEntry& a, const ScoreEntry& b) {
  return std::memcmp(a.name, b.name, sizeof a.name) == 0 && a.winnings == b.winnings &&
         a.highestOffer == b.highestOffer && a.boxValue == b.boxValue && a.dealt == b.dealt;
}

int defaultRows(const ScoreTable& table) {
  const ScoreEntry empty = defaultScoreTable().rows[0];
  int n = 0;
  for (const ScoreEntry& row : table.rows) n += sameRow(row, empty);
  return n;
}

// Rows of `before` missing from `after` that no push from below explains.
int lostRows(const ScoreTable& before, const ScoreTable& after) {
  // A save puts a new row in place of the last, and empty rows lie last: while
  // the later table still holds an empty row no save can have pushed a row
  // out, so a row missing then was taken by a reset (which makes the table
  // the default one; a save may follow it before the next reading, so the
  // later table need not hold more empty rows than the earlier).
  if (defaultRows(after) > 0) return 0;
  bool taken[10] = {};
  int lost = 0;
  for (const ScoreEntry& row : before.rows) {
    bool found = false;
    for (int i = 0; i < 10 && !found; ++i) {
      if (!taken[i] && sameRow(row, after.rows[i])) found = taken[i] = true;
    }
    if (!found && row.winnings > after.rows[9].winnings) ++lost;
  }
  return lost;
}

class Checker {
 public:
  explicit Checker(const std::string& dataDir) : dataDir_(dataDir) {}

  // Reads the saves as a save of the game would see them.
  void check(std::vector<std::string>& failures) {
    const int fd = open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || flock(fd, LOCK_EX) != 0) {
      failures.push_back("cannot lock the data directory");
      if (fd >= 0) close(fd);
      return;
    }
    ++readings_;
    const char* names[] = {"scoresUS.dat", "scoresUK.dat"};
    for (int t = 0; t < 2; ++t) {
      std::vector<uint8_t> bytes;
      if (!readFile(dataDir_ + "/" + names[t], bytes)) continue;  // not saved yet
      if (bytes.size() != static_cast<size_t>(kScoreFileSize)) {
        failures.push_back(std::string(names[t]) + " is " + std::to_string(bytes.size()) +
                           " bytes");
        continue;
      }
      const ScoreTable table = scoreTableFromBytes(bytes.data(), bytes.size());
      uint8_t again[kScoreFileSize];
      scoreTableToBytes(table, again);
      if (std::memcmp(again, bytes.data(), sizeof again) != 0) {
        failures.push_back(std::string(names[t]) + " is out of order or holds a damaged row");
      }
      if (last_[t].have) {
        const int lost = lostRows(last_[t].table, table);
        if (lost > 0) {
          failures.push_back(std::string(names[t]) + ": " + std::to_string(lost) +
                             " row(s) lost between two readings");
        }
        if (std::memcmp(&last_[t].table, &table, sizeof table) != 0) ++changes_;
      }
      last_[t] = {true, table};
    }
    std::vector<uint8_t> settings;
    if (readFile(dataDir_ + "/settings.dat", settings) &&
        settings.size() != static_cast<size_t>(kSettingsFileSize)) {
      failures.push_back("settings.dat is " + std::to_string(settings.size()) + " bytes");
    }
    close(fd);  // drops the lock
  }

  long readings() const { return readings_; }
  long changes() const { return changes_; }

 private:
  std::string dataDir_;
  Reading last_[2];
  long readings_ = 0;
  long changes_ = 0;
};

pid_t start(Copy& copy, uint32_t seed, bool quitAtOnce) {
  std::string script;
  if (quitAtOnce) {
    script = "press X\nwait 500\npress key:escape\n";
  } else {
    SoakStart soakStart;
    soakStart.country = seed % 2 == 0 ? 1 : 2;
    SoakStats stats;
    script = writeSoakScript(kGamesPerRun, seed, soakStart, stats);
  }
  const std::string scriptPath = copy.workDir + "/script.txt";
  std::ofstream(scriptPath, std::ios::binary) << script;
  const std::string stderrPath = copy.workDir + "/stderr-" + std::to_string(++copy.runs) + ".txt";
  std::vector<std::string> args = {BANKORA_BINARY, "--headless", "--virtual-clock", "--input",
                                   scriptPath};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (!freopen(stderrPath.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout) ||
        chdir(copy.workDir.c_str()) != 0) {
      _exit(127);
    }
    setSanitizerOptions();
    execv(argv[0], argv.data());
    _exit(127);
  }
  copy.pid = pid;
  copy.started = std::chrono::steady_clock::now();
  return pid;
}

std::string readText(const std::string& path) {
  std::vector<uint8_t> bytes;
  readFile(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

// Names in the data directory other than the data the runs link to and the
// three saves.
std::vector<std::string> strayFiles(const std::string& dataDir) {
  std::vector<std::string> stray;
  DIR* dir = opendir(dataDir.c_str());
  if (dir == nullptr) return {"(no data directory)"};
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == "settings.dat" || name == "scoresUS.dat" ||
        name == "scoresUK.dat" || name == "gfx" || name == "sfx") {
      continue;
    }
    if (entry->d_type == DT_LNK) continue;  // the font and the licences, linked
    stray.push_back(name);
  }
  closedir(dir);
  return stray;
}

int usage() {
  std::fprintf(stderr, "usage: bankora_kill_soak KILLS [SEED] [--keep]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--keep") {
      setenv("BANKORA_KEEP_RUNS", "1", 1);
    } else if (!arg.empty() && arg[0] != '-') {
      numbers.push_back(arg);
    } else {
      return usage();
    }
  }
  if (numbers.empty() || numbers.size() > 2) return usage();
  const int kills = std::atoi(numbers[0].c_str());
  const uint32_t seed =
      numbers.size() == 2 ? static_cast<uint32_t>(std::strtoul(numbers[1].c_str(), 0, 10)) : 1;
  if (kills < 1) return usage();

  RunSetup setup;
  Settings settings = defaultSettings();
  settings.skipIntro = 1;
  setup.settings = settings;
  const std::string shared = makeRunDir(setup);
  const std::string dataDir = shared + "/bankora";
  Copy copies[kCopies];
  for (Copy& copy : copies) {
    copy.workDir = makeRunDir(setup);
    removeTree(copy.workDir + "/bankora");
    if (symlink(dataDir.c_str(), (copy.workDir + "/bankora").c_str()) != 0) {
      std::perror("kill soak: symlink");
      return 1;
    }
  }
  std::printf("kill soak: %d kills, seed %u, two copies sharing %s\n", kills, seed,
              dataDir.c_str());
  std::fflush(stdout);

  std::mt19937 rng(seed);
  std::vector<std::string> failures;
  Checker checker(dataDir);
  uint32_t runSeed = seed * 7919u;
  int killed = 0, ended = 0;
  for (Copy& copy : copies) start(copy, ++runSeed, false);
  auto nextKill = std::chrono::steady_clock::now() + std::chrono::milliseconds(killGap(rng));
  const auto begun = std::chrono::steady_clock::now();

  while (killed < kills && failures.size() < 20) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    checker.check(failures);
    const auto now = std::chrono::steady_clock::now();
    for (Copy& copy : copies) {
      int status = 0;
      if (waitpid(copy.pid, &status, WNOHANG) == copy.pid) {
        const std::string errors =
            readText(copy.workDir + "/stderr-" + std::to_string(copy.runs) + ".txt");
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || hasSanitizerReport(errors)) {
          failures.push_back("run " + std::to_string(copy.runs) + " in " + copy.workDir +
                             " ended badly: " + errors);
        }
        ++ended;
        start(copy, ++runSeed, false);
      } else if (now - copy.started > std::chrono::seconds(kHangSeconds)) {
        failures.push_back("run " + std::to_string(copy.runs) + " in " + copy.workDir +
                           " made no end");
        kill(copy.pid, SIGKILL);
        waitpid(copy.pid, &status, 0);
        start(copy, ++runSeed, false);
      }
    }
    if (now >= nextKill) {
      Copy& victim = copies[std::uniform_int_distribution<int>(0, kCopies - 1)(rng)];
      kill(victim.pid, SIGKILL);
      int status = 0;
      waitpid(victim.pid, &status, 0);
      ++killed;
      checker.check(failures);
      start(victim, ++runSeed, false);
      nextKill = now + std::chrono::milliseconds(killGap(rng));
    }
  }
  for (Copy& copy : copies) {
    kill(copy.pid, SIGKILL);
    int status = 0;
    waitpid(copy.pid, &status, 0);
  }
  checker.check(failures);

  // One more start of each: it clears what the last kills left.
  for (Copy& copy : copies) {
    start(copy, 0, true);
    int status = 0;
    waitpid(copy.pid, &status, 0);
    const std::string errors =
        readText(copy.workDir + "/stderr-" + std::to_string(copy.runs) + ".txt");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || hasSanitizerReport(errors)) {
      failures.push_back("the last start in " + copy.workDir + " ended badly: " + errors);
    }
  }
  checker.check(failures);
  const std::vector<std::string> stray = strayFiles(dataDir);
  for (const std::string& name : stray) failures.push_back("stray file " + name);
  if (checker.changes() == 0) failures.push_back("no save was seen: the run proves nothing");

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  std::printf(
      "kill soak: %d kills, %d runs ended by themselves, %ld readings of the saves, %ld changes "
      "seen, in %.0f s\n",
      killed, ended, checker.readings(), checker.changes(), seconds);
  if (!failures.empty()) {
    setenv("BANKORA_KEEP_RUNS", "1", 1);
    for (const std::string& failure : failures)
      std::printf("kill soak: FAILED: %s\n", failure.c_str());
    std::printf("kill soak: the data directory is kept: %s\n", dataDir.c_str());
    return 1;
  }
  std::printf("kill soak: passed\n");
  return 0;
}
