#include "platform/gamepad.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "platform/script.h"

namespace platform {
namespace {

// Console buttons by number, as the game reads them.
constexpr int kUp = 0, kLeft = 2, kDown = 4, kRight = 6;
constexpr int kConsoleButtons = 19;
constexpr int kAxisControls = 256;  // first control number of the axes' ends
constexpr int kHatControls = 768;   // first control number of the hats' directions

// Pads by the names SDL gives them: the Linux kernel's names (classic SDL
// 1.2) and SDL2's (the compat runtime). Buttons are numbered as the kernel
// reports them. Each pad's bottom face button is the console's X (select),
// the right one B, the left one A and the top one Y, as the console's
// buttons sit.
const char kBuiltIn[] = R"(# The common layout (also the default for any other pad)
pad X-Box 360
pad Xbox 360
pad X-Box One
pad Xbox One
pad Xbox Series
pad Xbox Wireless
pad Logitech Gamepad F310
pad Logitech Gamepad F710
button 0 X
button 1 B
button 2 A
button 3 Y
button 4 L
button 5 R
button 6 Select
button 7 Start
axis 0 Left Right
axis 1 Up Down
hat 0

# Cross, circle, triangle, square; the d-pad of the third model as buttons
pad PLAYSTATION(R)3
pad PS3 Controller
button 0 X
button 1 B
button 2 Y
button 3 A
button 4 L
button 5 R
button 8 Select
button 9 Start
button 13 Up
button 14 Down
button 15 Left
button 16 Right
axis 0 Left Right
axis 1 Up Down
hat 0

pad DualSense
pad PS4 Controller
pad PS5 Controller
pad Sony Interactive Entertainment Wireless Controller
pad Sony Computer Entertainment Wireless Controller
button 0 X
button 1 B
button 2 Y
button 3 A
button 4 L
button 5 R
button 8 Select
button 9 Start
axis 0 Left Right
axis 1 Up Down
hat 0

# Small pads with four face buttons numbered from the top, clockwise
pad USB Gamepad
pad SNES
button 0 Y
button 1 B
button 2 X
button 3 A
button 4 L
button 5 R
button 8 Select
button 9 Start
axis 0 Left Right
axis 1 Up Down
hat 0
)";

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool parseIndex(const std::string& word, int max, int& value) {
  if (word.empty() || word.size() > 5) return false;
  for (char c : word)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = std::stoi(word);
  return value <= max;
}

// A console button name, or "-" for none (-1) where `noneAllowed`.
bool parseConsole(const std::string& word, bool noneAllowed, int& button, std::string& error) {
  if (noneAllowed && word == "-") {
    button = -1;
    return true;
  }
  button = buttonForName(word);
  if (button < 0) {
    error = "unknown console button " + quotedWord(word) +
            " (Up, Down, Left, Right, X, B, A, Y, Start, Select, L, R, ...)";
    return false;
  }
  return true;
}

// One binding line into `pad`; false with `error` for a bad one.
bool parseBinding(const std::vector<std::string>& words, PadMapping& pad, std::string& error) {
  const std::string& verb = words[0];
  auto needs = [&](size_t count, const char* form) {
    if (words.size() == count) return true;
    error = std::string("'") + verb + "' takes " + form;
    return false;
  };
  int index = 0;
  if (verb == "button") {
    if (!needs(3, "a button number and a console button (button 0 X)")) return false;
    if (!parseIndex(words[1], 255, index)) {
      error = "bad button number " + quotedWord(words[1]) + " (0 to 255)";
      return false;
    }
    return parseConsole(words[2], false, pad.buttons[index], error);
  }
  if (verb == "axis") {
    if (!needs(4, "an axis number and two console buttons (axis 0 Left Right)")) return false;
    if (!parseIndex(words[1], 255, index)) {
      error = "bad axis number " + quotedWord(words[1]) + " (0 to 255)";
      return false;
    }
    std::array<int, 2> ends{};
    if (!parseConsole(words[2], true, ends[0], error) ||
        !parseConsole(words[3], true, ends[1], error))
      return false;
    pad.axes[index] = ends;
    return true;
  }
  if (verb == "hat") {
    if (!needs(2, "a hat number (hat 0)")) return false;
    if (!parseIndex(words[1], 255, index)) {
      error = "bad hat number " + quotedWord(words[1]) + " (0 to 255)";
      return false;
    }
    pad.hats[index] = true;
    return true;
  }
  if (verb == "deadzone") {
    if (!needs(2, "a number (deadzone 8000)")) return false;
    if (!parseIndex(words[1], 32767, index) || index < 1) {
      error = "bad dead zone " + quotedWord(words[1]) + " (1 to 32767)";
      return false;
    }
    pad.deadZone = index;
    return true;
  }
  error = "unknown word " + quotedWord(verb) + " (pad, button, axis, hat or deadzone)";
  return false;
}

std::vector<PadMapping> parseTrusted(const char* text) {
  std::vector<PadMapping> pads;
  std::vector<std::string> errors;
  parsePadMappings(text, "built-in", pads, errors);
  return pads;
}

}  // namespace

PadMapping::PadMapping() {
  buttons.fill(-1);
  axes.fill({-1, -1});
  hats.fill(false);
}

bool PadMapping::matches(const std::string& padName) const {
  const std::string name = lower(padName);
  for (const std::string& part : names)
    if (part == "*" || name.find(lower(part)) != std::string::npos) return true;
  return false;
}

