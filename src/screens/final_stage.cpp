// The end of a game: the presenter announces the reveal, the banker may
// offer to switch the player's box for the one left on the board, and the
// player's box is opened.
#include "screens/final_stage.h"

#include <cstdlib>

#include "app/globals.h"
#include "platform/platform.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/opening.h"
#include "screens/scene_parts.h"
#include "screens/speech.h"
#include "store/settings.h"

namespace {

void drawSwitchOffer(int answerCursor) {
  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawText(screen, "The banker offers", 105, 70, 255, 255, 255);
  drawText(screen, "to switch your", 105, 80, 255, 255, 255);
  drawText(screen, settings.country == UK ? "box." : "case.", 105, 90, 255, 255, 255);
  drawAnswerLabels();
  drawText(screen, "Bankora", 116, 150, 255, 255, 255);
  drawAnswerHand(answerCursor, false);
}

// The banker's last call: swap the player's box for the one on the board?
// Leaving with Escape or Clear keeps the box.
void switchOffer() {
  const bool uk = settings.country == UK;
  if (settings.sfx == 1) speechChannel = platform::playChannel(-1, phoneRing(), 0);
  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawText(screen, "It's the banker.", 105, 70, 255, 255, 255);
  platform::flip(screen);
  waitForChannel(speechChannel);
  if (settings.speech == 1) {
    platform::playChannel(2, uk ? assets.exchangeCaseUK : assets.exchangeCaseUS, 0);
  }

  int answerCursor = 0;
  bool ended = false;
  while (!ended) {
    drawSwitchOffer(answerCursor);
    platform::flip(screen);
    // Escape or Clear ends the offer and keeps the box. One answer only:
    // presses that followed it in the same batch are dropped.
    SDL_Event event;
    while (platform::pollEvent(&event)) {
      const AnswerInput input = takeAnswerInput(event);
      if (input == AnswerInput::Quit) ended = true;
      if (ended) continue;
      if (input == AnswerInput::Left) {
        answerCursor = 1;
      } else if (input == AnswerInput::Right) {
        answerCursor = 2;
      } else if (input == AnswerInput::Select && answerCursor != 0) {
        if (answerCursor == 1) swapPlayerBox();
        ended = true;
      }
    }
  }
}

}  // namespace

void runFinalStage() {
  gameState.finalStage = 1;
  const char* secondLine = gameState.dealt ? "much you could have won" : "much you have won";
  for (;;) {
    drawBoard("Let's open your box to see how", secondLine, 1, 1);
    platform::flip(screen);
    if (takeAnyPress()) break;
  }

  // An even chance of the switch offer, for a player who has not dealt. The
  // draw is made after a devu too, so the game's random sequence is the same.
  const int r = std::rand() % 100;
  if (r >= 50 && !gameState.dealt) switchOffer();

  openBox(gameState.playerBox);
}
