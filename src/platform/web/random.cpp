// The C library's random numbers as the desktop's C library makes them
// (its additive feedback generator, 31 words): the game seeds rand() from
// its clock, so with the same seed the browser deals the same boxes, remarks
// and crowd sounds, and a scripted game plays out exactly as on the desktop.
#include <cstdint>

namespace {

constexpr int kWords = 34;
constexpr int kDiscard = 310;
uint32_t state[kWords];
int at = 0;
bool seeded = false;

uint32_t next() {
  // state holds the last 34 values; the new one is r[i-31] + r[i-3].
  const uint32_t value = state[(at + kWords - 31) % kWords] + state[(at + kWords - 3) % kWords];
  state[at] = value;
  at = (at + 1) % kWords;
  return value;
}

void seed(unsigned seedValue) {
  int32_t word = static_cast<int32_t>(seedValue == 0 ? 1 : seedValue);
  state[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < 31; ++i) {
    const int32_t hi = word / 127773;
    const int32_t lo = word % 127773;
    word = 16807 * lo - 2836 * hi;
    if (word < 0) word += 2147483647;
    state[i] = static_cast<uint32_t>(word);
  }
  for (int i = 31; i < kWords; ++i) state[i] = state[i - 31];
  at = 0;
  for (int i = 0; i < kDiscard; ++i) next();
  seeded = true;
}

}  // namespace

extern "C" {

void srand(unsigned seedValue) { seed(seedValue); }

int rand(void) {
  if (!seeded) seed(1);
  return static_cast<int>(next() >> 1);
}

}  // extern "C"
