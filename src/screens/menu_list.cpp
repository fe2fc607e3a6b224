// The menu list: item texts, the closed-box marker and the opening
// animation in which an opened box fades in over the marker.
#include "screens/menu_list.h"

#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/variant_media.h"
#include "store/settings.h"

namespace {

constexpr int kFadeStep = 25;
constexpr int kLastClosedFade = 250;  // the closed marker shows up to here
constexpr int kOpenedFade = 254;      // past this the box is open: act

// The UK marker art sits one pixel further left.
int markerX(bool uk) { return uk ? 52 : 53; }
int markerY(int item) { return 50 + 20 * item; }

}  // namespace

void drawMenuItems(const char* const* items, int count) {
  for (int k = 1; k <= count; ++k) {
    drawTextMedium(screen, items[k - 1], 76, 45 + 20 * k, 255, 255, 255);
  }
}

bool drawMenuMarker(MenuList& menu) {
  const bool uk = settings.country == UK;
  const int x = markerX(uk);
  const VariantMedia media = currentMedia();
  const int y = markerY(menu.selected);
  if (menu.fade <= kLastClosedFade) {
    drawImage(media.boxMenuClosed, x, y);
  }
  if (menu.chosen) {
    SDL_Surface* opened = media.boxMenuOpen;
    // The alpha is set even on images with their own alpha channel, where
    // it has no visible effect.
    if (opened != nullptr) SDL_SetAlpha(opened, SDL_SRCALPHA, static_cast<Uint8>(menu.fade));
    menu.fade += kFadeStep;
    drawImage(opened, x, y);
  }
  if (menu.fade > kOpenedFade) {
    menu.chosen = false;
    menu.fade = 0;
    return true;
  }
  return false;
}

void moveMenuUp(MenuList& menu) {
  if (menu.selected > 1 && menu.fade == 0) {
    --menu.selected;
  } else {
    menu.selected = menu.itemCount;
  }
}

void moveMenuDown(MenuList& menu) {
  if (menu.selected < menu.itemCount && menu.fade == 0) {
    ++menu.selected;
  } else {
    menu.selected = 1;
  }
}
