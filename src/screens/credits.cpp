/*
 * Shows the credits screen as two pages of fixed text lines over the menu backdrop, with the
 * control-hint strip below. showCredits redraws the current page every frame until done is set,
 * and takePageTurns reads the input that changes page and done. A page number past 2 draws only
 * the backdrop and hints, and ends the loop after that frame. The hint mode is switched to the
 * credits hint for the screen's life and set back to the menu mode on the way out.
 */
#include "screens/credits.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/hints.h"
#include "screens/menu_frame.h"

namespace {

// y is the line's baseline row on the page; every line shares the left edge x 55 used by
// drawLines.
struct CreditLine {
  int y;
  const char* text;
};

const CreditLine kCreditsPage[] = {
    {65, "Code - The Bankora Team"},
    {75, "GFX - Mirela Dunst"},
    {85, "SFX - Tavi Ferrant"},
    {100, "Beta Testers - Alvo, Brisa,"},
    {110, "Corwen, Dessa, Emrik, Fenna,"},
    {120, "Garrit, Hollis, Ivet, Jonas,"},
    {130, "Kestrel, Linnea, Maro, Nadia,"},
    {140, "Orla, Pell and Quinta."},
};

const CreditLine kDonatorsPage[] = {
    {65, "Thanks to the following people for"}, {75, "donating towards the game:"},
    {85, "Annika, Borin, Calla, Davor,"},       {95, "Elsie, Fitz, Greta and Hamo."},
    {115, "Enjoying the game? You can donate"}, {125, "too: the manual and the readme"},
    {135, "tell you how, and more besides."},
};

// N is deduced from the array, so a page can gain or lose lines with no count to keep in step.
template <int N>
void drawLines(const CreditLine (&lines)[N]) {
  for (const CreditLine& line : lines) drawText(screen, line.text, 55, line.y, 255, 255, 255);
}

}  // namespace

void showCredits() {
  hintMode = 3;
  int page = 1;
  bool done = false;
  while (!done) {
    drawMenuBackdrop();
    if (page == 1) {
      drawTextMedium(screen, "Credits", 125, 39, 255, 255, 255);
      drawLines(kCreditsPage);
    } else if (page == 2) {
      drawTextMedium(screen, "Donators", 105, 39, 255, 255, 255);
      drawLines(kDonatorsPage);
    } else {
      done = true;  // one last pass with the empty frame
    }
    drawControlHints();
    platform::flip(screen);

    // Each X turns one page, so two presses in one frame leave at once.
    takePageTurns(page, done);
  }
  hintMode = 1;
}
