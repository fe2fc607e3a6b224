// The control-hint strip: one button icon and one line of text at a time,
// stepping through the current mode's hints by whole seconds.
#include "screens/hints.h"

#include "app/globals.h"
#include "platform/platform.h"
#include "render/text.h"
#include "screens/assets.h"
#include "store/settings.h"

int hintMode = 1;
Uint32 hintCycleStart = 0;

namespace {

void drawHint(SDL_Surface* icon, const char* text) {
  drawImage(icon, 1, 229);
  drawText(screen, text, 17, 225, 0, 0, 0);
}

}  // namespace

void drawControlHints() {
  const Uint32 seconds = (platform::ticks() - hintCycleStart) / 1000;
  drawImage(settings.country == UK ? assets.controlBarUK : assets.controlBarUS, 0, 228);

  switch (hintMode) {
    case 1:  // menus: three hints of three seconds, then one empty pass
      if (seconds > 8) {
        hintCycleStart = platform::ticks();
      } else if (seconds <= 2) {
        drawHint(assets.controlX, "Choose selected Option");
      } else if (seconds <= 5) {
        drawHint(assets.controlUpDown, "Move between Options");
      } else {
        drawHint(assets.controlLeftRight, "Change chosen Option");
      }
      break;
    case 2:  // high scores: two hints, then one empty pass
      if (seconds > 5) {
        hintCycleStart = platform::ticks();
      } else if (seconds <= 2) {
        drawHint(assets.controlX, "Return to Main Menu");
      } else {
        drawHint(assets.controlLeftRight, "Change between US and UK highscores");
      }
      break;
    case 3:  // credits: one hint for ever
      if (seconds > 2) hintCycleStart = platform::ticks();
      drawHint(assets.controlX, "Return to Main Menu");
      break;
    default:
      break;
  }
}
