// The box-opening scene: the presenter calls the model, the model says a
// remark, the lid fades away, the crowd reacts, the value is spoken and
// struck from the value board, and the scene waits for a press.
#include "screens/opening.h"

#include <cstdio>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "rules/crowd.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/input.h"
#include "screens/scene_parts.h"
#include "screens/session.h"
#include "screens/speech.h"
#include "screens/variant_media.h"
#include "store/settings.h"

namespace {

// What a model may say while opening a box; the clip of remark n is
// assets.remarks[n - 1].
const char* const kRemarks[17] = {
    "Good luck!",
    "Good luck!",
    "Good luck!",
    "Good luck!",
    "Here we go!",
    "Here we go!",
    "I'm rooting for you!",
    "I'm rooting for you!",
    "Everything's crossed!",
    "Everything's crossed!",
    "My fingers are crossed!",
    "My fingers are crossed!",
    "Best of luck!",
    "Stay low!",
    "Stay low!",
    "I hope it's blue!",
    "I hope it's blue!",
};

// Each of the lid's fading frames of the final reveal lasts this long.
constexpr int kFinalLidFrameMs = 200;

// Where the value text sits inside the opened box: the first row whose
// largest value is at least the box's value. Longer texts start further left.
struct ValueTextPlace {
  double upTo;
  int x;
};
const ValueTextPlace kValuePlacesUS[] = {
    {0.01, 146}, {5, 153},     {75, 149},     {750, 147},
    {5000, 144}, {75000, 140}, {750000, 137}, {1000000, 134},
};
const ValueTextPlace kValuePlacesUK[] = {
    {0.01, 152}, {0.50, 150}, {5, 155},     {50, 151},
    {750, 149},  {5000, 146}, {75000, 142}, {250000, 139},
};
constexpr int kValueTextYUS = 100;
constexpr int kValueTextYUK = 95;

template <std::size_t N>
int placeFor(const ValueTextPlace (&places)[N], double value) {
  for (const ValueTextPlace& place : places) {
    if (value <= place.upTo) return place.x;
  }
  return places[N - 1].x;
}

void setModelLine(int remark) {
  std::snprintf(gameState.modelLine, sizeof gameState.modelLine, "%s", kRemarks[remark - 1]);
}

void playCheer() { platform::playChannel(2, assets.crowdCheer[randomIndex(5) - 1], 0); }
void playClap() { platform::playChannel(2, assets.crowdClap[randomIndex(3) - 1], 0); }
void playGasp() { platform::playChannel(2, assets.crowdGasp[randomIndex(3) - 1], 0); }

// The studio crowd's reaction to the value just uncovered, on channel 2;
// silent with the effects off.
void playCrowdReaction(uint8_t k) {
  if (settings.sfx != 1) return;
  switch (crowdReaction(gameState, boxCount(), k)) {
    case CrowdReaction::Clap:
      playClap();
      break;
    case CrowdReaction::Cheer:
      playCheer();
      break;
    case CrowdReaction::Gasp:
      playGasp();
      break;
    case CrowdReaction::CheerThenGasp:
      // The gasp at once replaces the cheer on the same channel.
      playCheer();
      playGasp();
      break;
    case CrowdReaction::Silent:
      break;
  }
}

}  // namespace

void openBox(uint8_t k) {
  if (k < 1 || k > boxCount()) return;
  const bool uk = settings.country == UK;
  Box& box = gameState.boxes[k];
  box.onBoard = 0;

  char valueText[24];
  writeMoneyText(valueText, sizeof valueText, box.value);
  const int valueX = uk ? placeFor(kValuePlacesUK, box.value) : placeFor(kValuePlacesUS, box.value);
  const int valueY = uk ? kValueTextYUK : kValueTextYUS;

  const VariantMedia media = currentMedia();
  SDL_Surface* popup = media.popup;
  SDL_Surface* opened = assets.boxLargeOpenUS;
  if (uk) opened = box.value <= 750 ? assets.boxLargeOpenBlueUK : assets.boxLargeOpenRedUK;
  SDL_Surface* lid = media.boxLargeClosed;

  int lidAlpha = 255;
  int remark = 1;
  for (int frame = 1; frame <= 10; ++frame) {
    if (gameState.finalStage) {
      drawBoard("Contestant, please open", uk ? "your box." : "your case.", 1, 1);
    } else {
      drawBoard("", "", k + 1, frame == 1 ? 2 : 3);
    }
    drawImage(popup, 98, 56);
    drawImage(opened, 119, 70);
    if (frame >= 8) drawText(screen, valueText, valueX, valueY, 255, 255, 255);
    // The UK lid is gone on the last frame; the US lid still shows faintly.
    const int alpha = (uk && frame == 10) ? 0 : lidAlpha;
    SDL_SetAlpha(lid, SDL_SRCALPHA, static_cast<Uint8>(alpha));
    drawImage(lid, 119, 70);
    if (frame <= 2) drawNumberLarge(screen, k, k <= 9 ? 152 : 143, 90, 0, 0, 0);
    platform::flip(screen);

    if (frame == 1) {
      if (settings.speech == 1) {
        platform::playChannel(2, media.openBox, 0);
      }
      platform::delay(2000);
      // Drawn in the final stage too, where it is neither shown nor heard.
      remark = randomIndex(currentVariant().remarkDraw[gameState.dealt ? 1 : 0]);
      setModelLine(remark);
    } else {
      if (frame == 2 && settings.speech == 1 && !gameState.finalStage) {
        setModelLine(remark);
        waitForChannel(platform::playChannel(2, assets.remarks[remark - 1], 0));
      }
      // The player's own box takes its time: the lid fades slowly to the
      // heartbeat.
      if (gameState.finalStage) {
        if (frame == 2 && settings.sfx == 1) platform::playChannel(1, assets.heartbeat, -1);
        platform::delay(kFinalLidFrameMs);
      }
      lidAlpha -= 26;
    }
  }
  if (gameState.finalStage) platform::haltChannel(1);
  std::snprintf(gameState.modelLine, sizeof gameState.modelLine, " ");

  playCrowdReaction(k);

  // The model who opened the box stays in the portrait; the player's own
  // box is opened by the presenter, and its value is shown large below it.
  char headline[40];
  std::snprintf(headline, sizeof headline, "Your %s held", currentVariant().boxWord);
  auto drawRevealed = [&] {
    drawBoard("", "", gameState.finalStage ? 1 : k + 1, 1);
    drawImage(popup, 98, 56);
    drawImage(opened, 119, 70);
    drawText(screen, valueText, valueX, valueY, 255, 255, 255);
    if (gameState.finalStage) {
      drawCentredLine(headline, 136);
      drawCentredAmount(valueText, 150);
    }
  };
  drawRevealed();
  platform::flip(screen);

  speakAmount(AmountOnly, box.value);
  if (box.prize >= 1 && box.prize <= kMaxBoxes) gameState.prizes[box.prize].inPlay = 0;

  for (;;) {
    drawRevealed();
    drawImage(controlPicture(Control::Select), 206, 167);
    platform::flip(screen);
    if (takeAnyPress()) return;
  }
}
