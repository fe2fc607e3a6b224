// The end of a game: the presenter announces the reveal, the banker may
// offer to switch the player's box for the one left on the board, and the
// player's box is opened.
#include "screens/final_stage.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/opening.h"
#include "screens/scene_parts.h"
#include "screens/session.h"
#include "screens/speech.h"
#include "screens/variant_media.h"
#include "store/settings.h"

namespace {

void drawSwitchOffer(int answerCursor) {
  drawBoard(answerPromptTop(), answerPromptBottom(), 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawCentredLine("The banker offers", 70);
  drawCentredLine("to switch your", 81);
  char boxWord[8];
  std::snprintf(boxWord, sizeof boxWord, "%s.", currentVariant().boxWord);
  drawCentredLine(boxWord, 92);
  drawQuestion("Bankora");
  drawAnswerLabels("Switch", "Keep", answerCursor);
  drawAnswerHand(answerCursor, false);
}

// The banker's last call: swap the player's box for the one on the board?
void switchOffer() {
  if (settings.sfx == 1) speechChannel = platform::playChannel(-1, phoneRing(), 0);
  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawText(screen, "It's the banker.", 105, 70, 255, 255, 255);
  platform::flip(screen);
  waitForChannel(speechChannel);
  if (settings.speech == 1) {
    platform::playChannel(2, currentMedia().exchangeCase, 0);
  }

  // Start, Escape and Clear open the pause menu; after its Quit the offer
  // still takes its answer.
  askDevu(0, false, drawSwitchOffer, nullptr, [](Answer answer) {
    if (answer == Answer::Devu) swapPlayerBox();
  });
}

}  // namespace

void runFinalStage() {
  gameState.finalStage = 1;
  const char* secondLine = gameState.dealt ? "much you could have won" : "much you have won";
  const char* firstLine =
      settings.country == UK ? "Let's open your box to see how" : "Let's open your case to see how";
  for (;;) {
    drawBoard(firstLine, secondLine, 1, 1);
    platform::flip(screen);
    if (takeAnyPress()) break;
  }

  // An even chance of the switch offer, for a player who has not dealt. The
  // draw is made after a devu too, so the game's random sequence is the same.
  const int r = std::rand() % 100;
  if (r >= 50 && !gameState.dealt) switchOffer();

  openBox(gameState.playerBox);
}
