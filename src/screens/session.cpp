#include "screens/session.h"

#include "platform/platform.h"
#include "rules/game_state.h"
#include "store/settings.h"

uint8_t quitRequested = 0;
uint8_t gameInProgress = 0;

const Variant& currentVariant() { return variantFor(settings.country); }

int boxCount() { return knownCountry(settings.country) ? currentVariant().boxCount : 0; }

// Seeded from the clock: two games started at the same tick hide the same
// values in the same boxes.
void newGame() { newGame(currentVariant(), platform::ticks()); }

void shuffleBoxes() { shuffleBoxes(boxCount()); }

void swapPlayerBox() { swapPlayerBox(boxCount()); }
