// Bankora: the game-show game. Starts the libraries, loads the settings, the
// score tables and every asset, runs the main menu until the player quits,
// then hands back to the console's menu (or simply ends, on a desktop).
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/globals.h"
#include "app/loading.h"
#include "app/shutdown.h"
#include "platform/platform.h"
#include "screens/main_menu.h"
#include "screens/startup_screens.h"
#include "store/scores.h"
#include "store/settings.h"

namespace {

const char* const kUsage =
    "Usage: bankora [OPTION]...\n"
    "Run it in a directory that holds the data directory bankora/.\n"
    "\n"
    "  --scale N         enlarge the 320x240 window N times, 1 to 4 (default: the\n"
    "                    largest that fits the desktop)\n"
    "  --fullscreen      play full-screen\n"
    "  --headless        no window and no sound device (for scripted runs)\n"
    "  --virtual-clock   game time moves only when the game waits, so a scripted\n"
    "                    run takes seconds and always plays out the same\n"
    "  --input FILE      take the input from a script instead of the player:\n"
    "                      wait MS | press NAME | hold NAME | release NAME |\n"
    "                      shot NAME | close   (one step a line, # comments)\n"
    "                    NAME: a button name (Up, Left, Down, Right, Start, A, B,\n"
    "                    X, VolUp, VolDown, ...), a button number 0-18, or key:\n"
    "                    and a key name (key:s, key:escape, key:return, ...)\n"
    "  --trace FILE      write every frame drawn and every sound played to FILE\n"
    "  --shots DIR       where the script's shot steps save their pictures\n"
    "  --memory-log FILE after every game, append the game clock and the memory\n"
    "                    in use to FILE (for long test runs)\n"
    "  --help            show this help and exit\n"
    "\n"
    "Keys: arrows move, s/Return/Space select, x pause, c/v volume, Escape quits.\n";

[[noreturn]] void usageError(const std::string& message) {
  std::fprintf(stderr, "bankora: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

bool parseScale(const char* text, int& scale) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 4) return false;
  scale = static_cast<int>(value);
  return true;
}

platform::Options parseOptions(int argc, char** argv) {
  platform::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) usageError("option " + arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--virtual-clock") {
      options.virtualClock = true;
    } else if (arg == "--fullscreen") {
      options.fullscreen = true;
    } else if (arg == "--input") {
      options.inputFile = value();
      options.hasInput = true;
    } else if (arg == "--trace") {
      options.traceFile = value();
    } else if (arg == "--shots") {
      options.shotsDir = value();
    } else if (arg == "--memory-log") {
      options.memoryLog = value();
    } else if (arg == "--scale") {
      const char* text = value();
      if (!parseScale(text, options.scale)) {
        usageError(std::string("--scale takes a whole number from 1 to 4, not '") + text + "'");
      }
    } else {
      usageError("unknown option '" + arg + "'");
    }
  }
  return options;
}

[[noreturn]] void noDisplay() {
  std::fprintf(stderr, "bankora: no display found; set DISPLAY or run with --headless\n");
  platform::exitProgram(1);
}

}  // namespace

int main(int argc, char** argv) {
  const platform::Options options = parseOptions(argc, argv);
  std::string error;
  if (!platform::configure(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  if (!options.headless && !std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY")) {
    noDisplay();
  }

  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    // SDL gives up at the first part that fails (typically a machine with no
    // sound device) and leaves the later ones down; bring up what can be, so
    // the game still plays, silently.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  }
  SDL_ShowCursor(0);
  screen = platform::setVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (!screen) noDisplay();
  SDL_ShowCursor(0);
  SDL_WM_SetCaption("Bankora v1.2", nullptr);
  SDL_JoystickOpen(0);
  TTF_Init();
  if (Mix_OpenAudio(22050, AUDIO_S16, 2, 128) < 0) {
    // Said once here; the loader then leaves every sound out without a word.
    std::fprintf(stderr, "bankora: no sound device; the game plays silently\n");
  }

  loadSettings();
  loadScores();
  loadAssets();
  showNoticePage();
  endLoading();
  if (settings.skipIntro == 0) playIntro();
  while (!quitRequested) showMainMenu();
  shutdownToMenu();
}
