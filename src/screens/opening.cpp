// The box-opening scene: the presenter calls the model, the model says a
// remark, the lid fades away, the crowd reacts, the value is spoken and
// struck from the value board, and the scene waits for a press.
#include "screens/opening.h"

#include <cstdio>

#include "app/globals.h"
#include "platform/platform.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/input.h"
#include "screens/scene_parts.h"
#include "screens/speech.h"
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
    "Everythings crossed!",
    "Everythings crossed!",
    "My fingers are crossed!",
    "My fingers are crossed!",
    "Best of luck!",
    "Stay low!",
    "Stay low!",
    "I hope it's blue!",
    "I hope it's blue!",
};

// The n passed to randomIndex when drawing a remark, by variant and devu:
// randomIndex(n) gives rows 1..n-1. So "Stay low!" and "Best of luck!" are
// only heard in the UK game before a devu and in the US game after one, "I
// hope it's blue!" only in the UK game before a devu, and its second take
// never at all.
int remarkDraw(uint8_t country, uint8_t dealt) {
  if (country == UK) return dealt ? 13 : 17;
  return dealt ? 15 : 13;
}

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

// The amount as printed inside the opened box.
void writeBoxValueText(char* out, std::size_t size, double value) {
  if (settings.country == UK) {
    if (value < 1.0) {
      // 1p, 10p and 50p are the UK's only values below a pound.
      const char* pence = value == 0.01 ? "1" : value == 0.10 ? "10" : value == 0.50 ? "50" : "0";
      std::snprintf(out, size, "%sp", pence);
    } else {
      std::snprintf(out, size, "\xA3%s", formatThousands(wholeAmount(value)));
    }
  } else {
    if (value < 1.0) {
      std::snprintf(out, size, "$%.2f", value);
    } else {
      std::snprintf(out, size, "$%s", formatThousands(wholeAmount(value)));
    }
  }
}

void setModelLine(int remark) {
  std::snprintf(gameState.modelLine, sizeof gameState.modelLine, "%s", kRemarks[remark - 1]);
}

void playCheer() { platform::playChannel(2, assets.crowdCheer[randomIndex(5) - 1], 0); }
void playClap() { platform::playChannel(2, assets.crowdClap[randomIndex(3) - 1], 0); }
void playGasp() { platform::playChannel(2, assets.crowdGasp[randomIndex(3) - 1], 0); }

// The studio crowd's reaction to the value just uncovered, on channel 2;
// silent with the effects off.
void crowdReaction(uint8_t k) {
  const int count = boxCount();
  const double value = gameState.boxes[k].value;
  if (settings.sfx != 1) return;
  if (!gameState.finalStage) {
    // Only the boxes still standing count: the box just opened and the
    // player's own box are off the board. A small value gone is good news
    // until the player has dealt, and bad news afterwards.
    int higher = 0, lower = 0;
    for (int i = 1; i <= count; ++i) {
      if (!gameState.boxes[i].onBoard) continue;
      if (gameState.boxes[i].value > value) ++higher;
      if (gameState.boxes[i].value < value) ++lower;
    }
    const bool smallValueWent = lower < higher;
    const bool goodNews = gameState.dealt ? !smallValueWent : smallValueWent;
    if (lower == higher) {
      playClap();
    } else if (goodNews) {
      playCheer();
    } else {
      playGasp();
    }
    return;
  }
  // The reveal of the player's box: compared with the other sealed box, or
  // after a devu with the money taken. An exact tie starts the cheer and at
  // once replaces it by the gasp on the same channel. The other box is the
  // one left on the board or, after an accepted switch, the player's former
  // box: the one box besides this one whose value is still unrevealed.
  const double own = value;
  double other = 0.0;
  for (int i = 1; i <= count; ++i) {
    const Box& sealed = gameState.boxes[i];
    if (i != k && sealed.prize >= 1 && sealed.prize <= 26 && gameState.prizes[sealed.prize].inPlay)
      other = sealed.value;
  }
  if (!gameState.dealt) {
    if (other <= own) playCheer();
    if (other >= own) playGasp();
  } else {
    if (gameState.winnings >= own) playCheer();
    if (gameState.winnings <= own) playGasp();
  }
}

}  // namespace

void openBox(uint8_t k) {
  if (k < 1 || k > boxCount()) return;
  const bool uk = settings.country == UK;
  Box& box = gameState.boxes[k];
  box.onBoard = 0;

  char valueText[24];
  writeBoxValueText(valueText, sizeof valueText, box.value);
  const int valueX = uk ? placeFor(kValuePlacesUK, box.value) : placeFor(kValuePlacesUS, box.value);
  const int valueY = uk ? kValueTextYUK : kValueTextYUS;

  SDL_Surface* popup = popupPanel();
  SDL_Surface* opened = assets.boxLargeOpenUS;
  if (uk) opened = box.value <= 750 ? assets.boxLargeOpenBlueUK : assets.boxLargeOpenRedUK;
  SDL_Surface* lid = uk ? assets.boxLargeClosedUK : assets.boxLargeClosedUS;

  int lidAlpha = 255;
  int remark = 1;
  for (int frame = 1; frame <= 10; ++frame) {
    if (gameState.finalStage) {
      drawBoard("Contestant, please open", "your case.", 1, 1);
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
        platform::playChannel(2, uk ? assets.openBoxUK : assets.openBoxUS, 0);
      }
      platform::delay(2000);
      // Drawn in the final stage too, where it is neither shown nor heard.
      remark = randomIndex(remarkDraw(settings.country, gameState.dealt));
      setModelLine(remark);
    } else {
      if (frame == 2 && settings.speech == 1 && !gameState.finalStage) {
        setModelLine(remark);
        waitForChannel(platform::playChannel(2, assets.remarks[remark - 1], 0));
      }
      lidAlpha -= 26;
    }
  }
  std::snprintf(gameState.modelLine, sizeof gameState.modelLine, " ");

  crowdReaction(k);

  auto drawRevealed = [&] {
    drawBoard("", "", 0, 1);
    drawImage(popup, 98, 56);
    drawImage(opened, 119, 70);
    drawText(screen, valueText, valueX, valueY, 255, 255, 255);
  };
  drawRevealed();
  platform::flip(screen);

  speakAmount(AmountOnly, box.value);
  if (box.prize >= 1 && box.prize <= 26) gameState.prizes[box.prize].inPlay = 0;

  for (;;) {
    drawRevealed();
    drawImage(controlPicture(Control::Select), 206, 167);
    platform::flip(screen);
    if (takeAnyPress()) return;
  }
}
