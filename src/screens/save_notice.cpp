/*
 * showSaveFailure writes the first line into a fixed buffer, sets a deadline four seconds ahead
 * and registers drawNotice as the platform's frame overlay. drawNotice paints both lines until the
 * clock reaches that deadline, then unregisters itself. A second failure before then replaces the
 * text and pushes the deadline out.
 */
#include "screens/save_notice.h"

#include <cstdio>

#include "platform/platform.h"
#include "render/text.h"

namespace {

constexpr Uint32 kShownMs = 4000;

char firstLine[64];
Uint32 shownUntil = 0;

// Yellow letters on a black shadow stand out on every screen's top.
void drawShadowed(SDL_Surface* target, const char* text, int x, int y) {
  drawText(target, text, x + 1, y + 1, 0, 0, 0);
  drawText(target, text, x, y, 255, 220, 64);
}

void drawNotice(SDL_Surface* target) {
  if (platform::ticks() >= shownUntil) {
    platform::setFrameOverlay(nullptr);
    return;
  }
  drawShadowed(target, firstLine, 40, 2);
  drawShadowed(target, "The game's folder could not be written.", 40, 14);
}

}  // namespace

void showSaveFailure(const char* what) {
  // snprintf cuts a long `what` short to fit the 64 bytes, terminator included.
  std::snprintf(firstLine, sizeof firstLine, "%s could not be saved.", what);
  shownUntil = platform::ticks() + kShownMs;
  platform::setFrameOverlay(drawNotice);
}
