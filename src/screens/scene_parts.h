// Small pieces shared by the opening, banker and final-stage screens.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cstddef>
#include <cstdint>

// The whole dollars or pounds of an amount, the fraction dropped. Amounts in
// play lie between 0 and one million; anything outside the unsigned 32-bit
// range (or not a number) is held at its nearest end instead of wrapping.
uint32_t wholeAmount(double amount);

// "$" or "\xA3" (Latin-1 pound sign) followed by the whole amount with a comma
// between every three digits, written into `out` (always terminated).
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

// Takes every queued event of a "press anything to go on" screen and says
// whether a press was among them. Buttons VolUp and VolDown step the volume
// and Start opens the pause menu first; the keys Escape and Clear ask to quit
// first. Any other button or key is just a press.
bool takeAnyPress();

// One event of a screen that asks Devu or No Devu (the banker's offer, the
// switch offer). The window's close button, the volume buttons and keys and
// Start (pause menu) act here; Escape and Clear set quitRequested. The result
// says what the event means for the question.
enum class AnswerInput { Other, Left, Right, Select, Quit };
AnswerInput takeAnswerInput(const SDL_Event& event);
