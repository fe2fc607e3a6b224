// Runs the real program headless on the real clock and measures it from
// outside: the time from launch to the notice page, the peak resident memory
// once everything is loaded, and the share of one processor core it uses
// while sitting on a screen for 5 s with nothing pressed, with how many
// times a second its threads wake.
//
//   game_probe BINARY DATADIR
//   game_probe BINARY DATADIR --window SCALE [--instructions]
//
// The second form measures only the idle shares, in a window enlarged SCALE
// times on the display in DISPLAY (an X server such as Xvfb), with SDL's
// dummy sound driver; the display server's own work is not counted. With
// --instructions it also counts the main thread's instructions of a second
// idle in the window under valgrind's callgrind, on the virtual clock: every
// pass drawn and flipped at 60 a second however slowly the program runs
// under it, so the count repeats exactly from run to run, unlike the share.
//
// DATADIR is a complete data directory (bankora/). Each run gets a fresh
// working directory whose bankora/ links to DATADIR's files, with settings
// that skip the intro. The idle shares are those of a run without a trace,
// as a player runs the game. Prints "name value" lines for scripts/bench.sh.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "store/settings.h"

namespace {

int windowScale = 0;  // 0: headless

using Clock = std::chrono::steady_clock;

// The notice page's last line, whichever device's key it names.
const char* const kNoticeMarker = " to continue.\"";
const char* const kMenuMarker = "\"Main Menu\"";
const char* const kPickMarker = "image hand.png";
const char* const kHelpMarker = "\"UK Game\"";
constexpr auto kSettle = std::chrono::milliseconds(500);
constexpr auto kIdleWindow = std::chrono::seconds(5);

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "game_probe: %s\n", what.c_str());
  std::exit(1);
}

std::string makeWorkDir(const std::string& dataDir) {
  char pattern[] = "/tmp/bankora-probe-XXXXXX";
  if (!mkdtemp(pattern)) fail("cannot make a working directory");
  const std::string work = pattern;
  const std::string data = work + "/bankora";
  if (mkdir(data.c_str(), 0755) != 0) fail("cannot make " + data);
  DIR* dir = opendir(dataDir.c_str());
  if (!dir) fail("cannot read " + dataDir);
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name.find(".dat") != std::string::npos) continue;
    if (symlink((dataDir + "/" + name).c_str(), (data + "/" + name).c_str()) != 0) {
      fail("cannot link " + name);
    }
  }
  closedir(dir);
  Settings settings = defaultSettings();
  settings.skipIntro = 1;
  std::vector<char> bytes(kSettingsFileSize, 0);
  std::memcpy(bytes.data(), &settings, sizeof settings);
  std::ofstream(data + "/settings.dat", std::ios::binary).write(bytes.data(), bytes.size());
  return work;
}

// Removes a directory holding only files (or links).
void removeFlatDir(const std::string& path) {
  if (DIR* dir = opendir(path.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") unlink((path + "/" + name).c_str());
    }
    closedir(dir);
  }
  rmdir(path.c_str());
}

void removeWorkDir(const std::string& work) {
  removeFlatDir(work + "/bankora");
  for (const char* file : {"/script.txt", "/trace.txt"}) unlink((work + file).c_str());
  rmdir(work.c_str());
}

// The time a running process's threads have run on a processor, in s, and
// how many times they have been given one (each wake-up is one), summed
// over its threads (the scheduler's own count, to the nanosecond: the
// user and system times are counted in 10 ms ticks).
struct CpuUse {
  double seconds = 0;
  unsigned long long turns = 0;
};

CpuUse cpuUse(pid_t pid) {
  CpuUse use;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return use;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    std::ifstream in(tasks + "/" + entry->d_name + "/schedstat");
    unsigned long long running = 0, waiting = 0, turns = 0;
    if (in >> running >> waiting >> turns) {
      use.seconds += running / 1e9;
      use.turns += turns;
    }
  }
  closedir(dir);
  return use;
}

long peakResidentKb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

struct Run {
  pid_t pid = -1;
  std::string work;
  std::string tracePath;
  Clock::time_point started;
};

