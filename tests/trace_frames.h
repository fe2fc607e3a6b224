// Reading a run's trace frame by frame: each `frame` line with the draws
// that follow it.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/run_game.h"

struct TraceFrame {
  long time = 0;
  std::vector<std::string> draws;  // "image ...", "text ...", "fill ..."
  bool has(const std::string& draw) const {
    for (const std::string& d : draws) {
      if (d == draw) return true;
    }
    return false;
  }
};

inline std::vector<TraceFrame> framesOf(const GameRun& run) {
  std::vector<TraceFrame> frames;
  for (const std::string& line : run.trace) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    const std::string event = line.substr(space + 1);
    if (event == "frame") {
      frames.push_back({std::stol(line.substr(0, space)), {}});
    } else if (!frames.empty() && (event.rfind("image ", 0) == 0 || event.rfind("text ", 0) == 0 ||
                                   event.rfind("fill ", 0) == 0)) {
      frames.back().draws.push_back(event);
    }
  }
  return frames;
}

// The first frame that draws `draw`, or nullptr.
inline const TraceFrame* firstFrameWith(const std::vector<TraceFrame>& frames, const std::string& draw) {
  for (const TraceFrame& f : frames) {
    if (f.has(draw)) return &f;
  }
  return nullptr;
}

// What follows `prefix` in each draw that starts with it, in drawing order.
inline std::vector<std::string> drawsAfter(const std::vector<TraceFrame>& frames,
                                           const std::string& prefix) {
  std::vector<std::string> rest;
  for (const TraceFrame& f : frames) {
    for (const std::string& d : f.draws) {
      if (d.rfind(prefix, 0) == 0) rest.push_back(d.substr(prefix.size()));
    }
  }
  return rest;
}

// The number that follows `prefix` in those draws, repeats in a row dropped:
// a position or an alpha as it changes from frame to frame.
inline std::vector<int> numbersAfter(const std::vector<TraceFrame>& frames, const std::string& prefix) {
  std::vector<int> numbers;
  for (const std::string& rest : drawsAfter(frames, prefix)) {
    const int n = std::stoi(rest);
    if (numbers.empty() || numbers.back() != n) numbers.push_back(n);
  }
  return numbers;
}

// Position of the first event starting with `prefix` (events() order), or
// the number of events when there is none.
inline size_t indexOf(const GameRun& run, const std::string& prefix) {
  const std::vector<std::string> events = run.events();
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].rfind(prefix, 0) == 0) return i;
  }
  return events.size();
}

// Whether the runs' data directory holds `relative` (e.g. "sfx/splash.ogg").
inline bool dataHasFile(const std::string& relative) {
  struct stat st;
  return stat((runDataSource() + "/" + relative).c_str(), &st) == 0;
}
