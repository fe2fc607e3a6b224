#include "screens/summary.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/high_scores.h"
#include "screens/input.h"
#include "screens/menu_frame.h"
#include "screens/save_notice.h"
#include "screens/session.h"
#include "screens/scene_parts.h"
#include "store/scores.h"
#include "store/settings.h"

namespace {

// The letters of a name, chosen with Up and Down: a space, A..Z, 0..9 and a
// second space, so both ends of the wheel are a space.
const char kAlphabet[] = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
constexpr int kLetterCount = 38;
constexpr int kNameLength = 16;

// The summary's lines start inside the menu frame's body, which spans x 49
// to 290 and y 64 to 221 (the title band is above it).
constexpr int kLineX = 55;
constexpr int kFrameCentre = 170;

void drawMoneyLine(const char* lead, double amount, int y) {
  char money[24], line[96];
  writeMoneyText(money, sizeof money, amount);
  std::snprintf(line, sizeof line, "%s%s", lead, money);
  drawText(screen, line, kLineX, y, 255, 255, 255);
}

// The headline: what the game won, large and in gold.
void drawWinnings(double winnings) {
  char money[24], line[48];
  writeMoneyText(money, sizeof money, winnings);
  std::snprintf(line, sizeof line, "You won %s", money);
  drawTextMedium(screen, line, centredX(20, line, kFrameCentre), 68, 255, 214, 90);
}

}  // namespace

void runGameSummary() {
  GameState& game = gameState;
  const Variant& variant = currentVariant();
  const int playerBox = game.playerBox <= kMaxBoxes ? game.playerBox : 0;
  const double boxValue = game.boxes[playerBox].value;

  // Without a deal the player wins what the own box held.
  if (!game.dealt) game.winnings = boxValue;

  ScoreTable* table = scoreTableFor(settings.country);
  // Equalling the tenth row is enough; the new row then goes below it.
  const bool qualifies = table && game.winnings >= table->rows[9].winnings;

  // Only this variant's rounds: later entries may still hold offers of an
  // earlier game of the other variant.
  const int rounds = variant.rounds;
  double highestOffer = game.offers[1];
  for (int round = 2; round <= rounds; ++round) {
    highestOffer = std::max(highestOffer, game.offers[round]);
  }

  char boxWorth[32];
  std::snprintf(boxWorth, sizeof boxWorth, "Your %s was worth ", variant.boxWord);

  uint8_t held[kHeldStateSize] = {};
  int letter = 1;  // "A"
  int cursor = 0;
  char name[kNameLength + 1];
  std::memset(name, ' ', kNameLength);
  name[kNameLength] = '\0';

  for (;;) {
    drawMenuBackdrop();
    drawTextMedium(screen, "Game Summary", 86, 39, 255, 255, 255);
    drawWinnings(game.winnings);
    drawMoneyLine(boxWorth, boxValue, 96);
    if (game.dealt) {
      drawMoneyLine("You dealt at ", game.winnings, 108);
      drawMoneyLine("Your highest offer was ", highestOffer, 120);
    } else {
      drawMoneyLine("Your highest offer was ", highestOffer, 108);
    }
    if (qualifies) {
      drawText(screen, "You have a new high score. Please", kLineX, 138, 255, 255, 255);
      drawText(screen, "enter your name by pressing UP and", kLineX, 149, 255, 255, 255);
      drawText(screen, "DOWN. X to choose and B to delete.", kLineX, 160, 255, 255, 255);
      drawText(screen, "Press START to save.", kLineX, 171, 255, 255, 255);
      drawText(screen, name, 65, 190, 255, 255, 255);
    }
    platform::flip(screen);

    // One event per frame; a burst of presses is worked off frame by frame.
    takeHeldInput(held);

    bool leaveWithoutSaving = false;
    bool leaveAndSave = false;
    if (held[SDLK_UP] || held[Up]) {
      if (qualifies) letter = (letter + 1) % kLetterCount;
      platform::delay(40);
    }
    if (held[SDLK_DOWN] || held[Down]) {
      if (qualifies) letter = (letter + kLetterCount - 1) % kLetterCount;
      platform::delay(10);
    }
    if (held[SDLK_s] || held[X]) {
      if (qualifies) {
        if (cursor < kNameLength - 1) ++cursor;
      } else {
        leaveWithoutSaving = true;
      }
      platform::delay(40);
    }
    if (held[SDLK_d] || held[B]) {
      if (qualifies) {
        // The letter under the cursor and the one before it become spaces,
        // and the cursor steps back; at the first letter it stays there.
        name[cursor] = ' ';
        if (cursor > 0) {
          --cursor;
          name[cursor] = ' ';
        }
      }
      platform::delay(100);
    }
    if ((held[SDLK_x] || held[Start]) && qualifies) leaveAndSave = true;

    // The letter under the cursor is always the one selected.
    name[cursor] = kAlphabet[letter];

    if (leaveAndSave) {
      ScoreEntry row{};
      std::memcpy(row.name, name, kNameLength);
      row.boxValue = boxValue;
      row.dealt = game.dealt;
      row.winnings = game.winnings;
      row.highestOffer = highestOffer;
      if (!saveNewScore(settings.country, row)) showSaveFailure("The high score");
      showHighScores();
      return;
    }
    if (leaveWithoutSaving) return;
  }
}
