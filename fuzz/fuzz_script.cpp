// The script parser takes any text given with --input. Whatever it accepts
// must be steps the platform can deliver as they are (waits within a day,
// button numbers that fit a byte, key codes within 0..65535, picture names
// that cannot leave the shots directory), and writing the steps out again
// must give a script that parses to the same steps.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/script.h"

namespace {

using platform::ScriptStep;

void check(bool ok) {
  if (!ok) std::abort();
}

bool safePictureName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  }
  return true;
}

// The hat positions by their script names, with SDL's hat bits (up 1,
// right 2, down 4, left 8).
std::string hatName(int value) {
  static const struct {
    const char* name;
    int value;
  } kPositions[] = {{"centre", 0}, {"up", 1},      {"down", 4},      {"left", 8},     {"right", 2},
                    {"upleft", 9}, {"upright", 3}, {"downleft", 12}, {"downright", 6}};
  for (const auto& position : kPositions) {
    if (position.value == value) return position.name;
  }
  return "";
}

void checkStep(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Wait:
      check(step.waitMs >= 0 && step.waitMs <= 24 * 60 * 60 * 1000);
      break;
    case ScriptStep::Kind::Press:
    case ScriptStep::Kind::Hold:
    case ScriptStep::Kind::Release:
      check(step.code >= 0 && step.code <= (step.isKey ? 65535 : 255));
      check(!(step.isKey && step.isPad));
      break;
    case ScriptStep::Kind::Shot:
      check(safePictureName(step.name));
      break;
    case ScriptStep::Kind::Close:
      break;
    case ScriptStep::Kind::Pad:
      check(!step.name.empty() && step.name.size() <= 128);
      break;
    case ScriptStep::Kind::Axis:
      check(step.code >= 0 && step.code <= 255);
      check(step.value >= -32768 && step.value <= 32767);
      break;
    case ScriptStep::Kind::Hat:
      check(step.code >= 0 && step.code <= 255);
      check(!hatName(step.value).empty());
      break;
  }
}

std::string lineFor(const ScriptStep& step) {
  // "key:5" is the 5 key (code 53): key numbers below 10 take a leading zero.
  const std::string number = std::to_string(step.code);
  const std::string input = step.isKey   ? (step.code < 10 ? "key:0" : "key:") + number
                            : step.isPad ? "pad:" + number
                                         : number;
  switch (step.kind) {
    case ScriptStep::Kind::Wait:
      return "wait " + std::to_string(step.waitMs);
    case ScriptStep::Kind::Press:
      return "press " + input;
    case ScriptStep::Kind::Hold:
      return "hold " + input;
    case ScriptStep::Kind::Release:
      return "release " + input;
    case ScriptStep::Kind::Shot:
      return "shot " + step.name;
    case ScriptStep::Kind::Close:
      break;
    case ScriptStep::Kind::Pad:
      return "pad " + step.name;
    case ScriptStep::Kind::Axis:
      return "axis " + number + " " + std::to_string(step.value);
    case ScriptStep::Kind::Hat:
      return "hat " + number + " " + hatName(step.value);
  }
  return "close";
}

bool same(const ScriptStep& a, const ScriptStep& b) {
  if (a.kind != b.kind) return false;
  switch (a.kind) {
    case ScriptStep::Kind::Wait:
      return a.waitMs == b.waitMs;
    case ScriptStep::Kind::Press:
    case ScriptStep::Kind::Hold:
    case ScriptStep::Kind::Release:
      return a.isKey == b.isKey && a.isPad == b.isPad && a.code == b.code;
    case ScriptStep::Kind::Shot:
    case ScriptStep::Kind::Pad:
      return a.name == b.name;
    case ScriptStep::Kind::Axis:
    case ScriptStep::Kind::Hat:
      return a.code == b.code && a.value == b.value;
    case ScriptStep::Kind::Close:
      break;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptStep> steps;
  int badLine = -1;
  std::string error;
  if (!platform::parseScript(text, steps, badLine, error)) {
    // A rejected script names a line of the text and says what is wrong.
    check(badLine >= 1 && !error.empty());
    return 0;
  }
  check(badLine == 0);

  std::string written;
  for (const ScriptStep& step : steps) {
    checkStep(step);
    written += lineFor(step) + "\n";
  }
  std::vector<ScriptStep> again;
  check(platform::parseScript(written, again, badLine, error));
  check(again.size() == steps.size());
  for (size_t i = 0; i < steps.size(); ++i) check(same(steps[i], again[i]));
  return 0;
}
