#include <gtest/gtest.h>

#include <vector>

#include "screens/summary.h"

namespace {

SDL_Event keyEvent(Uint8 type, int code) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = static_cast<SDLKey>(code);
  return event;
}

SDL_Event buttonEvent(Uint8 type, int button) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.button = static_cast<Uint8>(button);
  return event;
}

// The table with guard bytes on both sides.
struct Guarded {
  uint8_t before[64] = {};
  uint8_t held[kHeldStateSize] = {};
  uint8_t after[64] = {};
};

}  // namespace

TEST(NameEntryHeldState, KeysAndButtonsShareOneTableAndStrayCodesAreIgnored) {
  Guarded state;
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_UP));
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONDOWN, 15));
  EXPECT_EQ(state.held[SDLK_UP], 1);
  EXPECT_EQ(state.held[15], 1);
  // Backspace is code 8, the Start button's number.
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  EXPECT_EQ(state.held[8], 1);
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONUP, 8));
  EXPECT_EQ(state.held[8], 0);
  recordHeldState(state.held, keyEvent(SDL_KEYUP, SDLK_UP));
  EXPECT_EQ(state.held[SDLK_UP], 0);
  // The last code of the table, and the highest button number there is.
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, kHeldStateSize - 1));
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONDOWN, 255));
  EXPECT_EQ(state.held[kHeldStateSize - 1], 1);
  EXPECT_EQ(state.held[255], 1);

  // Codes beyond either end, and events of other kinds, change nothing.
  const Guarded before = state;
  // (511 is the largest value an SDLKey can hold.)
  for (int code : {kHeldStateSize, kHeldStateSize + 1, 400, 511}) {
    recordHeldState(state.held, keyEvent(SDL_KEYDOWN, code));
  }
  SDL_Event other{};
  other.type = SDL_MOUSEBUTTONDOWN;
  recordHeldState(state.held, other);
  EXPECT_EQ(std::vector<uint8_t>(std::begin(state.held), std::end(state.held)),
            std::vector<uint8_t>(std::begin(before.held), std::end(before.held)));
  EXPECT_EQ(std::vector<uint8_t>(std::begin(state.before), std::end(state.before)),
            std::vector<uint8_t>(64, 0));
  EXPECT_EQ(std::vector<uint8_t>(std::begin(state.after), std::end(state.after)),
            std::vector<uint8_t>(64, 0));
}
