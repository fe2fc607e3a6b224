// The control-hint strip, in-process on the virtual clock: which icon shows
// at the edges of each mode's whole-second slots, and when a cycle restarts.
#include "screens/hints.h"

#include <gtest/gtest.h>

#include <string>

#include "render/context.h"
#include "in_process.h"
#include "platform/platform.h"
#include "screens/assets.h"
#include "store/settings.h"

namespace {

constexpr Uint32 kStripUS = 0x111111, kStripUK = 0x222222;
constexpr Uint32 kIconX = 0xAA0000, kIconUpDown = 0x00AA00, kIconLeftRight = 0x0000AA;
constexpr Uint32 kKeyEnter = 0x550000, kKeyUpDown = 0x005500, kKeyLeftRight = 0x000055;

SDL_Surface* solid(int w, int h, Uint32 colour) { return makeSurface(w, h, colour); }
Uint32 pixelAt(int x, int y) { return pixel(screen, x, y); }

class Hints : public ::testing::Test {
 protected:
  void SetUp() override {
    startVirtualClock();
    platform::delay(60000);  // well past zero, so cycle starts can lie behind
    savedScreen = screen;
    savedSettings = settings;
    screen = solid(320, 240, 0);
    assets.controlBarUS = solid(320, 12, kStripUS);
    assets.controlBarUK = solid(320, 12, kStripUK);
    assets.controlX = solid(14, 10, kIconX);
    assets.controlUpDown = solid(14, 10, kIconUpDown);
    assets.controlLeftRight = solid(14, 10, kIconLeftRight);
    assets.keyEnter = solid(18, 10, kKeyEnter);
    assets.keyUpDown = solid(21, 10, kKeyUpDown);
    assets.keyLeftRight = solid(21, 10, kKeyLeftRight);
    settings.country = US;
    // The console's pictures, as after a button press.
    platform::setLastPressDevice(platform::Device::Buttons);
  }
  void TearDown() override {
    for (SDL_Surface** s : {&assets.controlBarUS, &assets.controlBarUK, &assets.controlX,
                            &assets.controlUpDown, &assets.controlLeftRight, &assets.keyEnter,
                            &assets.keyUpDown, &assets.keyLeftRight, &screen}) {
      SDL_FreeSurface(*s);
      *s = nullptr;
    }
    screen = savedScreen;
    settings = savedSettings;
    hintMode = 1;
    platform::reset();
  }
  // Draws the strip `elapsed` ms into a cycle; returns the colour in the
  // middle of the icon's place.
  Uint32 iconAfter(int mode, Uint32 elapsed) {
    hintMode = mode;
    hintCycleStart = platform::ticks() - elapsed;
    startSet = hintCycleStart;
    SDL_FillRect(screen, nullptr, 0);
    drawControlHints();
    return pixelAt(8, 234);
  }
  bool cycleRestarted() const {
    return hintCycleStart != startSet && hintCycleStart == platform::ticks();
  }

  Uint32 startSet = 0;
  SDL_Surface* savedScreen = nullptr;
  Settings savedSettings{};
};

TEST_F(Hints, EachModeStepsThroughItsSlotsAndRestartsAfterAnEmptyPass) {
  struct Case {
    int mode;
    Uint32 elapsed;
    Uint32 icon;
    bool restarts;
  } cases[] = {
      {1, 0, kIconX, false},
      {1, 2999, kIconX, false},
      {1, 3000, kIconUpDown, false},
      {1, 5999, kIconUpDown, false},
      {1, 6000, kIconLeftRight, false},
      {1, 8900, kIconLeftRight, false},
      {1, 9000, kStripUS, true},
      {2, 2999, kIconX, false},
      {2, 3000, kIconLeftRight, false},
      {2, 5999, kIconLeftRight, false},
      {2, 6000, kStripUS, true},
      {3, 0, kIconX, false},
      {3, 2999, kIconX, false},
      {3, 3000, kIconX, true},
      {3, 500000, kIconX, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.elapsed) + " ms");
    EXPECT_EQ(iconAfter(c.mode, c.elapsed), c.icon);
    EXPECT_EQ(pixelAt(200, 230), kStripUS) << "the strip is always drawn";
    EXPECT_EQ(cycleRestarted(), c.restarts);
  }
  // After the empty pass the cycle starts again with its first hint.
  EXPECT_EQ(iconAfter(1, 9000), kStripUS);
  hintMode = 1;
  SDL_FillRect(screen, nullptr, 0);
  drawControlHints();
  EXPECT_EQ(pixelAt(8, 234), kIconX);
}

TEST_F(Hints, TheUkStripCarriesTheSameHints) {
  settings.country = UK;
  EXPECT_EQ(iconAfter(1, 4000), kIconUpDown);
  EXPECT_EQ(pixelAt(200, 230), kStripUK);
}

TEST_F(Hints, AfterAKeyPressTheKeyCapsShowInTheSameSlots) {
  platform::setLastPressDevice(platform::Device::Keyboard);
  EXPECT_EQ(iconAfter(1, 0), kKeyEnter);
  EXPECT_EQ(iconAfter(1, 3000), kKeyUpDown);
  EXPECT_EQ(iconAfter(1, 6000), kKeyLeftRight);
  EXPECT_EQ(iconAfter(2, 3000), kKeyLeftRight);
  EXPECT_EQ(iconAfter(3, 0), kKeyEnter);
  // The wider caps end where the button icons' text would begin; the
  // strip shows between the cap and the text.
  EXPECT_EQ(pixelAt(18, 234), kKeyEnter);
  EXPECT_EQ(pixelAt(20, 230), kStripUS);
}

}  // namespace
