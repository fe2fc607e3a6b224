// Scripted input: one step per line, '#' starts a comment.
//   wait MS          let MS ms of game time pass before the next step
//   press NAME       a press and its release, delivered together
//   hold NAME        the press alone
//   release NAME     the release alone
//   shot NAME        save the screen as NAME.png in the shots directory
//   close            the window system's quit request
//   pad NAME         a gamepad called NAME (the rest of the line) is plugged
//                    in; its events go through its mapping (gamepad.h)
//   axis N VALUE     the pad's axis N moves to VALUE (-32768 to 32767)
//   hat N POSITION   the pad's hat N moves to centre, up, down, left, right,
//                    upleft, upright, downleft or downright
// NAME is a console button name (Up, X, Start, ...), a button number 0-18,
// "key:" and an SDL 1.2 key name in lower case (key:s, key:escape, ...), or
// "pad:" and a button number of the gamepad (pad:0).
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ScriptStep {
  enum class Kind { Wait, Press, Hold, Release, Shot, Close, Pad, Axis, Hat };
  Kind kind = Kind::Wait;
  int waitMs = 0;      // Wait
  bool isKey = false;  // Press, Hold, Release: key symbol or joystick button
  bool isPad = false;  // Press, Hold, Release: a button of the gamepad
  int code = 0;        // the SDL key symbol, the button, axis or hat number
  int value = 0;       // Axis: the position; Hat: SDL_HAT_* bits
  std::string name;    // Shot: the picture's name (letters, digits, '-', '_');
                       // Pad: the gamepad's name
};

// Parses a whole script. On the first bad line returns false, with its
// 1-based number in `badLine` and what is wrong in `error`.
bool parseScript(const std::string& text, std::vector<ScriptStep>& steps, int& badLine,
                 std::string& error);

// Key symbol for a lower-case SDL 1.2 key name ("s", "escape", "up"), or -1.
int keyCodeForName(const std::string& name);
// Button number for a console button name ("X", "VolUp"), or -1.
int buttonForName(const std::string& name);

// A word from a file as an error message quotes it: cut short, and with
// anything unprintable spelled out, so that a damaged file cannot flood the
// terminal or send it control codes.
std::string quotedWord(const std::string& word);

}  // namespace platform
