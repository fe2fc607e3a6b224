#include "rules/money.h"

#include <cmath>
#include <cstdio>

#include "rules/variant.h"

namespace {

char thousands[14];  // "4,294,967,295" and the terminating zero

}  // namespace

uint32_t wholeAmount(double amount) {
  if (!(amount > 0.0)) return 0;  // also catches NaN
  if (amount >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(amount);
}

const char* formatThousands(uint32_t n) {
  char digits[16];
  const int length = std::snprintf(digits, sizeof digits, "%lu", static_cast<unsigned long>(n));
  int out = 0;
  for (int i = 0; i < length; ++i) {
    thousands[out++] = digits[i];
    const int remaining = length - i - 1;
    if (remaining != 0 && remaining % 3 == 0) thousands[out++] = ',';
  }
  thousands[out] = '\0';
  return thousands;
}

int roundToThousand(int n) {
  if (n < 500) return 1000;
  // Worked in a wider type so the largest amounts cannot overflow.
  const long long rounded = (static_cast<long long>(n) + 500) / 1000 * 1000;
  return rounded > 2147483000LL ? 2147483000 : static_cast<int>(rounded);
}

void writeMoneyText(char* out, std::size_t size, const Variant& variant, double amount) {
  if (amount >= 1.0) {
    std::snprintf(out, size, "%s%s", variant.currencySign, formatThousands(wholeAmount(amount)));
    return;
  }
  // Below one dollar or pound: the cents or pennies (the smallest prizes are
  // $0.01 and 1p). Nothing, or not a number, counts as none.
  int cents = amount > 0.0 ? static_cast<int>(std::floor(amount * 100.0 + 0.5)) : 0;
  if (cents > 99) cents = 99;
  if (variant.centsAfterSign) {
    std::snprintf(out, size, "%s0.%02d", variant.currencySign, cents);
  } else {
    std::snprintf(out, size, "%dp", cents);
  }
}
