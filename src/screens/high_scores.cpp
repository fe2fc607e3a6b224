// The high-score screen: the table of either variant, its three columns
// taking turns.
#include "screens/high_scores.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/hints.h"
#include "screens/input.h"
#include "screens/menu_frame.h"
#include "screens/session.h"
#include "screens/scene_parts.h"
#include "store/scores.h"
#include "store/settings.h"

// Runs its own draw-and-poll loop until X or the quit key, borrowing hint mode 2 and setting it
// back to 1 on return. It opens on the UK table only when the country setting is UK, and on the US
// table otherwise.
void showHighScores() {
  enum Column { Winnings, Offered, Dealt, None };
  uint8_t shown = settings.country == UK ? UK : US;
  hintMode = 2;
  Uint32 timerStart = platform::ticks();
  bool leave = false;
  while (!leave) {
    drawMenuBackdrop();
    const ScoreTable& table = *scoreTableFor(shown);
    drawTextMedium(screen, shown == UK ? "UK Highscores" : "US Highscores", 90, 39, 255, 255, 255);
    drawText(screen, "NAME", 60, 65, 255, 255, 255);

    // The three columns take turns, three seconds each.
    const Uint32 seconds = (platform::ticks() - timerStart) / 1000;
    Column column = None;
    if (seconds <= 2) {
      column = Winnings;
      drawText(screen, "WINNINGS", 210, 65, 255, 255, 255);
    } else if (seconds <= 5) {
      column = Offered;
      drawText(screen, "OFFERED", 210, 65, 255, 255, 255);
    } else if (seconds <= 8) {
      column = Dealt;
      drawText(screen, "DEALT", 210, 65, 255, 255, 255);
    } else {
      timerStart = platform::ticks();
    }

    // Only the chosen column's value is written; in the DEALT column, a dealt value other than 0
    // or 1 leaves the cell blank.
    for (int i = 0; i < 10; ++i) {
      const ScoreEntry& row = table.rows[i];
      const int y = 75 + 10 * i;
      char name[17];
      scoreNameText(row, name);
      drawText(screen, name, 60, y, 255, 255, 255);
      char amount[24];
      switch (column) {
        case Winnings:
          writeMoneyTextOf(shown, amount, sizeof amount, row.winnings);
          drawText(screen, amount, 210, y, 255, 255, 255);
          break;
        case Offered:
          writeMoneyTextOf(shown, amount, sizeof amount, row.highestOffer);
          drawText(screen, amount, 210, y, 255, 255, 255);
          break;
        case Dealt:
          if (row.dealt == 1) drawText(screen, "YES", 210, y, 255, 255, 255);
          if (row.dealt == 0) drawText(screen, "NO", 210, y, 255, 255, 255);
          break;
        case None:
          break;
      }
    }
    drawControlHints();
    platform::flip(screen);

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      // Shared keys are taken first, with pausing set to Never. The quit key leaves the screen,
      // and only events classed as Other reach the Left, Right and X checks below.
      const SharedInput shared = takeSharedInput(event, Pausing::Never);
      if (shared == SharedInput::QuitKey) leave = true;
      if (shared != SharedInput::Other) continue;
      // Left always picks US and Right always picks UK, so repeating a press changes nothing; the
      // new table appears on the next frame.
      if (isMoveLeft(event)) {
        shown = US;
      } else if (isMoveRight(event)) {
        shown = UK;
      } else if (isSelect(event)) {
        leave = true;
      }
    }
  }
  hintMode = 1;
}
