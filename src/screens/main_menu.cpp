// The main menu: the hub from which every screen is reached and the program
// is left.
#include "screens/main_menu.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/emboss.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/credits.h"
#include "screens/help.h"
#include "screens/high_scores.h"
#include "screens/hints.h"
#include "screens/input.h"
#include "screens/menu_list.h"
#include "screens/options.h"
#include "screens/schedule.h"
#include "screens/session.h"
#include "screens/variant_media.h"
#include "store/scores.h"
#include "store/settings.h"

namespace {

enum Item { Play = 1, Options, Highscores, Help, Credits, Quit };
constexpr int kItemCount = 6;
const char* const kItems[kItemCount] = {"Play", "Options", "Highscores", "Help", "Credits", "Quit"};

void runItem(int item) {
  switch (item) {
    case Play:
      if (settings.country == UK) {
        runUkGame();
      } else {
        runUsGame();
      }
      break;
    case Options:
      showOptions();
      break;
    case Highscores:
      showHighScores();
      break;
    case Help:
      showHelp();
      break;
    case Credits:
      showCredits();
      break;
    case Quit:
      leaveProgram();
    default:
      break;
  }
}

}  // namespace

void showMainMenu() {
  MenuList menu;
  menu.itemCount = kItemCount;
  bool leave = false;
  hintCycleStart = platform::ticks();

  for (;;) {
    // Escape on a screen reached from here sets the flag too, but only
    // Escape on the menu itself leaves it.
    if (quitRequested == 1 && leave) return;

    drawEmbossedBackground();
    drawImage(assets.logoLarge, 10, 0);
    drawImage(currentMedia().menuBox, 45, 40);
    drawTextMedium(screen, "Main Menu", 110, 39, 255, 255, 255);
    drawMenuItems(kItems, kItemCount);
    // The item that runs is the one under the cursor when the box is open.
    if (drawMenuMarker(menu)) runItem(menu.selected);
    drawControlHints();
    platform::flip(screen);

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      const SharedInput shared = takeSharedInput(event, Pausing::Never);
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
}
