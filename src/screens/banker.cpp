// The banker's call after every round: the ring, the offer shown and spoken
// under the heartbeat, and the player's Devu / No Devu.
#include "screens/banker.h"

#include <cstdio>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "rules/offer.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/input.h"
#include "screens/scene_parts.h"
#include "screens/session.h"
#include "screens/speech.h"
#include "screens/variant_media.h"
#include "store/settings.h"

namespace {

// The clip pair (Devu, No Devu) of assets.playerVoices that answers for each
// gender setting 1..5: Male, Female, Robot, Alien, Rover. The pairs were
// loaded as Male, Female, Alien, Rover, Robot; the three odd voices have one
// clip that fills both places of their pair.
const int kVoicePairByGender[6] = {0, 0, 1, 4, 2, 3};

// The player's spoken answer, on the first free channel. Any gender value
// outside 1..5 answers silently.
void sayAnswer(bool devu) {
  const uint8_t gender = settings.gender;
  if (settings.speech != 1 || gender < 1 || gender > 5) return;
  Mix_Chunk* clip = assets.playerVoices[2 * kVoicePairByGender[gender] + (devu ? 0 : 1)];
  speechChannel = platform::playChannel(-1, clip, 0);
}

void drawOfferFrame(uint8_t round, int answerCursor) {
  char money[24];
  if (!gameState.dealt) {
    drawBoard(answerPromptTop(), answerPromptBottom(), 1, 1);
    drawImage(popupPanel(), 98, 56);
    drawCentredLine("The banker offers", 61);
    writeMoneyText(money, sizeof money, gameState.offers[round]);
    drawCentredAmount(money, 74);
    if (round >= 2) {
      drawCentredLine("Your previous offer", 99);
      char was[32];
      writeMoneyText(money, sizeof money, gameState.offers[round - 1]);
      std::snprintf(was, sizeof was, "was %s", money);
      drawCentredLine(was, 110);
    }
    drawQuestion("Bankora");
    drawAnswerLabels("Devu", "No Devu", answerCursor);
  } else {
    char goOn[32];
    std::snprintf(goOn, sizeof goOn, "Press %s to go on.", controlName(Control::Select));
    drawBoard(goOn, "", 1, 1);
    drawImage(popupPanel(), 98, 56);
    drawCentredLine("The banker would", 62);
    drawCentredLine("have offered you", 73);
    writeMoneyText(money, sizeof money, gameState.offers[round]);
    drawCentredAmount(money, 86);
    drawCentredLine("You dealt at", 108);
    writeMoneyText(money, sizeof money, gameState.winnings);
    drawCentredLine(money, 119);
    drawOkLabel();
  }
  drawAnswerHand(answerCursor, gameState.dealt);
}

// The moment of the deal: the money taken, in large, to the crowd's cheer,
// until a press, as after a box is opened.
void showDeal() {
  char money[24];
  writeMoneyText(money, sizeof money, gameState.winnings);
  if (settings.sfx == 1) platform::playChannel(2, assets.crowdCheer[0], 0);
  do {
    drawBoard("", "", 1, 1);
    drawImage(popupPanel(), 98, 56);
    drawTextLarge(screen, "Devu!", centredX(30, "Devu!", 160), 70, 255, 214, 90);
    drawCentredLine("You dealt at", 110);
    drawCentredAmount(money, 124);
    drawImage(controlPicture(Control::Select), 206, 167);
    platform::flip(screen);
  } while (!takeAnyPress());
}

}  // namespace

double computeOffer(uint8_t round) {
  const Offer offer = offerFor(currentVariant(), gameState.prizes, round);
  if (round < 10) gameState.offers[round] = offer.shown;
  return offer.raw;
}

void bankerCall(uint8_t round) {
  if (round < 1 || round > 9) return;
  if (settings.sfx == 1) speechChannel = platform::playChannel(-1, phoneRing(), 0);

  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawImage(currentMedia().telephone, 120, 95);
  drawText(screen, "It's the banker.", 105, 70, 255, 255, 255);
  platform::flip(screen);

  int answerCursor = gameState.dealt ? 1 : 0;
  const double rawOffer = computeOffer(round);
  waitForChannel(speechChannel);
  if (settings.music == 1) platform::fadeOutMusic(3000);

  bool dealtNow = false;
  const auto speakOffer = [&] {
    if (!gameState.dealt) {
      speakAmount(OfferQuestion, gameState.offers[round]);
    } else {
      speakAmount(WouldHaveOffered, gameState.offers[round]);
      speakAmount(DealtAt, rawOffer);
    }
    if (settings.sfx == 1) {
      platform::playChannel(1, assets.heartbeat, -1);
      speechChannel = 1;
    }
  };
  // "OK" after an earlier devu. Start, Escape and Clear open the pause
  // menu; after its Quit the call still takes its answer.
  askDevu(
      answerCursor, gameState.dealt, [&](int cursor) { drawOfferFrame(round, cursor); }, speakOffer,
      [&](Answer answer) {
        if (answer == Answer::Devu) {
          gameState.dealt = 1;
          gameState.winnings = gameState.offers[round];
          sayAnswer(true);
          dealtNow = true;
        } else if (answer == Answer::NoDevu) {
          sayAnswer(false);
        }
      });

  platform::haltChannel(1);
  waitForChannel(speechChannel);
  if (settings.music == 1) platform::fadeInMusic(assets.background, -1, 2000);
  if (dealtNow) showDeal();
}
