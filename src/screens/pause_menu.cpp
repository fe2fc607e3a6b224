#include "screens/pause_menu.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/input.h"
#include "screens/menu_frame.h"
#include "screens/menu_list.h"
#include "screens/options.h"
#include "screens/session.h"
#include "screens/speech.h"
#include "store/settings.h"

namespace {

enum PauseItem { Resume = 1, Options = 2, Quit = 3 };
const char* const kItems[] = {"Resume", "Options", "Quit"};

}  // namespace

void showPauseMenu() {
  if (settings.speech == 1) speechChannel = platform::playChannel(1, assets.breakTime, 0);

  MenuList menu;
  menu.itemCount = 3;
  bool leave = false;
  while (!leave) {
    // The game stands still behind the menu.
    drawBoard("Let's take a break", "", 1, 1);
    drawImage(countryMenuBox(), 45, 39);
    drawTextMedium(screen, "Paused", 125, 39, 255, 255, 255);
    drawMenuItems(kItems, menu.itemCount);
    if (drawMenuMarker(menu)) {
      switch (menu.selected) {
        case Resume:
          leave = true;
          break;
        case Options: {
          // Escape in Options leaves Options only; the game goes on.
          const uint8_t quitBefore = quitRequested;
          showOptions();
          quitRequested = quitBefore;
          continue;
        }  // redraw the pause menu over what Options left behind
        case Quit:
          quitRequested = 1;
          leave = true;
          break;
      }
    }
    platform::flip(screen);
    if (leave) break;

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      // Escape and Clear close the menu as Resume does: the key that opened
      // it must not end the game a second press later. Quit is an item.
      const SharedInput shared = takeSharedInput(event, Pausing::Never, false);
      if (shared == SharedInput::QuitKey) leave = true;
      if (shared != SharedInput::Other) continue;
      if (isMoveUp(event)) {
        moveMenuUp(menu);
      } else if (isMoveDown(event)) {
        moveMenuDown(menu);
      } else if (isSelect(event)) {
        menu.chosen = true;
      }
    }
  }

  // The break is over: the music starts again from its beginning.
  if (settings.music == 1) {
    platform::rewindMusic();
    platform::playMusic(assets.background, -1);
  }
}
