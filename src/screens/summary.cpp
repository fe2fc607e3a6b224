#include "screens/summary.h"

#include <SDL/SDL_ttf.h>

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
#include "screens/scene_parts.h"
#include "screens/session.h"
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

// How to enter a name, in the words of the device in use.
const char* const kEntryLinesButtons[4] = {
    "You have a new high score. Please", "enter your name by pressing UP and",
    "DOWN. X to choose and B to delete.", "Press START to save."};
const char* const kEntryLinesKeys[4] = {
    "You have a new high score. Please", "enter your name: Up and Down turn a",
    "letter, Right moves on, Backspace", "deletes. Press Enter to save."};

// What the controls do in name entry.
enum class EntryAction { None, TurnUp, TurnDown, Next, Delete, Save };

// Each action's button and keys. Return saves here, as Start does; Escape
// saves what is typed too, so no one key throws a high score away.
struct EntryBinding {
  EntryAction action;
  int button;  // -1: none
  SDLKey keys[3];
};
const EntryBinding kEntryBindings[] = {
    {EntryAction::TurnUp, Up, {SDLK_UP}},
    {EntryAction::TurnDown, Down, {SDLK_DOWN}},
    {EntryAction::Next, X, {SDLK_s, SDLK_SPACE, SDLK_RIGHT}},
    {EntryAction::Delete, B, {SDLK_BACKSPACE, SDLK_d}},
    {EntryAction::Save, Start, {SDLK_RETURN, SDLK_KP_ENTER, SDLK_x}},
    {EntryAction::Save, -1, {SDLK_ESCAPE, SDLK_CLEAR}},
};

bool boundTo(const EntryBinding& binding, bool isKey, int code) {
  if (!isKey) return code == binding.button;
  for (SDLKey key : binding.keys) {
    if (key != SDLK_UNKNOWN && key == code) return true;
  }
  return false;
}

// The action a press starts, if any.
EntryAction pressedAction(const SDL_Event& event) {
  const bool isKey = event.type == SDL_KEYDOWN;
  if (!isKey && event.type != SDL_JOYBUTTONDOWN) return EntryAction::None;
  const int code = isKey ? static_cast<int>(event.key.keysym.sym) : event.jbutton.button;
  for (const EntryBinding& binding : kEntryBindings) {
    if (boundTo(binding, isKey, code)) return binding.action;
  }
  return EntryAction::None;
}

// Whether any key or button of the action is still held.
bool actionHeld(const HeldControls& held, EntryAction action) {
  for (const EntryBinding& binding : kEntryBindings) {
    if (binding.action != action) continue;
    if (binding.button >= 0 && held.buttons[binding.button]) return true;
    for (SDLKey key : binding.keys) {
      if (key != SDLK_UNKNOWN && held.keys[key]) return true;
    }
  }
  return false;
}

int letterIndexOf(char c) {
  const char* found = std::strchr(kAlphabet, c);
  return found && c ? static_cast<int>(found - kAlphabet) : 0;
}

// A line under the letter being edited.
void drawEntryCursor(const char* name, int cursor) {
  int offset = 0;
  if (fontSmall && cursor > 0) {
    char before[kNameLength + 1] = {};
    std::memcpy(before, name, cursor);
    int height = 0;
    TTF_SizeText(fontSmall, before, &offset, &height);
  }
  drawText(screen, "_", 65 + offset, 193, 255, 214, 90);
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

  HeldControls held;
  int letter = 1;  // "A"
  int cursor = 0;
  char name[kNameLength + 1];
  std::memset(name, ' ', kNameLength);
  name[kNameLength] = '\0';
  name[0] = kAlphabet[letter];

  const auto saveEntry = [&] {
    ScoreEntry row{};
    std::memcpy(row.name, name, kNameLength);
    row.boxValue = boxValue;
    row.dealt = game.dealt;
    row.winnings = game.winnings;
    row.highestOffer = highestOffer;
    if (!saveNewScore(settings.country, row)) showSaveFailure("The high score");
  };

  bool leave = false;
  // Acts once; returns true when the action leaves the screen. Without a
  // high score every select key (and Start) leaves and nothing else acts.
  const auto act = [&](EntryAction action) {
    if (!qualifies) return action == EntryAction::Next || action == EntryAction::Save;
    switch (action) {
      case EntryAction::TurnUp:
        letter = (letter + 1) % kLetterCount;
        break;
      case EntryAction::TurnDown:
        letter = (letter + kLetterCount - 1) % kLetterCount;
        break;
      case EntryAction::Next:
        // The next place starts with the letter just chosen.
        if (cursor < kNameLength - 1) ++cursor;
        break;
      case EntryAction::Delete:
        // The letter under the cursor goes; the cursor steps back onto the
        // previous letter, which stays as it was.
        name[cursor] = ' ';
        if (cursor > 0) --cursor;
        letter = letterIndexOf(name[cursor]);
        break;
      case EntryAction::Save:
        return true;
      case EntryAction::None:
        break;
    }
    // The letter under the cursor is always the one selected.
    name[cursor] = kAlphabet[letter];
    return false;
  };

  EntryAction repeating = EntryAction::None;
  Uint32 nextRepeat = 0;
  while (!leave) {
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
      const char* const* lines = usingKeyboard() ? kEntryLinesKeys : kEntryLinesButtons;
      for (int i = 0; i < 4; ++i) drawText(screen, lines[i], kLineX, 138 + 11 * i, 255, 255, 255);
      drawText(screen, name, 65, 190, 255, 255, 255);
      drawEntryCursor(name, cursor);
    } else {
      drawText(screen, pressToContinueText(), kLineX, 138, 255, 255, 255);
    }
    platform::flip(screen);

    // Every press acts at once; what follows a leaving press is dropped.
    SDL_Event event;
    while (platform::pollEvent(&event)) {
      // Closing the window keeps the score, as Escape does.
      if (event.type == SDL_QUIT && qualifies) saveEntry();
      handleWindowClose(event);
      recordHeldState(held, event);
      const EntryAction action = pressedAction(event);
      if (action == EntryAction::None || leave) continue;
      leave = act(action);
      repeating = action;
      nextRepeat = platform::ticks() + kRepeatDelayMs;
    }

    // A held control repeats, the first time after a pause so that a
    // normal press acts only once. Saving never repeats.
    if (!leave && repeating != EntryAction::None && repeating != EntryAction::Save) {
      if (!actionHeld(held, repeating)) {
        repeating = EntryAction::None;
      } else if (platform::ticks() >= nextRepeat) {
        act(repeating);
        nextRepeat += kRepeatStepMs;
      }
    }
  }

  if (qualifies) {
    saveEntry();
    showHighScores();
  }
}
