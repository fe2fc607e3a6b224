// Stand-in until this module lands.
#include "app/controls.h"

// Returns at once without waiting for or reading any event.
void waitForButton() {}
// Each predicate from here down ignores its event and returns false, so no event ever counts as
// handled, as a button, key, move or volume press.
bool handleWindowClose(const SDL_Event&) { return false; }
bool isButton(const SDL_Event&, int) { return false; }
bool isKey(const SDL_Event&, SDLKey) { return false; }
bool isSelect(const SDL_Event&) { return false; }
bool isVolUp(const SDL_Event&) { return false; }
bool isVolDown(const SDL_Event&) { return false; }
bool isQuitKey(const SDL_Event&) { return false; }
bool isMoveUp(const SDL_Event&) { return false; }
bool isMoveDown(const SDL_Event&) { return false; }
bool isMoveLeft(const SDL_Event&) { return false; }
bool isMoveRight(const SDL_Event&) { return false; }
bool handleVolume(const SDL_Event&) { return false; }
