// Small pieces shared by the opening, banker and final-stage screens.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "rules/money.h"

// An amount as every screen writes it (rules/money.h), for a country
// setting's variant, and for the variant being played.
void writeMoneyTextOf(uint8_t country, char* out, std::size_t size, double amount);
void writeMoneyText(char* out, std::size_t size, double amount);

// The variant's pop-up panel and telephone ring.
SDL_Surface* popupPanel();
Mix_Chunk* phoneRing();

// Where the hand points under the question: 0 = between the answers,
// 1 = the left answer, 2 = the right one; with `okOnly` the one answer "OK"
// (cursor 1).
void drawAnswerHand(int answerCursor, bool okOnly);
// The two answers of a question in the pop-up panel, each centred over its
// hand position; the one the hand is under (answerCursor 1 or 2) is lit.
void drawAnswerLabels(const char* left, const char* right, int answerCursor);
// The single answer "OK", lit, over the hand.
void drawOkLabel();
// The question, centred in the pop-up panel above the answers.
void drawQuestion(const char* question);
// A line of white text, or an amount in the 20-point font and the answers'
// gold, centred in the pop-up panel at height y.
void drawCentredLine(const char* text, int y);
void drawCentredAmount(const char* text, int y);
// The board's two lines while a question waits: how to choose and answer
// (X does nothing until Left or Right has chosen), naming the key that works
// on a keyboard.
const char* answerPromptTop();
const char* answerPromptBottom();

// Asks Devu or No Devu until answered: each pass draws the question with
// `draw(cursor)` and flips, `afterFirstFrame` runs once after the first flip,
// and `onAnswer` runs the moment an answer is chosen. Left and Right move the
// hand (with `okOnly` only from between the answers), X chooses where it
// points; Start, Escape and Clear open the pause menu. One answer per
// question: presses that followed it in the same batch are dropped.
enum class Answer { Devu, NoDevu, Ok, Unanswered };
Answer askDevu(int cursor, bool okOnly, const std::function<void(int)>& draw,
               const std::function<void()>& afterFirstFrame,
               const std::function<void(Answer)>& onAnswer);

// Takes every queued event of a "press anything to go on" screen and says
// whether a press was among them. Buttons VolUp and VolDown step the volume
// first; Start and the keys Escape and Clear open the pause menu first. Any
// other button or key is just a press.
bool takeAnyPress();
