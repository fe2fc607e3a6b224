/*
 * Checks the text helpers in two parts. Tables of worked cases cover the thousands and money
 * formatters and the rounding to thousands. The TextRendering fixture then opens a system font and
 * a small 32-bit surface for the drawing tests. Those tests point fontSmall at that font before
 * calling drawText or drawNumber, and compare raw surface bytes, so they check what is drawn
 * without reading any glyph.
 */
#include "render/text.h"

#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "render/context.h"
#include "rules/money.h"

TEST(Text, FormatThousands) {
  const struct {
    uint32_t n;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1, "1"},
      {100, "100"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {100000, "100,000"},
      {250000, "250,000"},
      {1000000, "1,000,000"},
      {1234567, "1,234,567"},
      {4294967295u, "4,294,967,295"},
  };
  for (const auto& c : cases) EXPECT_STREQ(formatThousands(c.n), c.text) << c.n;
}

// Rounds half up to the nearest thousand, never below 1000: 1499 gives 1000, 1500 gives 2000, and
// 0 and -5 both give 1000. INT_MAX ends in 647 and would round up past INT_MAX, so the expected
// value is the last thousand that fits.
TEST(Text, RoundToThousand) {
  const struct {
    int n, rounded;
  } cases[] = {
      {-5, 1000},       {0, 1000},        {499, 1000},       {500, 1000},
      {1499, 1000},     {1500, 2000},     {2499, 2000},      {2500, 3000},
      {250000, 250000}, {250499, 250000}, {999999, 1000000}, {INT_MAX, 2147483000},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToThousand(c.n), c.rounded) << c.n;
}

// Amounts under 1 keep two decimals, and 0.999 already shows as 1.00. From 1 up, amounts are
// rounded to a whole number with no separators, so 1.5 gives 2.
TEST(Text, MoneyTexts) {
  const struct {
    double amount;
    const char* text;
  } cases[] = {
      {0.01, "0.01"},
      {0.05, "0.05"},
      {0.5, "0.50"},
      {0.999, "1.00"},
      {1.0, "1"},
      {1.4, "1"},
      {1.5, "2"},
      {750.0, "750"},
      {1000.0, "1000"},
      {250000.0, "250000"},
      {1000000.0, "1000000"},
  };
  for (const auto& c : cases) {
    char text[20];
    formatMoney(text, sizeof text, c.amount);
    EXPECT_STREQ(text, c.text) << c.amount;
  }
  // Whatever the amount, the text stays inside its buffer.
  char small[8];
  // 1e300 has 301 integer digits, far more than the 7 characters an 8-byte buffer holds beside its
  // terminator.
  formatMoney(small, sizeof small, 1e300);
  EXPECT_LT(std::strlen(small), sizeof small);
}

// The font library takes the game's Latin-1 texts as they are: byte 0xA3 is
// the pound sign, and an empty text draws nothing.
class TextRendering : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font = TTF_OpenFont("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", 12);
    ASSERT_NE(font, nullptr);
    target = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 32, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    ASSERT_NE(target, nullptr);
    SDL_FillRect(target, nullptr, 0x203040);
  }
  void TearDown() override {
    // Cleared first so the global never names a font that has been closed.
    fontSmall = nullptr;
    if (target) SDL_FreeSurface(target);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
  }
  std::string pixels(SDL_Surface* surface) {
    // Copies pitch times height bytes, row padding included, so surfaces compare equal only byte
    // for byte.
    return std::string(static_cast<const char*>(surface->pixels), surface->pitch * surface->h);
  }
  TTF_Font* font = nullptr;
  SDL_Surface* target = nullptr;
};

TEST_F(TextRendering, PoundByteIsThePoundSign) {
  SDL_Color white = {255, 255, 255, 0};
  // TTF_RenderText reads its text as Latin-1 and TTF_RenderUTF8 reads UTF-8. The '#' render shows
  // that the comparison can tell two glyphs apart.
  SDL_Surface* latin1 = TTF_RenderText_Blended(font, "\xA3", white);
  SDL_Surface* unicode = TTF_RenderUTF8_Blended(font, "\xC2\xA3", white);
  SDL_Surface* hash = TTF_RenderUTF8_Blended(font, "#", white);
  ASSERT_TRUE(latin1 && unicode && hash);
  EXPECT_EQ(latin1->w, unicode->w);
  EXPECT_EQ(pixels(latin1), pixels(unicode));
  EXPECT_NE(pixels(latin1), pixels(hash));
  SDL_FreeSurface(latin1);
  SDL_FreeSurface(unicode);
  SDL_FreeSurface(hash);
}

TEST_F(TextRendering, EmptyTextLeavesTheTargetAlone) {
  fontSmall = font;
  const std::string before = pixels(target);
  drawText(target, "", 2, 2, 255, 255, 255);
  EXPECT_EQ(pixels(target), before);
  // Two literals, because "\xA35" would be read as one hex escape swallowing the 5.
  drawText(target,
           "\xA3"
           "5",
           2, 2, 255, 255, 255);
  EXPECT_NE(pixels(target), before);
}

// A number is drawn as the text of its decimal digits, sign and extremes
// included.
TEST_F(TextRendering, NumbersAreDrawnAsTheirDecimalText) {
  fontSmall = font;
  // Wider than the 64-pixel target, for numbers up to INT_MIN's eleven characters.
  SDL_Surface* wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 160, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  ASSERT_NE(wide, nullptr);
  for (int n : {0, 7, 26, 1000000, -5, INT_MIN, INT_MAX}) {
    SDL_FillRect(wide, nullptr, 0);
    drawText(wide, std::to_string(n).c_str(), 1, 1, 255, 255, 255);
    const std::string asText = pixels(wide);
    SDL_FillRect(wide, nullptr, 0);
    drawNumber(wide, n, 1, 1, 255, 255, 255);
    EXPECT_TRUE(pixels(wide) == asText) << n;  // (the pixels themselves say nothing to read)
  }
  SDL_FreeSurface(wide);
}
