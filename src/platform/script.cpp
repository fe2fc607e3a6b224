/*
 * Turns the text of an input script into a list of ScriptStep values. parseScript splits the text
 * into lines and strips a trailing carriage return. parseLine drops any '#' comment and dispatches
 * on the first of up to four words. parseInputName resolves button and key names through the name
 * tables, or accepts a plain number. Every number is range-checked by parseNumber, and error
 * messages quote words from the file through quotedWord. Across lines parseScript keeps one piece
 * of state: whether a 'pad' line has been seen, which gamepad events require.
 */
#include "platform/script.h"

#include <SDL/SDL.h>

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace platform {
namespace {

// A name and its number, shared by the button, key and hat tables. The tables are searched in
// order by exact, case-sensitive match.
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

// 24 * 60 * 60 * 1000 = 86,400,000 ms, which still fits within parseNumber's nine-digit limit.
constexpr int kMaxWaitMs = 24 * 60 * 60 * 1000;  // a day of game time
constexpr int kMaxButton = 255;                  // a joystick button is one byte
constexpr int kMaxKey = 65535;

// Parses a whole decimal number in [0, max]; false for anything else.
bool parseNumber(const std::string& text, int max, int& value) {
  // At most nine digits keeps strtol's result below 1,000,000,000, so it fits an int before the
  // max check. A sign, a blank or any other non-digit is refused by the loop, not left to strtol.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  long n = std::strtol(text.c_str(), nullptr, 10);
  if (n > max) return false;
  value = static_cast<int>(n);
  return true;
}

}  // namespace

std::string quotedWord(const std::string& word) {
  // At most 40 bytes are shown, and a longer word ends in '...'.
  constexpr size_t kMaxShown = 40;
  std::string shown = "'";
  for (size_t i = 0; i < word.size() && i < kMaxShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    // Printable ASCII is copied as is, and any other byte becomes \xHH. For example, a tab (9)
    // becomes \x09 and byte 233 becomes \xE9.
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

namespace {

// Hat positions by name, as SDL_HAT_* bits.
const NamedCode kHatPositions[] = {
    {"centre", SDL_HAT_CENTERED},     {"up", SDL_HAT_UP},
    {"down", SDL_HAT_DOWN},           {"left", SDL_HAT_LEFT},
    {"right", SDL_HAT_RIGHT},         {"upleft", SDL_HAT_LEFTUP},
    {"upright", SDL_HAT_RIGHTUP},     {"downleft", SDL_HAT_LEFTDOWN},
    {"downright", SDL_HAT_RIGHTDOWN},
};
constexpr int kMaxAxisValue = 32767;
constexpr int kMaxPadIndex = 255;  // SDL numbers buttons, axes and hats in a byte

// A whole number in [-32768, 32767].
bool parseAxisValue(const std::string& text, int& value) {
  // A leading '-' allows one more than the positive limit. So -32768 parses as 32768 and is
  // negated, while an unsigned 32768 is refused. A lone '-' or '--5' fails inside parseNumber.
  if (!text.empty() && text[0] == '-') {
    if (!parseNumber(text.substr(1), kMaxAxisValue + 1, value)) return false;
    value = -value;
    return true;
  }
  return parseNumber(text, kMaxAxisValue, value);
}

bool parseInputName(const std::string& name, ScriptStep& step, std::string& error) {
  // The 'key:' prefix takes a key name, or any number up to 65535, as the key symbol. For example,
  // key:escape gives 27 and key:300 gives 300.
  if (name.compare(0, 4, "key:") == 0) {
    std::string keyName = name.substr(4);
    int code = keyCodeForName(keyName);
    if (code < 0 && !parseNumber(keyName, kMaxKey, code)) {
      error = "unknown key " + quotedWord(keyName);
      return false;
    }
    step.isKey = true;
    step.code = code;
    return true;
  }
  if (name.compare(0, 4, "pad:") == 0) {
    // A pad: button number goes straight into step.code and marks the step isPad, which
    // parseScript checks against an earlier 'pad' line. isKey stays false.
    if (!parseNumber(name.substr(4), kMaxPadIndex, step.code)) {
      error = "bad pad button " + quotedWord(name.substr(4)) + " (0 to 255)";
      return false;
    }
    step.isPad = true;
    return true;
  }
  // Without a prefix the name is a console button name or a number up to 255, matched
  // case-sensitively. For example, 'Start' gives 8 and '40' gives 40.
  int button = buttonForName(name);
  if (button < 0 && !parseNumber(name, kMaxButton, button)) {
    error = "unknown button " + quotedWord(name);
    return false;
  }
  step.isKey = false;
  step.code = button;
  return true;
}

// A picture name is 1 to 64 letters, digits, '-' or '_', so it can hold neither a path separator
// nor a dot.
bool validShotName(const std::string& name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

bool parseLine(const std::string& line, ScriptStep& step, bool& empty, std::string& error) {
  // Everything from the first '#' on is dropped before the split into words. The fourth word is
  // read only to catch lines with too many words.
  std::string text = line.substr(0, line.find('#'));
  std::istringstream words(text);
  std::string verb, argument, third, extra;
  words >> verb >> argument >> third >> extra;
  empty = verb.empty();
  if (empty) return true;
  if (verb == "pad") {
    // The pad's name is the rest of the line, as SDL would give it.
    step.kind = ScriptStep::Kind::Pad;
    // The name is cut from the raw text rather than the words, so spaces inside it survive. The
    // verb is the first word, so the first 'pad' found is the verb itself.
    step.name = text.substr(text.find("pad") + 3);
    // Trimmed of all blank space, a carriage return included: a name must
    // read the same when the line is written out again.
    step.name.erase(0, step.name.find_first_not_of(" \t\r\v\f"));
    step.name.erase(step.name.find_last_not_of(" \t\r\v\f") + 1);
    if (step.name.empty() || step.name.size() > 128) {
      error = "'pad' needs a name of 1 to 128 characters";
      return false;
    }
    return true;
  }
  if (verb == "axis" || verb == "hat") {
    // Axis and hat lines need exactly three words, which is why they are handled before the
    // general limit below.
    if (third.empty() || !extra.empty()) {
      error = verb == "axis" ? "'axis' takes a number and a value (axis 0 -32768)"
                             : "'hat' takes a number and a position (hat 0 up)";
      return false;
    }
    if (!parseNumber(argument, kMaxPadIndex, step.code)) {
      error = "bad " + verb + " number " + quotedWord(argument) + " (0 to 255)";
      return false;
    }
    if (verb == "axis") {
      step.kind = ScriptStep::Kind::Axis;
      if (!parseAxisValue(third, step.value)) {
        error = "bad axis value " + quotedWord(third) + " (-32768 to 32767)";
        return false;
      }
      return true;
    }
    step.kind = ScriptStep::Kind::Hat;
    // Positions are matched against the table's lower-case names only.
    for (const NamedCode& position : kHatPositions) {
      if (third == position.name) {
        step.value = position.code;
        return true;
      }
    }
    error = "bad hat position " + quotedWord(third) +
            " (centre, up, down, left, right, upleft, upright, downleft, downright)";
    return false;
  }
  // Every verb from here on takes at most one argument.
  if (!third.empty()) {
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
  // Every verb from here on except close needs exactly one argument.
  if (argument.empty()) {
    error = quotedWord(verb) + " needs an argument";
    return false;
  }
  if (verb == "wait") {
    step.kind = ScriptStep::Kind::Wait;
    if (!parseNumber(argument, kMaxWaitMs, step.waitMs)) {
      error = "bad wait " + quotedWord(argument) + " (milliseconds, 0 to " +
              std::to_string(kMaxWaitMs) + ")";
      return false;
    }
    return true;
  }
  if (verb == "shot") {
    step.kind = ScriptStep::Kind::Shot;
    if (!validShotName(argument)) {
      error = "bad picture name " + quotedWord(argument) + " (letters, digits, '-' and '_')";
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
    error = "unknown step " + quotedWord(verb);
    return false;
  }
  // For press, hold and release the kind is set first, and the name alone then decides isKey,
  // isPad and code.
  return parseInputName(argument, step, error);
}

}  // namespace

// A single lower-case letter or digit is its own character code, for example 'a' gives 97 and '0'
// gives 48. Other names are looked up in the key table, and -1 means unknown.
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
  // steps is cleared first, so after a failure it holds the steps of the lines before the bad one.
  steps.clear();
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool sawPad = false;
  while (std::getline(lines, line)) {
    ++number;
    // A trailing carriage return, as in CRLF files, is removed before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ScriptStep step;
    bool empty = false;
    if (!parseLine(line, step, empty, error)) {
      badLine = number;
      return false;
    }
    // Blank and comment-only lines are skipped but still counted, so badLine matches the file's
    // own line numbers.
    if (empty) continue;
    if (step.kind == ScriptStep::Kind::Pad) sawPad = true;
    const bool padEvent =
        step.isPad || step.kind == ScriptStep::Kind::Axis || step.kind == ScriptStep::Kind::Hat;
    // Once a 'pad' line appears it covers every later line. A pad:, axis or hat step before any
    // 'pad' line fails.
    if (padEvent && !sawPad) {
      badLine = number;
      error = "a gamepad event needs a 'pad NAME' line before it";
      return false;
    }
    steps.push_back(step);
  }
  // badLine is 0 on success.
  badLine = 0;
  return true;
}

}  // namespace platform
