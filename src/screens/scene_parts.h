// Small pieces shared by the opening, banker and final-stage screens.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "rules/money.h"

// The current variant's money text (rules/money.h): "$" or "\xA3" (Latin-1
// pound sign) and the whole amount with a comma between every three digits.
void writeMoneyText(char* out, std::size_t size, double amount);

// The variant's pop-up panel and telephone ring.
SDL_Surface* popupPanel();
Mix_Chunk* phoneRing();

// Where the hand points under the question: 0 = between the answers,
// 1 = Devu, 2 = No Devu; with `okOnly` the one answer "OK" (cursor 1).
void drawAnswerHand(int answerCursor, bool okOnly);
// The two answers named above the question, each over its hand position, so
// the player sees which way is Devu and which is No Devu.
void drawAnswerLabels();

// Asks Devu or No Devu until answered: each pass draws the question with
// `draw(cursor)` and flips, `afterFirstFrame` runs once after the first flip,
// and `onAnswer` runs the moment an answer is chosen. Left and Right move the
// hand (with `okOnly` only from between the answers), X chooses where it
// points; Escape or Clear ends the question unanswered. One answer per
// question: presses that followed it in the same batch are dropped.
enum class Answer { Devu, NoDevu, Ok, Unanswered };
Answer askDevu(int cursor, bool okOnly, const std::function<void(int)>& draw,
               const std::function<void()>& afterFirstFrame,
               const std::function<void(Answer)>& onAnswer);

// Takes every queued event of a "press anything to go on" screen and says
// whether a press was among them. Buttons VolUp and VolDown step the volume
// and Start opens the pause menu first; the keys Escape and Clear ask to quit
// first. Any other button or key is just a press.
bool takeAnyPress();
