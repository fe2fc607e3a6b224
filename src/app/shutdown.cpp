// Leaving the program: every asset and font freed, then the console's menu.
#include "app/shutdown.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <unistd.h>

#include "app/loading.h"
#include "platform/platform.h"
#include "render/context.h"
#include "render/pass_cache.h"

namespace {

const char* const kConsoleMenu = "/usr/gp2x/gp2xmenu";

}  // namespace

void shutdownToMenu() {
  stopKeepingPasses();  // lets go of the images the kept passes hold
  freeAssets();         // images, then the music, then the sound chunks
  Mix_CloseAudio();
  closeFonts();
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
