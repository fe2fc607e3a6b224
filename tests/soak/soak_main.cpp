// The soak run: N complete games one after another in ONE run of the real
// program, headless on the virtual clock, with seeded random input (both
// variants, devus, switches, pauses, option changes, name entries, games
// left at random points). While it runs, after every game:
//   - the game ended within a bounded amount of game time (no hang), and the
//     program keeps making progress in wall-clock time;
//   - both score files are exactly 480 bytes and read back as they are
//     (sorted, every row possible), the settings file exactly 256 bytes and
//     read back as it is;
//   - memory (resident and heap) is back to its level after the first game,
//     give or take the rendered-text store filling up, and stops rising.
// At the end the program must have played exactly N games and exited with
// status 0, with nothing from the sanitizers on its error output.
//
//   bankora_soak GAMES [SEED] [--trace FILE] [--keep] [--plan]
// --plan only writes the script and prints what it plans.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "soak/script_writer.h"
#include "store/scores.h"
#include "store/settings.h"
#include "support/run_game.h"

#ifndef BANKORA_BINARY
#error "BANKORA_BINARY must name the program under test"
#endif

namespace {

// No game, with everything between it and the next, takes this long.
constexpr unsigned kMaxGameMs = 20 * 60 * 1000;
// Wall-clock time without a game ending that counts as a hang.
constexpr int kHangSeconds = 300;
// How far memory may stand above its level after the first game: the store
// of rendered texts fills up over the first games to its bound of 2 MiB of
// pixels (with their records), and the allocator keeps some of what it
// frees. A leak of a picture, a sound or a table per game soon passes this.
constexpr long kHeapSlackBytes = 3 * 1024 * 1024;
constexpr long kResidentSlackKiB = 8 * 1024;
// Once the store is full, memory stays level: the last quarter of the games
// may not stand higher than the second quarter by more than this, which
// catches a leak of a few hundred bytes a game over a long run.
constexpr long kLateHeapSlackBytes = 256 * 1024;
constexpr long kLateResidentSlackKiB = 2 * 1024;

struct GameEnd {
  unsigned clockMs = 0;
  long residentKiB = 0;
  long heapBytes = 0;
};

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Empty when the saved files are sound, else what is wrong.
std::string checkSavedFiles(const std::string& dataDir) {
  std::string problems;
  for (const char* name : {"scoresUS.dat", "scoresUK.dat"}) {
    std::vector<uint8_t> bytes;
    if (!readFile(dataDir + "/" + name, bytes)) {
      problems += std::string(name) + " missing; ";
      continue;
    }
    if (bytes.size() != static_cast<size_t>(kScoreFileSize)) {
      problems += std::string(name) + " is " + std::to_string(bytes.size()) + " bytes; ";
      continue;
    }
    // Read back exactly as written: in order, no row needing repair.
    uint8_t again[kScoreFileSize];
    scoreTableToBytes(scoreTableFromBytes(bytes.data(), bytes.size()), again);
    if (std::memcmp(again, bytes.data(), sizeof again) != 0) {
      problems += std::string(name) + " is out of order or holds a damaged row; ";
    }
  }
  std::vector<uint8_t> bytes;
  if (readFile(dataDir + "/settings.dat", bytes)) {
    if (bytes.size() != static_cast<size_t>(kSettingsFileSize)) {
      problems += "settings.dat is " + std::to_string(bytes.size()) + " bytes; ";
    } else {
      const Settings read = settingsFromBytes(bytes.data(), bytes.size());
      std::vector<uint8_t> again(kSettingsFileSize, 0);
      std::memcpy(again.data(), &read, sizeof read);
      if (again != bytes) problems += "settings.dat holds fields out of range; ";
    }
  } else {
    problems += "settings.dat missing; ";
  }
  return problems;
}

std::string readText(const std::string& path) {
  std::vector<uint8_t> bytes;
  readFile(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string clockText(double ms) {
  char text[32];
  const long seconds = static_cast<long>(ms / 1000);
  std::snprintf(text, sizeof text, "%ldh%02ldm%02lds", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return text;
}

// The highest heap and resident memory of games [from, to) (0-based), and
// the games (1-based) where they stood.
struct Peak {
  long heapBytes = 0, residentKiB = 0;
  size_t heapGame = 0, residentGame = 0;
};

Peak peakOf(const std::vector<GameEnd>& ends, size_t from, size_t to) {
  Peak peak;
  for (size_t i = from; i < to && i < ends.size(); ++i) {
    if (ends[i].heapBytes > peak.heapBytes) {
      peak.heapBytes = ends[i].heapBytes;
      peak.heapGame = i + 1;
    }
    if (ends[i].residentKiB > peak.residentKiB) {
      peak.residentKiB = ends[i].residentKiB;
      peak.residentGame = i + 1;
    }
  }
  return peak;
}

// Memory must come back to its level after the first game (within what the
// caches may take) and must not keep rising once they are full.
void judgeMemory(const std::vector<GameEnd>& ends, std::vector<std::string>& failures) {
  const GameEnd& first = ends.front();
  const GameEnd& last = ends.back();
  const Peak all = peakOf(ends, 0, ends.size());
  std::printf(
      "soak: memory after game 1: rss %ld KiB, heap %ld bytes; highest: rss %ld KiB (game %zu), "
      "heap %ld bytes (game %zu); after game %zu: rss %ld KiB, heap %ld bytes\n",
      first.residentKiB, first.heapBytes, all.residentKiB, all.residentGame, all.heapBytes,
      all.heapGame, ends.size(), last.residentKiB, last.heapBytes);
  if (all.heapBytes - first.heapBytes > kHeapSlackBytes) {
    failures.push_back("heap grew by " + std::to_string(all.heapBytes - first.heapBytes) +
                       " bytes after game 1 (by game " + std::to_string(all.heapGame) + ")");
  }
  if (all.residentKiB - first.residentKiB > kResidentSlackKiB) {
    failures.push_back("resident memory grew by " +
                       std::to_string(all.residentKiB - first.residentKiB) +
                       " KiB after game 1 (by game " + std::to_string(all.residentGame) + ")");
  }
  const size_t quarter = ends.size() / 4;
  if (quarter < 10) return;  // too short a run to tell a slow rise
  const Peak second = peakOf(ends, quarter, 2 * quarter);
  const Peak fourth = peakOf(ends, 3 * quarter, ends.size());
  std::printf(
      "soak: highest in the second quarter: rss %ld KiB, heap %ld bytes; in the last: "
      "rss %ld KiB, heap %ld bytes\n",
      second.residentKiB, second.heapBytes, fourth.residentKiB, fourth.heapBytes);
  if (fourth.heapBytes - second.heapBytes > kLateHeapSlackBytes) {
    failures.push_back("heap kept rising: " + std::to_string(fourth.heapBytes - second.heapBytes) +
                       " bytes more in the last quarter of the games than in the second");
  }
  if (fourth.residentKiB - second.residentKiB > kLateResidentSlackKiB) {
    failures.push_back(
        "resident memory kept rising: " + std::to_string(fourth.residentKiB - second.residentKiB) +
        " KiB more in the last quarter of the games than in the second");
  }
}

int usage() {
  std::fprintf(stderr, "usage: bankora_soak GAMES [SEED] [--trace FILE] [--keep] [--plan]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int games = 0;
  uint32_t seed = 1;
  std::string tracePath;
  bool keep = false;
  bool planOnly = false;
  std::vector<std::string> numbers;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--trace" && i + 1 < argc) {
      tracePath = argv[++i];
    } else if (arg == "--keep") {
      keep = true;
    } else if (arg == "--plan") {
      planOnly = true;
    } else if (!arg.empty() && arg[0] != '-') {
      numbers.push_back(arg);
    } else {
      return usage();
    }
  }
  if (numbers.empty() || numbers.size() > 2) return usage();
  games = std::atoi(numbers[0].c_str());
  if (numbers.size() == 2) seed = static_cast<uint32_t>(std::strtoul(numbers[1].c_str(), 0, 10));
  if (games < 1) return usage();
  if (keep) setenv("BANKORA_KEEP_RUNS", "1", 1);

  // The run starts from the default settings in one of the variants. That
  // variant's table already holds ten games, from 200,000 down to 20,000, so
  // its first games may or may not make it; the other table is empty
  // (default), so the other variant's first games surely make it.
  SoakStart start;
  start.country = seed % 2 == 0 ? 1 : 2;
  start.skipIntro = seed % 3 != 0;
  start.countryTableFull = true;
  RunSetup setup;
  Settings settings = defaultSettings();
  settings.country = start.country;
  settings.skipIntro = start.skipIntro ? 1 : 0;
  setup.settings = settings;
  std::vector<uint8_t> empty(kScoreFileSize);
  scoreTableToBytes(defaultScoreTable(), empty.data());
  ScoreTable earlier = defaultScoreTable();
  for (int i = 0; i < 10; ++i) {
    ScoreEntry& row = earlier.rows[i];
    std::snprintf(row.name, sizeof row.name, "EARLIER %d", i + 1);
    row.winnings = row.boxValue = row.highestOffer = 20000.0 * (10 - i);
  }
  std::vector<uint8_t> full(kScoreFileSize);
  scoreTableToBytes(earlier, full.data());
  setup.scoresUSBytes = start.country == 1 ? full : empty;
  setup.scoresUKBytes = start.country == 1 ? empty : full;
  const std::string workDir = makeRunDir(setup);
  const std::string dataDir = workDir + "/bankora";

  SoakStats stats;
  const std::string script = writeSoakScript(games, seed, start, stats);
  const std::string scriptPath = workDir + "/soak-script.txt";
  const std::string logPath = workDir + "/memory.log";
  const std::string stderrPath = workDir + "/stderr.txt";
  std::ofstream(scriptPath, std::ios::binary) << script;

  std::printf("soak: %d games, seed %u, %ld script steps, in %s\n", games, seed, stats.steps,
              workDir.c_str());
  std::printf(
      "soak: plans %d US and %d UK games, %d left early, %d devus, %d switches chosen, %d name "
      "entries, %d summaries that may not make the table, %d pauses, %d option visits, %d "
      "country changes, %d settings resets, %d score resets, %d value lists, %d bursts\n",
      stats.usGames, stats.ukGames, stats.quits, stats.devus, stats.switches, stats.nameEntries,
      stats.openSummaries, stats.pauses, stats.optionVisits, stats.countryChanges,
      stats.settingsResets, stats.scoreResets, stats.valueLists, stats.bursts);
  // Fifty games of most seeds (seed 1 among them) go every way.
  const std::string missed = pathsMissed(stats);
  if (!missed.empty()) {
    std::printf("soak: note: the plan has no %s (more games or another seed will)\n",
                missed.c_str());
  }
  // Flushed before the fork, or the child would print it all again.
  std::fflush(stdout);
  if (planOnly) return 0;

  // The plan opens the value list now and then: the debugging aid is on.
  std::vector<std::string> args = {BANKORA_BINARY, "--headless", "--virtual-clock", "--show-values",
                                   "--input",      scriptPath,   "--memory-log",    logPath};
  if (!tracePath.empty()) {
    args.push_back("--trace");
    args.push_back(tracePath);
  }
  std::vector<char*> argv2;
  for (std::string& arg : args) argv2.push_back(arg.data());
  argv2.push_back(nullptr);

  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("soak: fork");
    return 1;
  }
  if (pid == 0) {
    if (!freopen(stderrPath.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout) ||
        chdir(workDir.c_str()) != 0) {
      _exit(127);
    }
    setSanitizerOptions();
    execv(argv2[0], argv2.data());
    _exit(127);
  }

  std::vector<GameEnd> ends;
  std::vector<std::string> failures;
  std::ifstream log;
  std::string pending;
  auto lastProgress = std::chrono::steady_clock::now();
  int waitStatus = 0;
  bool exited = false;

  const auto readNewLines = [&]() {
    if (!log.is_open()) log.open(logPath);
    if (!log.is_open()) return;
    char buffer[4096];
    log.clear();
    while (log.read(buffer, sizeof buffer) || log.gcount() > 0) {
      pending.append(buffer, static_cast<size_t>(log.gcount()));
    }
    size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      GameEnd end;
      if (std::sscanf(line.c_str(), "%u game rss %ld heap %ld", &end.clockMs, &end.residentKiB,
                      &end.heapBytes) != 3) {
        failures.push_back("bad memory log line: " + line);
        continue;
      }
      const unsigned previous = ends.empty() ? 0 : ends.back().clockMs;
      const int number = static_cast<int>(ends.size()) + 1;
      if (end.clockMs - previous > kMaxGameMs) {
        failures.push_back("game " + std::to_string(number) + " took " +
                           clockText(end.clockMs - previous) + " of game time");
      }
      const std::string problems = checkSavedFiles(dataDir);
      if (!problems.empty()) {
        failures.push_back("after game " + std::to_string(number) + ": " + problems);
      }
      ends.push_back(end);
      lastProgress = std::chrono::steady_clock::now();
      if (number % 100 == 0 || number == games) {
        std::printf("soak: %d games, game time %s, wall %.0f s, rss %ld KiB, heap %ld bytes\n",
                    number, clockText(end.clockMs).c_str(),
                    std::chrono::duration<double>(lastProgress - started).count(), end.residentKiB,
                    end.heapBytes);
        std::fflush(stdout);
      }
    }
  };

  while (!exited) {
    const pid_t done = waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) exited = true;
    readNewLines();
    if (!exited &&
        std::chrono::steady_clock::now() - lastProgress > std::chrono::seconds(kHangSeconds)) {
      failures.push_back("no game ended for " + std::to_string(kHangSeconds) +
                         " s of wall-clock time after game " + std::to_string(ends.size()) +
                         ": hang");
      kill(pid, SIGKILL);
      waitpid(pid, &waitStatus, 0);
      break;
    }
    if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const double wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  if (!WIFEXITED(waitStatus)) {
    failures.push_back(WIFSIGNALED(waitStatus) ? std::string("the program died of signal ") +
                                                     strsignal(WTERMSIG(waitStatus))
                                               : "the program did not exit");
  } else if (WEXITSTATUS(waitStatus) != 0) {
    failures.push_back("the program exited with status " + std::to_string(WEXITSTATUS(waitStatus)));
  }
  const std::string errors = readText(stderrPath);
  if (hasSanitizerReport(errors)) failures.push_back("sanitizer report:\n" + errors);
  if (static_cast<int>(ends.size()) != games) {
    failures.push_back("played " + std::to_string(ends.size()) + " games of " +
                       std::to_string(games));
  }

  if (!ends.empty()) {
    const GameEnd& last = ends.back();
    judgeMemory(ends, failures);
    std::printf("soak: %zu games in %.1f s of wall-clock time (%.2f s a game), %s of game time\n",
                ends.size(), wallSeconds, wallSeconds / ends.size(),
                clockText(last.clockMs).c_str());
  }

  if (!failures.empty()) {
    for (const std::string& failure : failures) std::printf("soak: FAILED: %s\n", failure.c_str());
    std::printf(
        "soak: the run's directory is kept: %s (replay: bankora --headless --show-values "
        "--virtual-clock --input soak-script.txt --trace trace.txt there)\n",
        workDir.c_str());
    setenv("BANKORA_KEEP_RUNS", "1", 1);
    return 1;
  }
  std::printf("soak: passed\n");
  return 0;
}