// Starts the program on `script`, writing its trace unless `traced` is false;
// under `wrapper` (a command and its arguments, such as valgrind) when one
// is given, and then on the virtual clock, so that the run plays out the
// same however slowly the wrapper runs it.
Run launch(const std::string& binary, const std::string& dataDir, const std::string& script,
           bool traced = true, const std::vector<std::string>& wrapper = {}) {
  Run run;
  run.work = makeWorkDir(dataDir);
  run.tracePath = run.work + "/trace.txt";
  const std::string scriptPath = run.work + "/script.txt";
  std::ofstream(scriptPath) << script;
  std::ofstream(run.tracePath).flush();
  std::fflush(stdout);  // or the child's copy of the buffer is written twice
  run.started = Clock::now();
  run.pid = fork();
  if (run.pid < 0) fail("cannot start the program");
  if (run.pid == 0) {
    if (chdir(run.work.c_str()) != 0) _exit(127);
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    const std::string scale = std::to_string(windowScale);
    std::vector<const char*> args;
    for (const std::string& word : wrapper) args.push_back(word.c_str());
    args.push_back(binary.c_str());
    if (!wrapper.empty()) args.push_back("--virtual-clock");
    if (windowScale > 0) {
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      args.insert(args.end(), {"--scale", scale.c_str()});
    } else {
      args.push_back("--headless");
    }
    args.insert(args.end(), {"--input", scriptPath.c_str()});
    if (traced) args.insert(args.end(), {"--trace", run.tracePath.c_str()});
    args.push_back(nullptr);
    execvp(args[0], const_cast<char* const*>(args.data()));
    _exit(127);
  }
  return run;
}

// Waits until a trace line holds `marker`; returns the line (empty when the
// program ended first or 30 s passed).
std::string waitForLine(const Run& run, const char* marker) {
  std::ifstream in(run.tracePath);
  std::string pending;
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    char buffer[4096];
    in.clear();
    in.read(buffer, sizeof buffer);
    pending.append(buffer, static_cast<size_t>(in.gcount()));
    size_t end;
    while ((end = pending.find('\n')) != std::string::npos) {
      const std::string line = pending.substr(0, end);
      pending.erase(0, end + 1);
      if (line.find(marker) != std::string::npos) return line;
    }
    if (in.gcount() == 0) {
      if (waitpid(run.pid, nullptr, WNOHANG) == run.pid) return "";
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
  }
  return "";
}

void finish(Run& run) {
  if (run.pid > 0 && waitpid(run.pid, nullptr, WNOHANG) == 0) {
    kill(run.pid, SIGTERM);
    waitpid(run.pid, nullptr, 0);
  }
  removeWorkDir(run.work);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The time from launch to the notice page's first frame on the wall clock,
// and the program's own clock (SDL_GetTicks) at that frame.
void measureLaunch(const std::string& binary, const std::string& dataDir) {
  std::vector<double> wall, ticks;
  for (int i = 0; i < 5; ++i) {
    Run run = launch(binary, dataDir, "wait 200\npress X\n");
    const std::string line = waitForLine(run, kNoticeMarker);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - run.started).count();
    finish(run);
    if (line.empty()) fail("the notice page never showed");
    wall.push_back(ms);
    ticks.push_back(std::atof(line.c_str()));
  }
  std::printf("launch_ms %.0f\nlaunch_ms_min %.0f\nlaunch_ticks %.0f\n", median(wall),
              *std::min_element(wall.begin(), wall.end()), median(ticks));
}

// The share of one core over 5 s of sitting still on a screen, and the
// peak resident memory at the end of that time. The program is measured as
// a player runs it, without a trace: writing one costs time on every frame
// (each draw written out and compared, the file flushed). A traced run
// first tells when the screen shows; the untraced run is measured from a
// second later than that.
long measureIdle(const std::string& binary, const std::string& dataDir, const char* name,
                 const std::string& steps, const char* marker) {
  const std::string script = "wait 200\npress X\nwait 300\n" + steps + "wait 20000\n";
  Run traced = launch(binary, dataDir, script);
  if (waitForLine(traced, marker).empty())
    fail(std::string("the ") + name + " screen never showed");
  const auto shownAfter = Clock::now() - traced.started;
  finish(traced);
  Run run = launch(binary, dataDir, script, false);
  std::this_thread::sleep_until(run.started + shownAfter + std::chrono::seconds(1) + kSettle);
  if (waitpid(run.pid, nullptr, WNOHANG) == run.pid) fail(std::string("the game ended on ") + name);
  const CpuUse before = cpuUse(run.pid);
  const auto wallBefore = Clock::now();
  std::this_thread::sleep_for(kIdleWindow);
  const CpuUse after = cpuUse(run.pid);
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
  const long peak = peakResidentKb(run.pid);
  finish(run);
  std::printf("idle_%s_pct %.1f\nidle_%s_wakeups %.0f\n", name,
              100.0 * (after.seconds - before.seconds) / wall, name,
              static_cast<double>(after.turns - before.turns) / wall);
  return peak;
}

