#include "screens/scene_parts.h"

#include <cstdio>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/input.h"
#include "screens/pause_menu.h"
#include "screens/session.h"
#include "screens/variant_media.h"
#include "store/settings.h"

void writeMoneyText(char* out, std::size_t size, double amount) {
  writeMoneyText(out, size, currentVariant(), amount);
}

SDL_Surface* popupPanel() { return currentMedia().popup; }

Mix_Chunk* phoneRing() { return currentMedia().phoneRing; }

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

Answer askDevu(int cursor, bool okOnly, const std::function<void(int)>& draw,
               const std::function<void()>& afterFirstFrame,
               const std::function<void(Answer)>& onAnswer) {
  bool firstFrame = true;
  bool answered = false;
  Answer answer = Answer::Unanswered;
  while (!answered) {
    draw(cursor);
    platform::flip(screen);
    if (firstFrame) {
      firstFrame = false;
      if (afterFirstFrame) afterFirstFrame();
    }

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      const AnswerInput input = takeAnswerInput(event);
      if (input == AnswerInput::Quit) answered = true;
      if (answered) continue;
      if (input == AnswerInput::Left) {
        if (cursor == 0 || !okOnly) cursor = 1;
      } else if (input == AnswerInput::Right) {
        if (cursor == 0 || !okOnly) cursor = 2;
      } else if (input == AnswerInput::Select && cursor != 0) {
        answer = cursor == 2 ? Answer::NoDevu : okOnly ? Answer::Ok : Answer::Devu;
        onAnswer(answer);
        answered = true;
      }
    }
  }
  return answer;
}
