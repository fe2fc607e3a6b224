// Money as the game writes it: whole amounts with thousands commas, the
// variant's currency sign, and the banker's rounding.
#pragma once

#include <cstddef>
#include <cstdint>

struct Variant;

// The whole dollars or pounds of an amount, the fraction dropped. Amounts in
// play lie between 0 and one million; anything outside the unsigned 32-bit
// range (or not a number) is held at its nearest end instead of wrapping.
uint32_t wholeAmount(double amount);

// n with a comma before every group of three digits; the result lives in one
// shared buffer until the next call.
const char* formatThousands(uint32_t n);
// 1000 below 1500, otherwise n rounded to the nearest thousand.
int roundToThousand(int n);

// An amount as every screen writes it, into `out` (always terminated). From
// one dollar or pound on: the variant's currency sign and the whole amount
// with commas ("$13,000", "\xA3" "2"); below that the cents or pennies
// ("$0.50", "50p").
void writeMoneyText(char* out, std::size_t size, const Variant& variant, double amount);
