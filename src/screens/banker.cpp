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
  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  if (!gameState.dealt) {
    drawText(screen, "The banker offers", 105, 70, 255, 255, 255);
    drawText(screen, "you", 105, 80, 255, 255, 255);
    writeMoneyText(money, sizeof money, gameState.offers[round]);
    drawText(screen, money, 130, 80, 255, 255, 255);
    if (round >= 2) {
      drawText(screen, "Your previous offer", 105, 110, 255, 255, 255);
      char was[32];
      writeMoneyText(money, sizeof money, gameState.offers[round - 1]);
      std::snprintf(was, sizeof was, "was %s", money);
      drawText(screen, was, 105, 120, 255, 255, 255);
    }
    drawAnswerLabels();
    drawText(screen, "Bankora", 116, 150, 255, 255, 255);
  } else {
    drawText(screen, "The banker would", 105, 70, 255, 255, 255);
    drawText(screen, "have offered you", 105, 80, 255, 255, 255);
    writeMoneyText(money, sizeof money, gameState.offers[round]);
    drawText(screen, money, 105, 90, 255, 255, 255);
    drawText(screen, "You dealt at", 105, 110, 255, 255, 255);
    writeMoneyText(money, sizeof money, gameState.winnings);
    drawText(screen, money, 105, 120, 255, 255, 255);
    drawText(screen, "OK", 150, 150, 255, 255, 255);
  }
  drawAnswerHand(answerCursor, gameState.dealt);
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
  // Escape or Clear ends the call unanswered; "OK" after an earlier devu.
  askDevu(
      answerCursor, gameState.dealt, [&](int cursor) { drawOfferFrame(round, cursor); }, speakOffer,
      [&](Answer answer) {
        if (answer == Answer::Devu) {
          gameState.dealt = 1;
          gameState.winnings = gameState.offers[round];
          sayAnswer(true);
        } else if (answer == Answer::NoDevu) {
          sayAnswer(false);
        }
      });

  platform::haltChannel(1);
  waitForChannel(speechChannel);
  if (settings.music == 1) platform::fadeInMusic(assets.background, -1, 2000);
}
