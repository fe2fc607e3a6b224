// The notice page after loading, and the intro in the manner of a
// television opening: the case artwork fades in, three lines of text show
// one after another, then the logo slides up while the artwork fades out.
#include "screens/startup_screens.h"

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/assets.h"
#include "screens/hints.h"
#include "screens/input.h"
#include "screens/variant_media.h"
#include "store/settings.h"

const char* const kNoticeLines[kNoticeLineCount] = {
    "If you enjoy playing Bankora, please think",
    "about supporting its author with a small",
    "donation. The game is free and was made in",
    "spare time; every gift, however small, helps",
    "to keep it going and to make new versions",
    "and new games possible.",
    "",
    "To everyone who has already donated:",
    "thank you, your support means a great deal!",
    "",
    "Bankora is an unofficial game made by a fan.",
    "It is not associated with any television",
    "show or its production companies, and it is",
    "not endorsed by them in any way.",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

void showNoticePage() {
  fillScreen(0, 0, 0);
  for (int i = 0; i < kNoticeLineCount; ++i) {
    drawText(screen, kNoticeLines[i], 5, 10 + 10 * i, 255, 255, 255);
  }
  drawText(screen, pressToContinueText(), 105, 225, 255, 255, 255);
  platform::flip(screen);
  waitForButton();
}

namespace {

enum Phase { FadeIn, Texts, Slide, Finished };

constexpr int kFadeInStep = 5;
constexpr int kFadeOutStep = 12;
constexpr int kLogoX = 10;
constexpr int kLogoStartY = 100;
constexpr int kLogoStopY = 9;  // the slide stops once the logo is this high
constexpr int kLogoStep = 5;
constexpr Uint32 kPassSleep = 5;  // ms per fade or slide pass

// The texts take two whole seconds each, then the logo two more.
void drawTextSlot(Uint32 seconds) {
  const bool uk = settings.country == UK;
  if (seconds <= 1) {
    drawTextMedium(screen, "No Tricks!", 110, 105, 255, 255, 255);
  } else if (seconds <= 3) {
    if (uk) {
      drawTextMedium(screen,
                     "Just \xA3"
                     "250,000",
                     100, 105, 255, 255, 255);
    } else {
      drawTextMedium(screen, "Just $1,000,000", 90, 105, 255, 255, 255);
    }
  } else if (seconds <= 5) {
    drawTextMedium(screen, "And it's all for one question", 27, 105, 255, 255, 255);
  } else if (seconds <= 7) {
    drawImage(assets.logoLarge, kLogoX, kLogoStartY);
  }
}

}  // namespace

void playIntro() {
  SDL_Surface* cases = currentMedia().introCases;
  int phase = FadeIn;
  int alpha = 0;
  int logoY = kLogoStartY;
  bool done = false;

  SDL_SetAlpha(cases, SDL_SRCALPHA, 0);
  hintCycleStart = platform::ticks();

  for (;;) {
    drawImage(assets.bg, 0, 0);
    drawImage(cases, 0, 0);

    if (phase == FadeIn) {
      SDL_SetAlpha(cases, SDL_SRCALPHA, static_cast<Uint8>(alpha));
      alpha += kFadeInStep;
      if (alpha > 254) {
        hintCycleStart = platform::ticks();
        phase = Texts;
      }
      platform::delay(kPassSleep);
    }
    if (phase == Texts) {
      // Whole seconds of the clock, so the texts keep their time whatever
      // the frame rate.
      const Uint32 seconds = (platform::ticks() - hintCycleStart) / 1000;
      if (seconds >= 8) {
        phase = Slide;
      } else {
        drawTextSlot(seconds);
      }
    }
    if (phase == Slide) {
      SDL_SetAlpha(cases, SDL_SRCALPHA, static_cast<Uint8>(alpha));
      if (logoY > kLogoStopY) {
        logoY -= kLogoStep;
      } else {
        phase = Finished;
      }
      drawImage(assets.logoLarge, kLogoX, logoY);
      alpha -= kFadeOutStep;
      platform::delay(kPassSleep);
    }
    if (phase == Finished) done = true;

    platform::flip(screen);

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      // Escape and Clear only cut the intro short here; they do not quit.
      const SharedInput shared = takeSharedInput(event, Pausing::Never, false);
      if (shared == SharedInput::QuitKey || (shared == SharedInput::Other && isSelect(event)))
        done = true;
    }
    if (done) return;
  }
}
