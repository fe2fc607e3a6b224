/*
 * Draws the backdrop shared by the menu screens and moves a menu list's selection one item at a
 * time, stopping at either end.
 */
#include "menus/menu_frame.h"

#include "app/assets.h"
#include "render/emboss.h"
#include "render/text.h"
#include "save/settings.h"

SDL_Surface* countryMenuBox() {
  // Any country other than UK gets the US box.
  return settings.country == UK ? assets.menuBoxUK : assets.menuBoxUS;
}

void drawMenuBackdrop() {
  drawEmbossedBackground();
  drawImage(assets.logoLarge, 10, 0);
  drawImage(countryMenuBox(), 45, 40);
}

void selectPreviousStopping(MenuList& menu) {
  // Items run from 1 to itemCount; a nonzero fade blocks any move.
  if (menu.selected > 1 && menu.fade == 0) --menu.selected;
}

void selectNextStopping(MenuList& menu) {
  if (menu.selected < menu.itemCount && menu.fade == 0) ++menu.selected;
}
