// Leaving the program: every asset and font freed, then the console's menu.
#include "app/shutdown.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <unistd.h>

#include "app/globals.h"
#include "app/loading.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "render/text.h"
#include "store/locations.h"

namespace {

const char* const kFontFile = "ArialBold.ttf";  // in the data directory
const char* const kConsoleMenu = "/usr/gp2x/gp2xmenu";

}  // namespace

namespace {

// The font file is read as the texts are drawn, so it stays open.
TTF_Font* openFont(uint8_t size) {
  platform::FileProblem problem;
  SDL_RWops* stream = platform::openRegularStream(store::dataFile(kFontFile), problem);
  return stream != nullptr ? TTF_OpenFontRW(stream, 1, size) : nullptr;
}

}  // namespace

void openFontSmall(uint8_t size) {
  fontSmall = openFont(size);
  keepRenderedTexts(fontSmall);
}
void openFontMedium(uint8_t size) {
  fontMedium = openFont(size);
  keepRenderedTexts(fontMedium);
}
void openFontLarge(uint8_t size) {
  fontLarge = openFont(size);
  keepRenderedTexts(fontLarge);
}

namespace {

void closeFont(TTF_Font*& font) {
  dropRenderedTexts(font);
  if (font) TTF_CloseFont(font);
  font = nullptr;
}

}  // namespace

void shutdownToMenu() {
  freeAssets();  // images, then the music, then the sound chunks
  Mix_CloseAudio();
  closeFont(fontSmall);
  closeFont(fontMedium);
  closeFont(fontLarge);
  TTF_Quit();

  // Hand the console back to its own menu program, which replaces this
  // process. On a desktop there is none: the program simply ends.
  if (chdir("/usr/gp2x") != 0) {
    // No console here; the exec below fails too and the program ends.
  }
  platform::traceHandover(kConsoleMenu);
  execl(kConsoleMenu, kConsoleMenu, static_cast<char*>(nullptr));
  platform::exitProgram(0);
}
