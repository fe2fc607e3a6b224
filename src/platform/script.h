// Scripted input: one step per line, '#' starts a comment.
//   wait MS          let MS ms of game time pass before the next step
//   press NAME       a press and its release, delivered together
//   hold NAME        the press alone
//   release NAME     the release alone
//   shot NAME        save the screen as NAME.png in the shots directory
//   close            the window system's quit request
// NAME is a console button name (Up, X, Start, ...), a button number 0-18,
// or "key:" and an SDL 1.2 key name in lower case (key:s, key:escape, ...).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ScriptStep {
  enum class Kind { Wait, Press, Hold, Release, Shot, Close };
  Kind kind = Kind::Wait;
  int waitMs = 0;      // Wait
  bool isKey = false;  // Press, Hold, Release: key symbol or joystick button
  int code = 0;        // the SDL key symbol or the button number
  std::string name;    // Shot: the picture's name (letters, digits, '-', '_')
};

// Parses a whole script. On the first bad line returns false, with its
// 1-based number in `badLine` and what is wrong in `error`.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, int& badLine,
                 std::string& error);

// Key symbol for a lower-case SDL 1.2 key name ("s", "escape", "up"), or -1.
int keyCodeForName(const std::string& name);
// Button number for a console button name ("X", "VolUp"), or -1.
int buttonForName(const std::string& name);

}  // namespace platform
