// Stand-in until this module lands.
#include "app/globals.h"

#include <cstdlib>
void openFontSmall(uint8_t) {}
void openFontMedium(uint8_t) {}
void openFontLarge(uint8_t) {}
void shutdownToMenu() { std::exit(0); }
