// Runs the real program on a script, headless and on the virtual clock, in a
// fresh working directory, and collects what it did: its exit status, its
// error output and the trace of everything it drew and played.
//
// Each run gets its own temporary directory holding a `bankora/` data
// directory whose asset files are links to the build's data directory (or,
// while that is incomplete, to a small generated fixture). Settings and
// score files are real files of the run's own, never written into the
// build's data directory. The working directories are removed when the test
// process ends; set BANKORA_KEEP_RUNS=1 to keep them for a look afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/scores.h"
#include "store/settings.h"

struct RunSetup {
  // Written as bankora/settings.dat (the 256-byte file) before the run.
  std::optional<Settings> settings;
  // Raw settings file instead (wins over `settings`).
  std::optional<std::vector<uint8_t>> settingsBytes;
  // Raw score files.
  std::optional<std::vector<uint8_t>> scoresUSBytes, scoresUKBytes;
  // Data files, relative to bankora/ (e.g. "gfx/hand.png"), left out.
  std::vector<std::string> removeFiles;
  // Off to leave out --headless, so that the program takes the video and
  // sound drivers from the environment (the tests' own default to dummy ones).
  bool headless = true;
  // More command-line options after the scripted-run ones.
  std::vector<std::string> extraArgs;
  // The program to run instead of the build's (an installed copy, say).
  std::string program;
  // More environment for the program, "NAME=VALUE" each.
  std::vector<std::string> environment;
  int timeoutSeconds = 120;
  // When above zero, the program is killed (SIGKILL) after this many ms of
  // wall-clock time, as a crash would end it.
  int killAfterMs = 0;
  // Called with the working directory once it is set up, just before the
  // program starts (to mount something over bankora/, say).
  std::function<void(const std::string& workDir)> prepare;
};

struct GameRun {
  int status = -1;  // exit status; -1 when killed by the timeout or a signal
  std::string stderrText;
  std::vector<std::string> trace;  // raw trace lines
  std::string workDir;             // the run's working directory (kept until the process ends)

  // Trace lines without the leading clock, e.g. "play 1 number_13.wav 0 -> 1".
  std::vector<std::string> events() const;
  // True when an exact event line occurs.
  bool has(const std::string& event) const;
  // Events starting with `prefix`.
  std::vector<std::string> matching(const std::string& prefix) const;
  // A file of the working directory after the run, e.g. "bankora/scoresUS.dat";
  // empty when it does not exist.
  std::vector<uint8_t> fileBytes(const std::string& relative) const;
};

// The default settings with the intro skipped.
Settings testSettings();

// Runs the program with `script` as its scripted input.
//
// A sanitizer report in the program's error output (the sanitized build runs
// the sanitized program) fails the calling test, whatever the test checks.
GameRun runGame(const std::string& script, const RunSetup& setup = {});

// Makes a fresh working directory set up as runGame would for `setup` (the
// data links, the settings and score files), for tools that start the
// program themselves. Removed when the process ends, like runGame's.
std::string makeRunDir(const RunSetup& setup);

// The sanitizer options for the program: reports stop it with status 86,
// leak checking is on, third-party libraries' leaks are suppressed, and a
// library preloaded by a test (LD_PRELOAD) is let in ahead of the sanitizer's
// runtime. Anything already in the environment is kept and wins.
void setSanitizerOptions();

// True when `text` (a program's error output) holds a sanitizer report.
bool hasSanitizerReport(const std::string& text);

// Where a catalogue entry's file lives under bankora/ (e.g. "gfx/hand.png").
struct CatalogueEntry;
std::string dataFileOf(const CatalogueEntry& entry);

// The directory the runs take their asset files from (the build's data
// directory when it is complete, else the generated fixture).
const std::string& runDataSource();