// The instructions a second of sitting still on a screen in the window:
// callgrind's total for a run that stays 12 s on it, less one that stays
// 2 s, over 10. Both start and reach the screen alike, so the difference is
// the idle time alone. Only the main thread is counted: the sound library
// mixes in a thread of its own on the real clock, however long valgrind
// takes over the game's 10 s (the music's decoding is a case of
// frame_bench instead).
void measureIdleInstructions(const std::string& binary, const std::string& dataDir,
                             const char* name, const std::string& steps) {
  auto total = [&](int idleMs) {
    const std::string script =
        "wait 200\npress X\nwait 300\n" + steps + "wait " + std::to_string(idleMs) + "\n";
    char pattern[] = "/tmp/bankora-callgrind-XXXXXX";
    if (!mkdtemp(pattern)) fail("cannot make a directory for callgrind");
    const std::string out = std::string(pattern) + "/cg.out";
    Run run = launch(
        binary, dataDir, script, false,
        {"valgrind", "--tool=callgrind", "--separate-threads=yes", "--callgrind-out-file=" + out});
    waitpid(run.pid, nullptr, 0);
    run.pid = -1;
    finish(run);
    std::ifstream in(out + "-01");  // the main thread's counts
    std::string line;
    unsigned long long count = 0;
    while (std::getline(in, line)) {
      if (line.rfind("totals:", 0) == 0 || line.rfind("summary:", 0) == 0)
        count = std::stoull(line.substr(line.find(':') + 1));
    }
    removeFlatDir(pattern);
    if (count == 0)
      fail(std::string("no callgrind count for ") + name + " (is valgrind installed?)");
    return count;
  };
  const unsigned long long shorter = total(2000), longer = total(12000);
  std::printf("idle_%s_instr_per_s %.0f\n", name,
              longer > shorter ? static_cast<double>(longer - shorter) / 10 : 0.0);
}

}  // namespace

namespace {
std::string absolute(const char* path) {
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) fail(std::string("cannot find ") + path);
  std::string result = resolved;
  std::free(resolved);
  return result;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[3], "--window") == 0) windowScale = std::atoi(argv[4]);
  const bool instructions = argc == 6 && std::strcmp(argv[5], "--instructions") == 0;
  if ((argc != 3 && argc != 5 && !instructions) ||
      (argc >= 5 && (windowScale < 1 || windowScale > 4))) {
    std::fprintf(stderr, "usage: game_probe BINARY DATADIR [--window SCALE [--instructions]]\n");
    return 2;
  }
  // Absolute: each run starts in a working directory of its own.
  const std::string binary = absolute(argv[1]);
  const std::string dataDir = absolute(argv[2]);
  if (windowScale == 0) measureLaunch(binary, dataDir);
  struct Screen {
    const char* name;
    const char* steps;
    const char* marker;
  };
  const Screen screens[] = {
      {"menu", "", kMenuMarker},
      {"pick", "press X\n", kPickMarker},
      {"help", "press Down\nwait 50\npress Down\nwait 50\npress Down\nwait 50\npress X\n",
       kHelpMarker},
  };
  long peak = 0;
  for (const Screen& screen : screens) {
    peak = std::max(peak, measureIdle(binary, dataDir, screen.name, screen.steps, screen.marker));
    if (instructions) measureIdleInstructions(binary, dataDir, screen.name, screen.steps);
  }
  if (windowScale == 0) std::printf("peak_rss_kb %ld\n", peak);
  return 0;
}
