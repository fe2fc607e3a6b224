// Name entry's tables of held keys and buttons.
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

// The tables with guard bytes on both sides.
struct Guarded {
  uint8_t before[64] = {};
  HeldControls held;
  uint8_t after[64] = {};
};

std::vector<uint8_t> bytesOf(const HeldControls& held) {
  const auto* p = reinterpret_cast<const uint8_t*>(&held);
  return std::vector<uint8_t>(p, p + sizeof held);
}

}  // namespace

TEST(NameEntryHeldState, KeysAndButtonsAreKeptApartAndStrayCodesAreIgnored) {
  Guarded state;
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_UP));
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONDOWN, 15));
  EXPECT_EQ(state.held.keys[SDLK_UP], 1);
  EXPECT_EQ(state.held.buttons[15], 1);
  // Backspace is code 8 and Return 13, the numbers of Start and B: each
  // lands in its own table only.
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_BACKSPACE));
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_RETURN));
  EXPECT_EQ(state.held.keys[8], 1);
  EXPECT_EQ(state.held.keys[13], 1);
  EXPECT_EQ(state.held.buttons[8], 0);
  EXPECT_EQ(state.held.buttons[13], 0);
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONUP, 8));
  EXPECT_EQ(state.held.keys[8], 1);
  recordHeldState(state.held, keyEvent(SDL_KEYUP, SDLK_UP));
  EXPECT_EQ(state.held.keys[SDLK_UP], 0);
  // The last code of the key table, and the highest button number there is.
  recordHeldState(state.held, keyEvent(SDL_KEYDOWN, SDLK_LAST - 1));
  recordHeldState(state.held, buttonEvent(SDL_JOYBUTTONDOWN, 255));
  EXPECT_EQ(state.held.keys[SDLK_LAST - 1], 1);
  EXPECT_EQ(state.held.buttons[255], 1);

  // Codes beyond the end, and events of other kinds, change nothing.
  const Guarded before = state;
  // (511 is the largest value an SDLKey can hold.)
  for (int code : {static_cast<int>(SDLK_LAST), SDLK_LAST + 1, 400, 511}) {
    recordHeldState(state.held, keyEvent(SDL_KEYDOWN, code));
  }
  SDL_Event other{};
  other.type = SDL_MOUSEBUTTONDOWN;
  recordHeldState(state.held, other);
  EXPECT_EQ(bytesOf(state.held), bytesOf(before.held));
  EXPECT_EQ(std::vector<uint8_t>(std::begin(state.before), std::end(state.before)),
            std::vector<uint8_t>(64, 0));
  EXPECT_EQ(std::vector<uint8_t>(std::begin(state.after), std::end(state.after)),
            std::vector<uint8_t>(64, 0));
}
