/*
 * Draws the backdrop of the menu-style screens, turns an information screen's pending events into
 * page turns, and steps a MenuList selection without wrapping. The backdrop follows the current
 * country's media.
 */
#include "screens/menu_frame.h"

#include "platform/platform.h"
#include "render/emboss.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "screens/session.h"
#include "screens/variant_media.h"
#include "store/settings.h"

SDL_Surface* countryMenuBox() { return currentMedia().menuBox; }

void drawMenuBackdrop() {
  drawEmbossedBackground();
  drawImage(assets.logoLarge, 10, 0);
  drawImage(countryMenuBox(), 45, 40);
}

void takePageTurns(int& page, bool& finished) {
  SDL_Event event;
  while (platform::pollEvent(&event)) {
    const SharedInput shared = takeSharedInput(event, Pausing::Never);
    // The loop keeps draining after a quit key, so a select press later in the same batch still
    // turns a page.
    if (shared == SharedInput::QuitKey) finished = true;
    if (shared == SharedInput::Other && isSelect(event)) ++page;
  }
}

void selectPreviousStopping(MenuList& menu) {
  // A nonzero fade means an item is opening, so the press is ignored.
  if (menu.selected > 1 && menu.fade == 0) --menu.selected;
}

void selectNextStopping(MenuList& menu) {
  if (menu.selected < menu.itemCount && menu.fade == 0) ++menu.selected;
}
