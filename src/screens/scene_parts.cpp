#include "screens/scene_parts.h"

#include <cstdio>

#include "app/globals.h"
#include "platform/platform.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "screens/pause_menu.h"
#include "store/settings.h"

uint32_t wholeAmount(double amount) {
  if (!(amount > 0.0)) return 0;  // also catches NaN
  if (amount >= 4294967295.0) return 4294967295u;
  return static_cast<uint32_t>(amount);
}

void writeMoneyText(char* out, std::size_t size, double amount) {
  const char* sign = settings.country == UK ? "\xA3" : "$";
  std::snprintf(out, size, "%s%s", sign, formatThousands(wholeAmount(amount)));
}

SDL_Surface* popupPanel() { return settings.country == UK ? assets.boxPopupUK : assets.boxPopupUS; }

Mix_Chunk* phoneRing() { return settings.country == UK ? assets.phoneRingUK : assets.phoneRingUS; }

void drawAnswerHand(int answerCursor, bool okOnly) {
  int x = 143;  // nothing chosen yet
  if (answerCursor == 1) x = okOnly ? 152 : 122;
  if (answerCursor == 2) x = 172;
  drawImage(assets.hand, x, 160);
}

void drawAnswerLabels() {
  drawText(screen, "Devu", 115, 136, 255, 214, 90);
  drawText(screen, "No Devu", 154, 136, 255, 214, 90);
}

bool takeAnyPress() {
  bool pressed = false;
  SDL_Event event;
  while (platform::pollEvent(&event)) {
    if (takeAnyPressEvent(event, false)) pressed = true;
  }
  return pressed;
}

AnswerInput takeAnswerInput(const SDL_Event& event) {
  if (handleWindowClose(event) || handleVolume(event)) return AnswerInput::Other;
  if (isButton(event, Start)) {
    showPauseMenu();
    return AnswerInput::Other;
  }
  if (isQuitKey(event)) {
    quitRequested = 1;
    return AnswerInput::Quit;
  }
  if (isMoveLeft(event)) return AnswerInput::Left;
  if (isMoveRight(event)) return AnswerInput::Right;
  if (isSelect(event)) return AnswerInput::Select;
  return AnswerInput::Other;
}
