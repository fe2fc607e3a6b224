// The control-hint strip: one button icon and one line of text at a time,
// stepping through the current mode's hints by whole seconds.
#include "screens/hints.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "screens/variant_media.h"
#include "store/settings.h"

int hintMode = 1;
Uint32 hintCycleStart = 0;

namespace {

// The picture of the control on the device in use, and the text after it
// (a wider key cap pushes the text along).
void drawHint(Control control, const char* text) {
  SDL_Surface* icon = controlPicture(control);
  drawImage(icon, 1, 229);
  const int iconWidth = icon ? icon->w : 14;
  drawText(screen, text, iconWidth > 14 ? iconWidth + 3 : 17, 226, 0, 0, 0);
}

}  // namespace

void drawControlHints() {
  const Uint32 seconds = (platform::ticks() - hintCycleStart) / 1000;
  drawImage(currentMedia().controlBar, 0, 228);

  switch (hintMode) {
    case 1:  // menus: three hints of three seconds, then one empty pass
      if (seconds > 8) {
        hintCycleStart = platform::ticks();
      } else if (seconds <= 2) {
        drawHint(Control::Select, "Choose selected Option");
      } else if (seconds <= 5) {
        drawHint(Control::UpDown, "Move between Options");
      } else {
        drawHint(Control::LeftRight, "Change chosen Option");
      }
      break;
    case 2:  // high scores: two hints, then one empty pass
      if (seconds > 5) {
        hintCycleStart = platform::ticks();
      } else if (seconds <= 2) {
        drawHint(Control::Select, "Return to Main Menu");
      } else {
        drawHint(Control::LeftRight, "Change between US and UK highscores");
      }
      break;
    case 3:  // credits: one hint for ever
      if (seconds > 2) hintCycleStart = platform::ticks();
      drawHint(Control::Select, "Return to Main Menu");
      break;
    default:
      break;
  }
}
