#include "screens/menu_frame.h"

#include "app/globals.h"
#include "platform/platform.h"
#include "render/emboss.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "store/settings.h"

SDL_Surface* countryMenuBox() {
  return settings.country == UK ? assets.menuBoxUK : assets.menuBoxUS;
}

void drawMenuBackdrop() {
  drawEmbossedBackground();
  drawImage(assets.logoLarge, 10, 0);
  drawImage(countryMenuBox(), 45, 40);
}

void takePageTurns(int& page, bool& finished) {
  SDL_Event event;
  while (platform::pollEvent(&event)) {
    handleWindowClose(event);
    handleVolume(event);
    if (isSelect(event)) {
      ++page;
    } else if (isQuitKey(event)) {
      quitRequested = 1;
      finished = true;
    }
  }
}

void selectPreviousStopping(MenuList& menu) {
  if (menu.selected > 1 && menu.fade == 0) --menu.selected;
}

void selectNextStopping(MenuList& menu) {
  if (menu.selected < menu.itemCount && menu.fade == 0) ++menu.selected;
}
