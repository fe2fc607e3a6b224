#include "menus/menu_frame.h"

#include "app/assets.h"
#include "render/emboss.h"
#include "render/text.h"
#include "save/settings.h"

SDL_Surface* countryMenuBox() {
  return settings.country == UK ? assets.menuBoxUK : assets.menuBoxUS;
}

void drawMenuBackdrop() {
  drawEmbossedBackground();
  drawImage(assets.logoLarge, 10, 0);
  drawImage(countryMenuBox(), 45, 40);
}

void selectPreviousWrapping(MenuList& menu) {
  if (menu.selected > 1 && !menu.chosen) {
    --menu.selected;
  } else {
    menu.selected = menu.itemCount;
  }
}

void selectNextWrapping(MenuList& menu) {
  if (menu.selected < menu.itemCount && !menu.chosen) {
    ++menu.selected;
  } else {
    menu.selected = 1;
  }
}

void selectPreviousStopping(MenuList& menu) {
  if (menu.selected > 1 && !menu.chosen) --menu.selected;
}

void selectNextStopping(MenuList& menu) {
  if (menu.selected < menu.itemCount && !menu.chosen) ++menu.selected;
}
