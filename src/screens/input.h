// The console's buttons, the keys that stand in for them, and the shared
// waiting operation.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

// Buttons of joystick 0 as the console reports them.
enum Button {
  Up = 0,
  UpLeft = 1,
  Left = 2,
  DownLeft = 3,
  Down = 4,
  DownRight = 5,
  Right = 6,
  UpRight = 7,
  Start = 8,
  Select = 9,
  L = 10,
  R = 11,
  A = 12,
  B = 13,
  Y = 14,
  X = 15,
  VolUp = 16,
  VolDown = 17,
  Click = 18,
};
constexpr int kButtonCount = 19;

// The one place where a screen's poll meets what every screen shares: the
// window's close button leaves the program, the volume buttons and keys step
// the volume. In a game Start, Escape and Clear (and key x, where the screen
// says so) open the pause menu, whose Quit is the one way out of a game, so
// no single key loses it. Elsewhere Escape and Clear set quitRequested where
// they quit. Only these functions and the main menu open the pause menu or
// leave the program.
enum class Pausing { Never, InGame, InGameOrKeyX };
enum class SharedInput {
  Taken,    // used up here
  Paused,   // the pause menu was opened and has been left
  QuitKey,  // Escape or Clear outside a game (quitRequested set where `escapeQuits`)
  Other     // for the screen
};
SharedInput takeSharedInput(const SDL_Event& event, Pausing pausing, bool escapeQuits = true);

// One event of a screen that asks Devu or No Devu (the banker's offer, the
// switch offer): the shared input of a game, then what the event means for
// the question. After the pause menu's Quit the question still takes its
// answer.
enum class AnswerInput { Other, Left, Right, Select };
AnswerInput takeAnswerInput(const SDL_Event& event);

// Name entry reads held keys and buttons, so holding one keeps acting. Keys
// and buttons are held in tables of their own: a key code is never read as
// a button number (Return is 13 and Backspace 8, like the buttons B and
// Start).
struct HeldControls {
  uint8_t keys[SDLK_LAST] = {};  // by key code, 0..322
  uint8_t buttons[256] = {};     // by button number, 0..255
};
// Records a key or button going down (1) or up (0). Codes outside the
// tables are ignored; any other event changes nothing.
void recordHeldState(HeldControls& held, const SDL_Event& event);

// How the program is left: start-up hands in its shutdown. Without one the
// program simply ends.
void setShutdown(void (*shutdown)());
[[noreturn]] void leaveProgram();

// Takes events until at least one button or key press was taken and the
// queue is empty (the notice page, the value list). No game stands behind
// these screens: the volume and the quit keys act first, nothing pauses.
void waitForButton();

// One event on a screen where any press goes on: VolUp and VolDown step the
// volume; `inGame` (the box opening, the final stage), Start, Escape and
// Clear open the pause menu; elsewhere Escape and Clear set quitRequested.
// Returns true when the event was a button or key press.
bool takeAnyPressEvent(const SDL_Event& event, bool inGame);

// Desktop conveniences shared by every event loop: the window's close button
// leaves the program at once. Returns true when the event was consumed.
bool handleWindowClose(const SDL_Event& event);

// What a press means on the screens that read presses (not name entry).
// A joystick event is read by its button number only and a key event by its
// key symbol only; Return and Space also count as X (select).
bool isButton(const SDL_Event& event, int button);
bool isKey(const SDL_Event& event, SDLKey key);
bool isSelect(const SDL_Event& event);     // X, key s, Return, Space
bool isVolUp(const SDL_Event& event);      // VolUp, key c
bool isVolDown(const SDL_Event& event);    // VolDown, key v
bool isQuitKey(const SDL_Event& event);    // Escape, Clear
bool isMoveUp(const SDL_Event& event);     // Up, arrow up
bool isMoveDown(const SDL_Event& event);   // Down, arrow down
bool isMoveLeft(const SDL_Event& event);   // Left, arrow left
bool isMoveRight(const SDL_Event& event);  // Right, arrow right
// Applies VolUp/VolDown; returns true when the event was one of them.
bool handleVolume(const SDL_Event& event);

// ---- naming the controls ----
// Every instruction names a control the player can press: the console's
// words and pictures while the last press came from a button, the keyboard's
// keys while it came from a key (see platform::lastPressDevice).
bool usingKeyboard();

enum class Control {
  Select,     // X; Enter (s and Space work too)
  UpDown,     // UP and DOWN; the arrow keys
  LeftRight,  // LEFT and RIGHT; the arrow keys
  Delete,     // B in name entry; Backspace
  Save,       // START in name entry; Enter
  Pause,      // START in a game; Esc
};
// The name of a control on the device in use, as the texts write it.
const char* controlName(Control control);
// Its picture for the hint bar and the box opening (10 pixels high; the
// buttons are 14 wide, the key caps wider). Pause and Save have none.
SDL_Surface* controlPicture(Control control);
// "Press X to continue." or "Press Enter to continue.".
const char* pressToContinueText();
