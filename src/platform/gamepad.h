// Gamepads on a desktop. The game reads the console's buttons (joystick-0
// buttons Up 0 ... Click 18); a desktop pad numbers its buttons, sticks and
// d-pad its own way. A pad mapping says which of the pad's buttons, axes and
// hats stand for which console button, and a PadTranslator turns the pad's
// events into the console's button presses and releases.
//
// Mappings are text, one binding a line ('#' starts a comment):
//   pad NAME            starts an entry for pads whose SDL name contains NAME
//                       (any case); several pad lines in a row share one
//                       entry, and "pad *" matches every pad
//   button N CONSOLE    pad button N (0-255) is the console button CONSOLE
//   axis N NEG POS      axis N (0-255): the negative end is NEG, the positive
//                       end POS; "-" for none
//   hat N               hat N (0-255) is the four arrows
//   deadzone V          axis values from -V to V (1-32767) count as centred
// CONSOLE is a console button name: Up, Down, Left, Right, X, B, A, Y,
// Start, Select, L, R, VolUp, VolDown, Click, ...
// The built-in table is written the same way (builtInPadMappings()).
#pragma once

#include <SDL/SDL.h>

#include <array>
#include <string>
#include <vector>

namespace platform {

constexpr int kDefaultDeadZone = 8000;

struct PadMapping {
  std::vector<std::string> names;            // parts of SDL names; "*" is every pad
  std::array<int, 256> buttons;              // pad button -> console button, -1 none
  std::array<std::array<int, 2>, 256> axes;  // axis -> {negative, positive}
  std::array<bool, 256> hats;                // hat -> the four arrows
  int deadZone = kDefaultDeadZone;
  PadMapping();
  // Whether this entry is for a pad of this SDL name.
  bool matches(const std::string& padName) const;
};

// Reads mapping text. Every good entry is appended to `pads`; a bad line is
// left out with a message "FILE:LINE: what" appended to `errors`, and the
// reading goes on. `fileName` is only used in the messages.
void parsePadMappings(const std::string& text, const std::string& fileName,
                      std::vector<PadMapping>& pads, std::vector<std::string>& errors);

// The table of common pads, built into the game, and its text.
const std::vector<PadMapping>& builtInPadMappings();
const char* builtInPadMappingText();

// The mapping a pad gets: the first entry of `own` (the player's file) that
// matches its name, else the first of the built-in table, else the default
// (the common layout: face buttons 0-3, shoulders 4-5, Select 6, Start 7,
// the left stick on axes 0 and 1, the d-pad on hat 0). A joystick with no
// axes, no hat and at least the console's 19 buttons is the console's own
// button set and gets its buttons unchanged. `which` receives a name for
// the choice: the matching name, "default" or "console".
PadMapping choosePadMapping(const std::vector<PadMapping>& own, const std::string& padName,
                            int buttons, int axes, int hats, std::string& which);

// Turns one pad's events into console button events (joystick 0,
// SDL_JOYBUTTONDOWN / SDL_JOYBUTTONUP). A console button held by two
// controls at once (the d-pad and the stick) is pressed when the first
// takes it and released when the last lets go. An axis presses its button
// when it passes the dead zone and releases it only when it comes back to
// half the dead zone, so a stick held at the edge never repeats a move.
class PadTranslator {
 public:
  void setMapping(const PadMapping& mapping);
  // Appends what `event` means to `out`; returns false when the event is not
  // a joystick event (it is left alone).
  bool translate(const SDL_Event& event, std::vector<SDL_Event>& out);

 private:
  void setHeld(int control, int console, bool held, std::vector<SDL_Event>& out);

  PadMapping mapping_;
  // Which console button each control holds: buttons 0-255, then the
  // axes' two ends, then each hat's four directions.
  std::vector<int> holding_ = std::vector<int>(256 + 512 + 1024, -1);
  std::array<int, 32> holders_{};  // how many controls hold each console button
};

}  // namespace platform
