// Amounts as every screen writes them: one format per variant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "screens/scene_parts.h"
#include "store/settings.h"

namespace {

TEST(MoneyText, WholeUnitsWithCommasCentsAndPenceBelow) {
  const struct {
    uint8_t country;
    double amount;
    const char* text;
  } cases[] = {
      {US, 13000, "$13,000"},
      {US, 456.78, "$456"},
      {US, 0.4545, "$0.45"},
      {US, 0.01, "$0.01"},
      {US, 0.999, "$0.99"},
      {US, 1, "$1"},
      {UK, 0.01, "1p"},
      {UK, 0.10, "10p"},
      {UK, 0.50, "50p"},
      {UK, 0, "0p"},
      {US, 0, "$0.00"},
      {US, 1000000, "$1,000,000"},
      {UK, 9000,
       "\xA3"
       "9,000"},
      {UK, 2.618,
       "\xA3"
       "2"},
      // Never met in play; held at the ends of the range instead of wrapping.
      {US, -5, "$0.00"},
      {US, 1e12, "$4,294,967,295"},
      {US, std::numeric_limits<double>::quiet_NaN(), "$0.00"},
      {US, std::numeric_limits<double>::infinity(), "$4,294,967,295"},
  };
  for (const auto& c : cases) {
    settings.country = c.country;
    char text[24];
    writeMoneyText(text, sizeof text, c.amount);
    EXPECT_EQ(std::string(text), c.text) << c.amount;
  }
}

}  // namespace
