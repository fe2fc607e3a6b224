#include "platform/script.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

struct NamedCode {
  const char* name;
  int code;
};

// The console's buttons as joystick-0 button numbers.
const NamedCode kButtons[] = {
    {"Up", 0},        {"UpLeft", 1}, {"Left", 2},     {"DownLeft", 3}, {"Down", 4},
    {"DownRight", 5}, {"Right", 6},  {"UpRight", 7},  {"Start", 8},    {"Select", 9},
    {"L", 10},        {"R", 11},     {"A", 12},       {"B", 13},       {"Y", 14},
    {"X", 15},        {"VolUp", 16}, {"VolDown", 17}, {"Click", 18},
};

// SDL 1.2 key symbols by their lower-case names (letters and digits are
// handled separately).
const NamedCode kKeys[] = {
    {"backspace", 8}, {"tab", 9},        {"clear", 12},   {"return", 13}, {"pause", 19},
    {"escape", 27},   {"space", 32},     {"delete", 127}, {"up", 273},    {"down", 274},
    {"right", 275},   {"left", 276},     {"insert", 277}, {"home", 278},  {"end", 279},
    {"pageup", 280},  {"pagedown", 281}, {"f1", 282},     {"f2", 283},    {"f3", 284},
    {"f4", 285},      {"f5", 286},       {"f6", 287},     {"f7", 288},    {"f8", 289},
    {"f9", 290},      {"f10", 291},      {"f11", 292},    {"f12", 293},
};

constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;  // a day of game time
constexpr int kMaxButton = 255;                  // a joystick button is one byte
constexpr int kMaxKey = 65535;

// Parses a whole decimal number in [0, max]; false for anything else.
bool parseNumber(const std::string& text, int max, int& value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  long n = std::strtol(text.c_str(), nullptr, 10);
  if (n > max) return false;
  value = static_cast<int>(n);
  return true;
}

// A word of the script as an error message quotes it: cut short, and with
// anything unprintable spelled out, so that a damaged file cannot flood the
// terminal or send it control codes.
std::string quoted(const std::string& word) {
  constexpr size_t kMaxShown = 40;
  std::string shown = "'";
  for (size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7F) {
      shown += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown += "\\x";
      shown += kHex[c >> 4];
      shown += kHex[c & 15];
    }
  }
  if (word.size() > kMaxShown) shown += "...";
  return shown + "'";
}

bool parseInputName(const std::string& name, ScriptStep& step, std::string& error) {
  if (name.compare(0, 4, "key:") == 0) {
    std::string keyName = name.substr(4);
    int code = keyCodeForName(keyName);
    if (code < 0 && !parseNumber(keyName, kMaxKey, code)) {
      error = "unknown key " + quoted(keyName);
      return false;
    }
    step.isKey = true;
    step.code = code;
    return true;
  }
  int button = buttonForName(name);
  if (button < 0 && !parseNumber(name, kMaxButton, button)) {
    error = "unknown button " + quoted(name);
    return false;
  }
  step.isKey = false;
  step.code = button;
  return true;
}

bool validShotName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

bool parseLine(const std::string& line, ScriptStep& step, bool& empty, std::string& error) {
  std::string text = line.substr(0, line.find('#'));
  std::istringstream words(text);
  std::string verb, argument, extra;
  words >> verb >> argument >> extra;
  empty = verb.empty();
  if (empty) return true;
  if (!extra.empty()) {
    error = "too many words";
    return false;
  }
  if (verb == "close") {
    if (!argument.empty()) {
      error = "'close' takes nothing after it";
      return false;
    }
    step.kind = ScriptStep::Kind::Close;
    return true;
  }
  if (argument.empty()) {
    error = quoted(verb) + " needs an argument";
    return false;
  }
  if (verb == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    if (!parseNumber(argument, kMaxWaitMs, step.waitMs)) {
      error = "bad wait " + quoted(argument) + " (milliseconds, 0 to " +
              std::to_string(kMaxWaitMs) + ")";
      return false;
    }
    return true;
  }
  if (verb == "shot") {
    step.kind = ScriptStep::Kind::Shot;
    if (!validShotName(argument)) {
      error = "bad picture name " + quoted(argument) + " (letters, digits, '-' and '_')";
      return false;
    }
    step.name = argument;
    return true;
  }
  if (verb == "press")
    step.kind = ScriptStep::Kind::Press;
  else if (verb == "hold")
    step.kind = ScriptStep::Kind::Hold;
  else if (verb == "release")
    step.kind = ScriptStep::Kind::Release;
  else {
    error = "unknown step " + quoted(verb);
    return false;
  }
  return parseInputName(argument, step, error);
}

}  // namespace

int keyCodeForName(const std::string& name) {
  if (name.size() == 1) {
    char c = name[0];
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
  }
  for (const NamedCode& key : kKeys)
    if (name == key.name) return key.code;
  return -1;
}

int buttonForName(const std::string& name) {
  for (const NamedCode& button : kButtons)
    if (name == button.name) return button.code;
  return -1;
}

bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, int& badLine,
                 std::string& error) {
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptStep step;
    bool empty = false;
    if (!parseLine(line, step, empty, error)) {
      badLine = number;
      return false;
    }
    if (!empty) steps.push_back(step);
  }
  badLine = 0;
  return true;
}

}  // namespace platform
