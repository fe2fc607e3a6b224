// The banker's call after every round: the ring, the offer shown and spoken
// under the heartbeat, and the player's Devu / No Devu.
#include "screens/banker.h"

#include <cmath>
#include <cstdio>

#include "app/globals.h"
#include "platform/platform.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/scene_parts.h"
#include "screens/speech.h"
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
  // The US banker offers a growing share of the mean value in play, a tenth
  // after round 1 up to nine tenths after round 9. The UK banker offers the
  // square of the mean square root, which weighs the big values less and is
  // the same in every round.
  const bool uk = settings.country == UK;
  const int count = boxCount();
  double sum = 0.0;
  int n = 0;
  for (int i = 1; i <= count; ++i) {
    if (!gameState.prizes[i].inPlay) continue;
    sum += uk ? std::sqrt(gameState.prizes[i].value) : gameState.prizes[i].value;
    ++n;
  }
  double rawOffer = 0.0;
  if (n > 0) {
    const double mean = sum / n;
    rawOffer = uk ? mean * mean : (mean * round) / 10.0;
  }
  // Small offers keep their pennies; from a thousand on, whole thousands.
  const double stored =
      rawOffer < 1000.0 ? rawOffer : roundToThousand(static_cast<int>(std::fmin(rawOffer, 2.0e9)));
  if (round < 10) gameState.offers[round] = stored;
  return rawOffer;
}

void bankerCall(uint8_t round) {
  if (round < 1 || round > 9) return;
  if (settings.sfx == 1) speechChannel = platform::playChannel(-1, phoneRing(), 0);

  drawBoard("", "", 1, 1);
  drawImage(popupPanel(), 98, 56);
  drawImage(settings.country == UK ? assets.telephoneUK : assets.telephoneUS, 120, 95);
  drawText(screen, "It's the banker.", 105, 70, 255, 255, 255);
  platform::flip(screen);

  int answerCursor = gameState.dealt ? 1 : 0;
  const double rawOffer = computeOffer(round);
  waitForChannel(speechChannel);
  if (settings.music == 1) platform::fadeOutMusic(3000);

  bool firstFrame = true;
  bool answered = false;
  while (!answered) {
    drawOfferFrame(round, answerCursor);
    platform::flip(screen);
    if (firstFrame) {
      firstFrame = false;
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
    }

    // Escape or Clear ends the call unanswered. One answer per call:
    // presses that followed it in the same batch are dropped.
    SDL_Event event;
    while (platform::pollEvent(&event)) {
      const AnswerInput input = takeAnswerInput(event);
      if (input == AnswerInput::Quit) answered = true;
      if (answered) continue;
      if (input == AnswerInput::Left) {
        if (answerCursor == 0 || (answerCursor == 2 && !gameState.dealt)) answerCursor = 1;
      } else if (input == AnswerInput::Right) {
        if (answerCursor == 0 || (answerCursor == 1 && !gameState.dealt)) answerCursor = 2;
      } else if (input == AnswerInput::Select) {
        if (answerCursor == 1 && !gameState.dealt) {
          gameState.dealt = 1;
          gameState.winnings = gameState.offers[round];
          sayAnswer(true);
          answered = true;
        } else if (answerCursor == 1) {
          answered = true;  // "OK" after an earlier devu
        } else if (answerCursor == 2) {
          sayAnswer(false);
          answered = true;
        }
      }
    }
  }

  platform::haltChannel(1);
  waitForChannel(speechChannel);
  if (settings.music == 1) platform::fadeInMusic(assets.background, -1, 2000);
}
