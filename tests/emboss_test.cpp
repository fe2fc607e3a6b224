// The embossed background, in-process on small surfaces and the virtual
// clock: the slope map, the per-pixel lighting and the redraw pacing.
#include "render/emboss.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "render/context.h"
#include "in_process.h"
#include "platform/platform.h"
#include "screens/assets.h"

namespace {

constexpr int kW = 320;
constexpr int kH = 240;

void fill(SDL_Surface* s, Uint32 value) { SDL_FillRect(s, nullptr, value); }

// A light image whose every pixel is different, so a pixel's origin shows.
void fillPattern(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) pixel(s, x, y) = static_cast<Uint32>(y * 8 + x + 1);
  }
}

TEST(EmbossMap, SlopesAreHeightDifferencesModulo256WithAZeroBorder) {
  SDL_Surface* height = makeSurface(kW, kH);
  std::mt19937 random(7);
  // Only the blue byte is a height: the other channels carry noise.
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) pixel(height, x, y) = random() & 0xFFFFFF;
  }
  auto h = [&](int x, int y) { return static_cast<int>(pixel(height, x, y) & 0xFF); };
  std::vector<int16_t> map(kW * kH, 1234);
  computeEmbossMap(height, map.data());

  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int16_t got = map[y * kW + x];
      if (x == 0 || y == 0 || x == kW - 1 || y == kH - 1) {
        ASSERT_EQ(got, 0) << x << "," << y;
        continue;
      }
      const int horizontal = (h(x - 1, y) - h(x + 1, y) + 256) % 256;
      const int vertical = (h(x, y - 1) - h(x, y + 1) + 256) % 256;
      ASSERT_EQ(static_cast<uint16_t>(got), vertical * 256 + horizontal) << x << "," << y;
    }
  }

  // One worked example: left 0, right 200 gives 56; up 255, down 1 gives 254.
  fill(height, 0);
  pixel(height, 9, 10) = 0;
  pixel(height, 11, 10) = 200;
  pixel(height, 10, 9) = 255;
  pixel(height, 10, 11) = 1;
  computeEmbossMap(height, map.data());
  EXPECT_EQ(static_cast<uint16_t>(map[10 * kW + 10]), 0xFE38);

  // A height image smaller than the screen gives a flat map, not a crash.
  SDL_Surface* small = makeSurface(100, 100);
  fill(small, 0xFF);
  computeEmbossMap(small, map.data());
  for (int16_t v : map) ASSERT_EQ(v, 0);
  SDL_FreeSurface(small);
  SDL_FreeSurface(height);
}

TEST(EmbossMap, AddSaturatedClampsEachByteAndClearsTheTop) {
  struct Case {
    Uint32 a, b, sum;
  } cases[] = {
      {0x000000, 0x000000, 0x000000},     {0x102030, 0x010203, 0x112233},
      {0x80FF01, 0x80FF01, 0xFFFF02},     {0xFFFFFF, 0x000001, 0xFFFFFF},
      {0x00FF00, 0x000100, 0x00FF00},  // no carry into the next byte
      {0xAB000000, 0xCD000000, 0x000000}, {0x12345678, 0xFF000000, 0x345678},
  };
  for (const Case& c : cases)
    EXPECT_EQ(addSaturated(c.a, c.b), c.sum) << std::hex << c.a << "+" << c.b;
}

// The per-pixel pass over a small screen with a small light image.
class EmbossRender : public ::testing::Test {
 protected:
  void SetUp() override {
    target = makeSurface(40, 30);
    base = makeSurface(40, 30);
    light = makeSurface(8, 6);
    for (int y = 0; y < base->h; ++y) {
      for (int x = 0; x < base->w; ++x) pixel(base, x, y) = 0x404040 + static_cast<Uint32>(x);
    }
    fillPattern(light);
    savedMap = embossMap;
    embossMap = map.data();
    savedX = lightX;
    savedY = lightY;
    lightX = 10;
    lightY = 5;
  }
  void TearDown() override {
    embossMap = savedMap;
    lightX = savedX;
    lightY = savedY;
    SDL_FreeSurface(target);
    SDL_FreeSurface(base);
    SDL_FreeSurface(light);
  }
  bool underLight(int x, int y) const {
    return x >= lightX && x < lightX + light->w && y >= lightY && y < lightY + light->h;
  }

  std::vector<int16_t> map = std::vector<int16_t>(kW * kH, 0);
  int16_t* savedMap = nullptr;
  int savedX = 0, savedY = 0;
  SDL_Surface* target = nullptr;
  SDL_Surface* base = nullptr;
  SDL_Surface* light = nullptr;
};

