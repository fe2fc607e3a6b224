/*
 * Helpers for the pop-up question panel. Fixed pixel constants place the hand and centre each
 * label on it. askDevu ties them together: the caller's draw callback paints the panel each pass
 * from the cursor, and input moves that cursor until Select settles an answer. The money and media
 * helpers pick the variant from the country setting, or from a given country.
 */
#include "screens/scene_parts.h"

#include <cmath>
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

void writeMoneyTextOf(uint8_t country, char* out, std::size_t size, double amount) {
  writeMoneyText(out, size, variantFor(country), amount);  // any other setting: US
}

void writeMoneyText(char* out, std::size_t size, double amount) {
  writeMoneyText(out, size, currentVariant(), amount);
}

SDL_Surface* popupPanel() { return currentMedia().popup; }

Mix_Chunk* phoneRing() { return currentMedia().phoneRing; }

namespace {

// The hand's places under the answers (its left edge; the hand is 16 pixels
// wide) and the line the answers stand on, just above the hand.
constexpr int kHandY = 160;
// Hand x positions: 143 between the answers, 122 left, 172 right, 152 for OK. Labels are centred 8
// pixels right of these, on the middle of the 16-pixel hand.
constexpr int kHandBetween = 143, kHandLeft = 122, kHandRight = 172, kHandOk = 152;
constexpr int kAnswerY = 139;
// The question sits above the answers, clear of the hand.
constexpr int kQuestionY = 124;
constexpr int kPanelCentre = 160;

}  // namespace

void drawAnswerHand(int answerCursor, bool okOnly) {
  int x = kHandBetween;
  // Cursor 0, or any value other than 1 and 2, leaves the hand between the answers.
  if (answerCursor == 1) x = okOnly ? kHandOk : kHandLeft;
  if (answerCursor == 2) x = kHandRight;
  drawImage(assets.hand, x, kHandY);
}

void drawAnswerLabels(const char* left, const char* right, int answerCursor) {
  // The answer the hand is under is lit; the other, and both before Left or
  // Right has chosen, are dimmed.
  const char* answers[2] = {left, right};
  const int handX[2] = {kHandLeft, kHandRight};
  for (int i = 0; i < 2; ++i) {
    const bool lit = answerCursor == i + 1;
    // For example, the left answer is centred in the 12-point font around x 130, and the right one
    // around x 180.
    const int x = centredX(12, answers[i], handX[i] + 8);
    if (lit) {
      drawText(screen, answers[i], x, kAnswerY, 255, 214, 90);
    } else {
      drawText(screen, answers[i], x, kAnswerY, 150, 150, 170);
    }
  }
}

void drawOkLabel() {
  drawText(screen, "OK", centredX(12, "OK", kHandOk + 8), kAnswerY, 255, 214, 90);
}

void drawQuestion(const char* question) {
  drawText(screen, question, centredX(12, question, kPanelCentre), kQuestionY, 255, 255, 255);
}

void drawCentredLine(const char* text, int y) {
  drawText(screen, text, centredX(12, text, kPanelCentre), y, 255, 255, 255);
}

void drawCentredAmount(const char* text, int y) {
  drawTextMedium(screen, text, centredX(20, text, kPanelCentre), y, 255, 214, 90);
}

const char* answerPromptTop() { return "Choose with Left or Right,"; }

const char* answerPromptBottom() {
  // Static buffer: each call rewrites it and returns the same pointer, so the text holds only
  // until the next call.
  static char line[40];
  std::snprintf(line, sizeof line, "then press %s to answer.", controlName(Control::Select));
  return line;
}

bool takeAnyPress() {
  bool pressed = false;
  SDL_Event event;
  while (platform::pollEvent(&event)) {
    // The loop goes on after a press, so the whole queue is emptied and nothing is left for the
    // next screen.
    if (takeAnyPressEvent(event, true)) pressed = true;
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
      // Events after the answer are still taken through takeAnswerInput, but they no longer move
      // the hand or answer again.
      if (answered) continue;
      if (input == AnswerInput::Left) {
        // With okOnly, Left and Right count only while the hand is still between the answers;
        // otherwise they move it freely.
        if (cursor == 0 || !okOnly) cursor = 1;
      } else if (input == AnswerInput::Right) {
        if (cursor == 0 || !okOnly) cursor = 2;
      } else if (input == AnswerInput::Select && cursor != 0) {
        // Cursor 2 gives No Devu. Cursor 1 gives OK with okOnly, and otherwise Devu.
        answer = cursor == 2 ? Answer::NoDevu : okOnly ? Answer::Ok : Answer::Devu;
        onAnswer(answer);
        answered = true;
      }
    }
  }
  // The loop ends only once answered, so Unanswered is never returned.
  return answer;
}
