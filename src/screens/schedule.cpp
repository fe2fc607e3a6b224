// The round schedules of both variants and the box-picking screen.
#include "screens/schedule.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/banker.h"
#include "screens/board.h"
#include "screens/final_stage.h"
#include "screens/input.h"
#include "screens/opening.h"
#include "screens/pause_menu.h"
#include "screens/session.h"
#include "screens/scene_parts.h"
#include "screens/speech.h"
#include "screens/summary.h"
#include "screens/variant_media.h"
#include "store/settings.h"

bool showValuesAllowed = false;

namespace {

// One game from the set-up to the summary. Quitting (the
// pause menu's Quit) lets the running step finish and skips every later one.
void runGame(const Variant& variant) {
  newGame();
  quitRequested = 0;
  gameInProgress = 1;
  if (settings.music == 1) {
    platform::rewindMusic();
    platform::playMusic(assets.background, -1);
  }

  // The kept box leaves the grid even when the player quit during the pick.
  const uint8_t kept = pickBox(variant.keepPrompt, "", 7);
  gameState.boxes[kept].onBoard = 0;
  gameState.playerBox = kept;

  for (std::size_t i = 0; i < variant.stepCount; ++i) {
    const ScheduleStep& step = variant.steps[i];
    if (quitRequested) break;
    if (step.bankerRound) {
      bankerCall(step.bankerRound);
      continue;
    }
    const uint8_t k = pickBox(step.prompt, "", step.promptNumber);
    if (!quitRequested) openBox(k);
  }

  if (!quitRequested) runFinalStage();
  if (!quitRequested) runGameSummary();
  gameInProgress = 0;
  platform::reportGameEnd();
}

struct Point {
  int x, y;
};

// Where the hand points at each box: a little right of and below the box's
// top-left corner.
const Point kHand[kMaxBoxes + 1] = {
    {0, 0},      // unused
    {95, 50},    // 1
    {125, 50},   // 2
    {155, 50},   // 3
    {185, 50},   // 4
    {215, 50},   // 5
    {95, 77},    // 6
    {125, 77},   // 7
    {155, 77},   // 8
    {185, 77},   // 9
    {215, 77},   // 10
    {95, 103},   // 11
    {125, 103},  // 12
    {155, 103},  // 13
    {185, 103},  // 14
    {215, 103},  // 15
    {95, 130},   // 16
    {125, 130},  // 17
    {155, 130},  // 18
    {185, 130},  // 19
    {215, 130},  // 20
    {95, 158},   // 21
    {125, 158},  // 22
    {155, 158},  // 23
    {185, 158},  // 24
    {215, 158},  // 25
    {155, 185},  // 26
};
// The UK board's last row is the centred pair of boxes 21 and 22.
const Point kHandUKLastRow[2] = {{140, 158}, {171, 158}};

// Whether the variant speaks a prompt for this number (the UK game has no
// fifth or sixth pick). A clip that failed to load is still "played": the
// mixer refuses it and the pick goes on in silence.
bool hasPromptClip(int promptNumber) {
  if (promptNumber < 0 || promptNumber > 7) return false;
  return knownCountry(settings.country) && (currentVariant().spokenPrompts >> promptNumber & 1);
}

Mix_Chunk* promptClip(int promptNumber) { return currentMedia().prompts[promptNumber]; }

Point handPosition(int box) {
  if (box < 1 || box > kMaxBoxes) box = 13;
  if (settings.country == UK && box >= 21) return kHandUKLastRow[box == 21 ? 0 : 1];
  return kHand[box];
}

}  // namespace

void runUsGame() { runGame(variantFor(US)); }

void runUkGame() { runGame(variantFor(UK)); }

uint8_t pickBox(const char* prompt, const char* secondLine, int promptNumber) {
  drawBoard(prompt, secondLine, 1, 1);
  platform::flip(screen);
  if (settings.speech == 1 && hasPromptClip(promptNumber)) {
    // Not waited for: the next speech waits for it through speechChannel.
    speechChannel = platform::playChannel(-1, promptClip(promptNumber), 0);
  }

  const int count = boxCount();
  int cursor = 13;
  int accepted = 0;
  bool ended = false;
  while (true) {
    drawBoard(prompt, secondLine, 1, 1);
    const Point hand = handPosition(cursor);
    drawImage(assets.hand, hand.x, hand.y);
    platform::flip(screen);

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      // Escape too: the pause menu's Quit is the way out of a game.
      const SharedInput shared = takeSharedInput(event, Pausing::InGameOrKeyX);
      if (shared == SharedInput::Paused && quitRequested) ended = true;
      if (shared != SharedInput::Other) continue;
      if (isMoveUp(event)) {
        cursor -= 5;
        if (cursor < 1) cursor = 1;
      } else if (isMoveDown(event)) {
        cursor += 5;
        if (cursor > count) cursor = count;
      } else if (isMoveLeft(event)) {
        if (--cursor < 1) cursor = count;
      } else if (isMoveRight(event)) {
        if (++cursor > count) cursor = 1;
      } else if (isSelect(event)) {
        // Only a closed box still standing in the grid can be picked; the
        // first one chosen in a batch holds, whatever comes after it.
        if (!accepted && cursor >= 1 && cursor <= count && gameState.boxes[cursor].onBoard) {
          accepted = cursor;
        }
      } else if (showValuesAllowed && isKey(event, SDLK_a)) {
        showValueList();
      }
    }
    if (accepted) return static_cast<uint8_t>(accepted);
    if (ended) return static_cast<uint8_t>(cursor);
  }
}

void showValueList() {
  fillScreen(0, 0, 0);
  // Every box record, also the four the UK board does not use.
  for (int i = 1; i <= kMaxBoxes; ++i) {
    const int x = i <= 13 ? 5 : 180;
    const int y = 5 + 10 * ((i - 1) % 13);
    const Box& box = gameState.boxes[i];
    drawNumber(screen, i, x, y, 255, 255, 255);
    drawNumber(screen, box.prize, x + 20, y, 255, 255, 255);
    char money[24];
    writeMoneyText(money, sizeof money, box.value);
    drawText(screen, money, x + 40, y, 255, 255, 255);
  }
  drawText(screen, "Picked:", 5, 150, 255, 255, 255);
  drawNumber(screen, gameState.playerBox, 70, 150, 255, 255, 255);
  drawText(screen, "Dealt:", 5, 160, 255, 255, 255);
  drawNumber(screen, gameState.dealt, 70, 160, 255, 255, 255);
  drawText(screen, "Winnings:", 5, 170, 255, 255, 255);
  char winnings[24];
  writeMoneyText(winnings, sizeof winnings, gameState.winnings);
  drawText(screen, winnings, 70, 170, 255, 255, 255);
  platform::flip(screen);
  // Any press leaves the list; Escape too, without ending the game.
  const uint8_t quitBefore = quitRequested;
  waitForButton();
  quitRequested = quitBefore;
}
