#include "screens/input.h"

#include "platform/platform.h"
#include "render/context.h"
#include "screens/assets.h"
#include "screens/pause_menu.h"
#include "screens/session.h"
#include "store/settings.h"

namespace {

void (*shutdownHandler)() = nullptr;

}  // namespace

void setShutdown(void (*shutdown)()) { shutdownHandler = shutdown; }

void leaveProgram() {
  if (shutdownHandler) shutdownHandler();
  platform::exitProgram(0);
}

bool handleWindowClose(const SDL_Event& event) {
  // On a desktop the window's close button must work on every screen; it
  // leaves the program the same way as quitting from the main menu.
  if (event.type == SDL_QUIT) leaveProgram();
  return false;
}

SharedInput takeSharedInput(const SDL_Event& event, Pausing pausing, bool escapeQuits) {
  if (handleWindowClose(event) || handleVolume(event)) return SharedInput::Taken;
  const bool pauses = (pausing != Pausing::Never && (isButton(event, Start) || isQuitKey(event))) ||
                      (pausing == Pausing::InGameOrKeyX && isKey(event, SDLK_x));
  if (pauses) {
    showPauseMenu();
    return SharedInput::Paused;
  }
  if (isQuitKey(event)) {
    if (escapeQuits) quitRequested = 1;
    return SharedInput::QuitKey;
  }
  return SharedInput::Other;
}

AnswerInput takeAnswerInput(const SDL_Event& event) {
  if (takeSharedInput(event, Pausing::InGame) != SharedInput::Other) return AnswerInput::Other;
  if (isMoveLeft(event)) return AnswerInput::Left;
  if (isMoveRight(event)) return AnswerInput::Right;
  if (isSelect(event)) return AnswerInput::Select;
  return AnswerInput::Other;
}

bool isButton(const SDL_Event& event, int button) {
  return event.type == SDL_JOYBUTTONDOWN && event.jbutton.button == button;
}

bool isKey(const SDL_Event& event, SDLKey key) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == key;
}

bool isSelect(const SDL_Event& event) {
  return isButton(event, X) || isKey(event, SDLK_s) || isKey(event, SDLK_RETURN) ||
         isKey(event, SDLK_SPACE);
}

bool isVolUp(const SDL_Event& event) { return isButton(event, VolUp) || isKey(event, SDLK_c); }

bool isVolDown(const SDL_Event& event) { return isButton(event, VolDown) || isKey(event, SDLK_v); }

bool isQuitKey(const SDL_Event& event) {
  return isKey(event, SDLK_ESCAPE) || isKey(event, SDLK_CLEAR);
}

bool isMoveUp(const SDL_Event& event) { return isButton(event, Up) || isKey(event, SDLK_UP); }

bool isMoveDown(const SDL_Event& event) { return isButton(event, Down) || isKey(event, SDLK_DOWN); }

bool isMoveLeft(const SDL_Event& event) { return isButton(event, Left) || isKey(event, SDLK_LEFT); }

bool isMoveRight(const SDL_Event& event) {
  return isButton(event, Right) || isKey(event, SDLK_RIGHT);
}

bool handleVolume(const SDL_Event& event) {
  if (isVolUp(event)) {
    changeVolume(1);
    return true;
  }
  if (isVolDown(event)) {
    changeVolume(0);
    return true;
  }
  return false;
}

bool takeAnyPressEvent(const SDL_Event& event, bool inGame) {
  handleWindowClose(event);
  if (event.type == SDL_JOYBUTTONDOWN) {
    // Any button counts; these do their usual job first.
    if (event.jbutton.button == VolUp) {
      changeVolume(1);
    } else if (event.jbutton.button == VolDown) {
      changeVolume(0);
    } else if (inGame && event.jbutton.button == Start) {
      showPauseMenu();
    }
    return true;
  }
  if (event.type == SDL_KEYDOWN) {
    // Any key counts; the quit keys act first: in a game they pause it,
    // elsewhere they ask to quit.
    if (isQuitKey(event)) {
      if (inGame) {
        showPauseMenu();
      } else {
        quitRequested = 1;
      }
    }
    return true;
  }
  return false;  // releases, mouse and window events
}

void waitForButton() {
  bool pressed = false;
  SDL_Event event;
  for (;;) {
    // No sleeping here: an empty poll already lets time pass.
    if (!platform::pollEvent(&event)) {
      if (pressed) return;
      continue;
    }
    // No game stands behind these screens, so nothing opens the pause menu.
    if (takeAnyPressEvent(event, false)) pressed = true;
  }
}

bool usingKeyboard() { return platform::lastPressDevice() == platform::Device::Keyboard; }

namespace {

struct ControlNames {
  const char* button;
  const char* key;
};

// Indexed by Control. The button names are the console's own words.
const ControlNames kControlNames[] = {
    {"X", "Enter"},                        // Select
    {"UP and DOWN", "Up and Down"},        // UpDown
    {"LEFT and RIGHT", "Left and Right"},  // LeftRight
    {"B", "Backspace"},                    // Delete
    {"START", "Enter"},                    // Save
    {"START", "Esc"},                      // Pause
};

}  // namespace

const char* controlName(Control control) {
  const ControlNames& names = kControlNames[static_cast<int>(control)];
  return usingKeyboard() ? names.key : names.button;
}

SDL_Surface* controlPicture(Control control) {
  const bool keys = usingKeyboard();
  switch (control) {
    case Control::Select:
      return keys ? assets.keyEnter : assets.controlX;
    case Control::UpDown:
      return keys ? assets.keyUpDown : assets.controlUpDown;
    case Control::LeftRight:
      return keys ? assets.keyLeftRight : assets.controlLeftRight;
    default:
      return nullptr;
  }
}

const char* pressToContinueText() {
  return usingKeyboard() ? "Press Enter to continue." : "Press X to continue.";
}

void recordHeldState(HeldControls& held, const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The codes come from outside the game: one beyond the table must
      // not write past its end.
      const int code = event.key.keysym.sym;
      if (code >= 0 && code < SDLK_LAST) held.keys[code] = event.type == SDL_KEYDOWN;
      break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
      held.buttons[event.jbutton.button] = event.type == SDL_JOYBUTTONDOWN;
      break;
    default:
      break;
  }
}
