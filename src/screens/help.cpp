#include "screens/help.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/input.h"
#include "screens/menu_frame.h"

namespace {

struct HelpLine {
  int y;
  const char* text;
};

struct HelpPage {
  const char* title;
  int titleX;
  HelpLine lines[18];  // unused entries have no text
};

// The rules of both games, the UK game first whatever the country setting.
// clang-format off
const HelpPage kPages[] = {
    {"UK Game", 130, {
        {20, "The game starts with 22 identical sealed boxes. In the first"},
        {30, "round the player must choose five boxes before the first"},
        {40, "offer from the Banker. The player must then decide on"},
        {50, "whether to take the offer. You will then be asked the"},
        {60, "question, Bankora. The player must answer either,"},
        {70, "Devu to accept the offer or No Devu to decline the offer"},
        {80, "and carry on."},
        {100, "In the second round 3 boxes are opened before the player"},
        {110, "receives another offer from the Banker. Again you will be"},
        {120, "asked the question. Three boxes are opened in the third,"},
        {130, "fourth and fifth round followed by the question"},
        {140, "Bankora. If the player decides to No Devu they will"},
        {150, "continue in this fashion until only two boxes remain."},
        {160, "When the last two boxes remain the Banker will give his"},
        {170, "final offer. "},
        {190, "If the player says No Devu at this point, the Banker may"},
        {200, "offer the player to swap their box with the other"},
        {210, "remaining box. The player may decline or accept the swap."},
    }},
    {"UK Game continued", 100, {
        {20, "Once a player accepts the offer by saying Devu, the game"},
        {30, "is still played out in exactly the same way. They must"},
        {40, "choose the boxes they would have chosen in open play. The "},
        {50, "Banker will continue to give the offers in order see"},
        {60, "whether the player has made the best devu."},
    }},
    {"US Game", 130, {
        {20, "The game starts with 26 identical briefcases. In the first"},
        {30, "round the player must choose six cases before the first"},
        {40, "offer from the Banker. The player must then decide on"},
        {50, "whether to take the offer. You will then be asked the"},
        {60, "question, Bankora. The player must answer either, "},
        {70, "Devu to accept the offer or No Devu to decline the offer and"},
        {80, "carry on."},
        {100, "In the second round 5 cases are opened before the player"},
        {110, "receives another offer from the Banker. Again you will be"},
        {120, "asked the question. Four boxes are opened in the third,"},
        {130, "three in the fourth, two in the fifth and one case in the"},
        {140, "sixth, seventh, eighth and ninth rounds."},
        {160, "If the player decides to No Devu they will continue in this"},
        {170, "fashion until only two cases remain. When the last two"},
        {180, "cases remain the Banker will give his final offer."},
    }},
    {"US Game continued", 100, {
        {20, "If the player says No Devu at this point, the Banker may"},
        {30, "offer the player to swap their case with the other remaining"},
        {40, "case. The player may decline or accept the swap."},
        {60, "Once a player accepts the offer by saying Devu, the game"},
        {70, "is still played out in exactly the same way. They must"},
        {80, "choose the case they would have chosen in open play. The"},
        {90, "Banker will continue to give the offers in order see"},
        {100, "whether the player has made the best devu."},
    }},
};
// clang-format on
constexpr int kPageCount = sizeof kPages / sizeof kPages[0];

void drawPage(const HelpPage& page) {
  drawText(screen, page.title, page.titleX, 1, 255, 255, 255);
  for (const HelpLine& line : page.lines) {
    if (line.text) drawText(screen, line.text, 5, line.y, 255, 255, 255);
  }
  drawText(screen, pressToContinueText(), 105, 225, 255, 255, 255);
}

}  // namespace

void showHelp() {
  int page = 1;
  bool finished = false;
  while (!finished) {
    fillScreen(0, 0, 0);
    // After the last page one empty black frame is shown on the way out.
    if (page > kPageCount) {
      finished = true;
    } else {
      drawPage(kPages[page - 1]);
    }
    platform::flip(screen);

    // Each X turns one page, so two presses in one frame skip a page.
    takePageTurns(page, finished);
  }
}