TEST_F(EmbossRender, FlatMapShowsTheLightUndistortedAndTheBaseElsewhere) {
  renderEmbossed(target, base, light);
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) {
      const Uint32 expected =
          underLight(x, y) ? addSaturated(pixel(base, x, y), pixel(light, x - lightX, y - lightY))
                           : pixel(base, x, y);
      ASSERT_EQ(pixel(target, x, y), expected) << x << "," << y;
    }
  }
  // The light's top-left pixel lands exactly at (lightX, lightY).
  EXPECT_EQ(pixel(target, 10, 5), 0x404040u + 10 + 1);
}

TEST_F(EmbossRender, WhiteLightSaturatesAndBlackLightLeavesTheBase) {
  fill(light, 0xFFFFFF);
  renderEmbossed(target, base, light);
  EXPECT_EQ(pixel(target, 12, 7), 0xFFFFFFu);
  EXPECT_EQ(pixel(target, 9, 7), pixel(base, 9, 7));

  fill(light, 0x000000);
  renderEmbossed(target, base, light);
  for (int y = 0; y < target->h; ++y) {
    for (int x = 0; x < target->w; ++x) ASSERT_EQ(pixel(target, x, y), pixel(base, x, y));
  }
}

TEST_F(EmbossRender, SlopesShiftTheLightWithTheVerticalPartRoundedTowardZero) {
  fill(base, 0);
  struct Case {
    uint16_t slope;
    int dx, dy;  // where in the light the pixel looks, relative to flat
  } cases[] = {
      {0x0000, 0, 0},    {0x0001, 1, 0}, {0x00FF, -1, 0},  // the low byte is signed
      {0x0080, -128, 0}, {0x0100, 0, 1}, {0xFF00, 0, -1},
      {0xFF01, 1, 0},    // -255 / 256 is 0, not the high byte's -1
      {0xFEFF, -1, -1},  // -257 / 256 is -1
      {0x0201, 1, 2},
  };
  const int x = 13, y = 8;  // (3, 3) inside the light when flat
  for (const Case& c : cases) {
    map[y * kW + x] = static_cast<int16_t>(c.slope);
    renderEmbossed(target, base, light);
    const int lx = x - lightX + c.dx;
    const int ly = y - lightY + c.dy;
    const Uint32 expected =
        lx >= 0 && lx < light->w && ly >= 0 && ly < light->h ? pixel(light, lx, ly) : 0;
    EXPECT_EQ(pixel(target, x, y), expected) << std::hex << c.slope;
  }
}

// The redraw on the virtual clock: the full screen, the base picture and a
// light image installed as the loader would.
class EmbossPacing : public ::testing::Test {
 protected:
  void SetUp() override {
    startVirtualClock();
    savedScreen = screen;
    screen = makeSurface(kW, kH);
    assets.bg = makeSurface(kW, kH);
    fill(assets.bg, 0x202020);
    lightImage = makeSurface(200, 200);
    fill(lightImage, 0x101010);
    lightX = -300;
    nextBackgroundTick = 0;
  }
  void TearDown() override {
    SDL_FreeSurface(screen);
    SDL_FreeSurface(assets.bg);
    SDL_FreeSurface(lightImage);
    screen = savedScreen;
    assets.bg = nullptr;
    lightImage = nullptr;
    lightX = -300;
    nextBackgroundTick = 0;
    platform::reset();
  }
  SDL_Surface* savedScreen = nullptr;
};

TEST_F(EmbossPacing, RedrawsAtMostEvery33MsAndNeverCatchesUp) {
  platform::delay(100);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, -296);
  EXPECT_EQ(pixel(screen, 0, 0), 0x202020u);  // the light starts off screen
  EXPECT_GE(nextBackgroundTick, platform::ticks());

  // Within 33 ms: a 1 ms sleep and the screen left exactly as it was.
  fill(screen, 0xABCDEF);
  platform::delay(10);
  const Uint32 before = platform::ticks();
  drawEmbossedBackground();
  EXPECT_EQ(platform::ticks(), before + 1);
  EXPECT_EQ(lightX, -296);
  EXPECT_EQ(pixel(screen, 5, 5), 0xABCDEFu);
  EXPECT_EQ(pixel(screen, 319, 239), 0xABCDEFu);

  // After a long pause: one redraw, the light moves by one step only.
  platform::delay(500);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, -292);
  EXPECT_EQ(pixel(screen, 5, 5), 0x202020u);
  fill(screen, 0xABCDEF);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, -292);
  EXPECT_EQ(pixel(screen, 5, 5), 0xABCDEFu);
}

TEST_F(EmbossPacing, TheLightSweepsToTheRightEdgeAndStartsOver) {
  lightX = 592;
  platform::delay(100);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, 596);
  platform::delay(40);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, -300);
  platform::delay(40);
  drawEmbossedBackground();
  EXPECT_EQ(lightX, -296);
}

}  // namespace