void parsePadMappings(const std::string& text, const std::string& fileName,
                      std::vector<PadMapping>& pads, std::vector<std::string>& errors) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  bool inEntry = false;      // a pad line has started an entry
  bool takingNames = false;  // the last good line was a pad line
  PadMapping entry;
  auto finish = [&]() {
    if (inEntry) pads.push_back(entry);
    entry = PadMapping();
    inEntry = false;
  };
  while (std::getline(lines, line)) {
    ++number;
    line = line.substr(0, line.find('#'));
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    if (words.empty()) continue;
    std::string error;
    if (words[0] == "pad") {
      // The name is the rest of the line, spaces and all.
      std::string name = line.substr(line.find("pad") + 3);
      name.erase(0, name.find_first_not_of(" \t\r"));
      name.erase(name.find_last_not_of(" \t\r") + 1);
      if (name.empty()) {
        error = "'pad' needs a name, or * for every pad";
      } else {
        if (!takingNames) finish();
        inEntry = true;
        takingNames = true;
        entry.names.push_back(name);
        continue;
      }
    } else if (!inEntry) {
      error = "a 'pad NAME' line must come first";
    } else if (parseBinding(words, entry, error)) {
      takingNames = false;
      continue;
    }
    errors.push_back(fileName + ":" + std::to_string(number) + ": " + error +
                     "; the line is left out");
  }
  finish();
}

const std::vector<PadMapping>& builtInPadMappings() {
  static const std::vector<PadMapping> table = parseTrusted(kBuiltIn);
  return table;
}

const char* builtInPadMappingText() { return kBuiltIn; }

PadMapping choosePadMapping(const std::vector<PadMapping>& own, const std::string& padName,
                            int buttons, int axes, int hats, std::string& which) {
  if (axes == 0 && hats == 0 && buttons >= kConsoleButtons) {
    which = "console";
    PadMapping console;
    console.names.push_back("console");
    for (int b = 0; b < kConsoleButtons; ++b) console.buttons[b] = b;
    return console;
  }
  for (const std::vector<PadMapping>* table : {&own, &builtInPadMappings()}) {
    for (const PadMapping& pad : *table) {
      if (!pad.matches(padName)) continue;
      which = pad.names.front();
      for (const std::string& name : pad.names)
        if (name != "*" && lower(padName).find(lower(name)) != std::string::npos) which = name;
      return pad;
    }
  }
  // The table's first entry is the common layout.
  which = "default";
  return builtInPadMappings().front();
}

void PadTranslator::setMapping(const PadMapping& mapping) {
  mapping_ = mapping;
  std::fill(holding_.begin(), holding_.end(), -1);
  holders_.fill(0);
}

void PadTranslator::setHeld(int control, int console, bool held, std::vector<SDL_Event>& out) {
  int& holding = holding_[static_cast<size_t>(control)];
  if (held == (holding >= 0)) return;
  // A release lets go of what the press took, even if the mapping changed.
  const int button = held ? console : holding;
  if (button < 0 || button >= static_cast<int>(holders_.size())) return;
  holding = held ? console : -1;
  int& count = holders_[static_cast<size_t>(button)];
  count += held ? 1 : -1;
  if (count != (held ? 1 : 0)) return;  // another control holds it too
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  event.type = held ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = held ? SDL_PRESSED : SDL_RELEASED;
  out.push_back(event);
}

bool PadTranslator::translate(const SDL_Event& event, std::vector<SDL_Event>& out) {
  switch (event.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: {
      const int b = event.jbutton.button;
      setHeld(b, mapping_.buttons[b], event.type == SDL_JOYBUTTONDOWN, out);
      return true;
    }
    case SDL_JOYAXISMOTION: {
      const int a = event.jaxis.axis;
      const int value = event.jaxis.value;
      const int zone = mapping_.deadZone;
      const int negative = kAxisControls + 2 * a, positive = negative + 1;
      // Past the dead zone to press; back within half of it to let go.
      const bool negativeHeld = holding_[negative] >= 0 ? value < -zone / 2 : value <= -zone;
      const bool positiveHeld = holding_[positive] >= 0 ? value > zone / 2 : value >= zone;
      // Releases first, so that a stick swung across the middle lets go of
      // one direction before it takes the other.
      if (!negativeHeld) setHeld(negative, mapping_.axes[a][0], false, out);
      if (!positiveHeld) setHeld(positive, mapping_.axes[a][1], false, out);
      if (negativeHeld) setHeld(negative, mapping_.axes[a][0], true, out);
      if (positiveHeld) setHeld(positive, mapping_.axes[a][1], true, out);
      return true;
    }
    case SDL_JOYHATMOTION: {
      const int h = event.jhat.hat;
      const bool used = mapping_.hats[h];
      const Uint8 bits[4] = {SDL_HAT_UP, SDL_HAT_RIGHT, SDL_HAT_DOWN, SDL_HAT_LEFT};
      const int arrows[4] = {kUp, kRight, kDown, kLeft};
      for (int pass = 0; pass < 2; ++pass) {  // releases, then presses
        for (int d = 0; d < 4; ++d) {
          const bool held = used && (event.jhat.value & bits[d]) != 0;
          if (held == (pass == 1)) setHeld(kHatControls + 4 * h + d, arrows[d], held, out);
        }
      }
      return true;
    }
    case SDL_JOYBALLMOTION:
      return true;  // the console has no trackball
    default:
      return false;
  }
}

}  // namespace platform
