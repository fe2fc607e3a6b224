// Bankora: the game-show game. Starts the libraries, loads the settings, the
// score tables and every asset, runs the main menu until the player quits,
// then hands back to the console's menu (or simply ends, on a desktop).
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/loading.h"
#include "app/shutdown.h"
#include "platform/platform.h"
#include "render/context.h"
#include "render/pass_cache.h"
#include "screens/input.h"
#include "screens/main_menu.h"
#include "screens/schedule.h"
#include "screens/session.h"
#include "screens/startup_screens.h"
#include "store/atomic_file.h"
#include "store/locations.h"
#include "store/scores.h"
#include "store/settings.h"

namespace {

const char* const kUsage =
    "Usage: bankora [OPTION]...\n"
    "The game reads its data from bankora/ in the working directory and keeps\n"
    "the player's files there; without that folder, an installed game reads\n"
    "its installed data and keeps them in $XDG_DATA_HOME/bankora/ (by default\n"
    "~/.local/share/bankora/).\n"
    "\n"
    "  --scale N         enlarge the 320x240 window N times, 1 to 4 (default: the\n"
    "                    largest that fits the desktop)\n"
    "  --fullscreen      play full-screen, the picture enlarged and centred\n"
    "  --headless        no window and no sound device (for scripted runs)\n"
    "  --virtual-clock   game time moves only when the game waits, so a scripted\n"
    "                    run takes seconds and always plays out the same\n"
    "  --input FILE      take the input from a script instead of the player:\n"
    "                      wait MS | press NAME | hold NAME | release NAME |\n"
    "                      shot NAME | close | pad PADNAME | axis N VALUE |\n"
    "                      hat N POSITION   (one step a line, # comments)\n"
    "                    NAME: a button name (Up, Left, Down, Right, Start, A, B,\n"
    "                    X, VolUp, VolDown, ...), a button number 0-18, key:\n"
    "                    and a key name (key:s, key:escape, key:return, ...), or\n"
    "                    pad: and a gamepad button number (pad:0)\n"
    "  --trace FILE      write every frame drawn and every sound played to FILE\n"
    "  --shots DIR       where the script's shot steps save their pictures\n"
    "  --memory-log FILE after every game, append the game clock and the memory\n"
    "                    in use to FILE (for long test runs)\n"
    "  --show-values     debugging aid: key a in the box-picking screen shows\n"
    "                    what every box holds\n"
    "  --help            show this help and exit\n"
    "\n"
    "Keys: arrows move, Return/Space/s select, Escape pauses a game (and leaves\n"
    "the menus), Backspace deletes and Return saves a name, c/v volume.\n"
    "A gamepad: d-pad or left stick move, bottom button selects, Start pauses;\n"
    "other pads are described in gamepads.txt beside the saved settings.\n";

[[noreturn]] void usageError(const std::string& message) {
  std::fprintf(stderr, "bankora: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// A file or directory named on the command line that cannot be used.
[[noreturn]] void startError(const std::string& message) {
  std::fprintf(stderr, "bankora: %s\n", message.c_str());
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
    } else if (arg == "--show-values") {
      showValuesAllowed = true;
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
  const char* display = std::getenv("DISPLAY");
  if (display != nullptr && *display != '\0') {
    std::fprintf(stderr, "bankora: cannot open the display %s; run with --headless for no window\n",
                 display);
  } else {
    std::fprintf(stderr, "bankora: no display found; set DISPLAY or run with --headless\n");
  }
  platform::exitProgram(1);
}

// Unless a video driver is named, the game draws only into a real window:
// SDL would otherwise fall back, when the display cannot be reached, to
// drawing the game as text art in the terminal.
void chooseVideoDriver(const platform::Options& options) {
  if (options.headless) return;
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') return;
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') noDisplay();
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

// ---- the files and directories named on the command line ----

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The full name `path` stands for (links followed), also for a file yet to
// be made; empty when its directory does not exist.
std::string resolvedPath(const std::string& path) {
  if (char* full = realpath(path.c_str(), nullptr)) {
    std::string result = full;
    std::free(full);
    return result;
  }
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  char* full = realpath(directory.c_str(), nullptr);
  if (full == nullptr) return "";
  std::string result = std::string(full) + "/" + path.substr(slash + 1);
  std::free(full);
  return result;
}

// True when writing to `path` would write into the data directory: over the
// saves, the pictures or the sounds.
bool inDataDirectory(const std::string& path) {
  const std::string target = resolvedPath(path);
  for (const std::string& folder : {store::locations().data, store::locations().saves}) {
    const std::string data = resolvedPath(folder);
    if (!data.empty() && (target == data || target.compare(0, data.size() + 1, data + "/") == 0)) {
      return true;
    }
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  for (const char* save : {kSettingsFile, kScoresFileUS, kScoresFileUK}) {
    struct stat saved;
    if (stat(store::saveFile(save).c_str(), &saved) == 0 && sameFile(st, saved)) return true;
  }
  return false;
}

void checkOutputFile(const char* option, const std::string& path) {
  if (path.empty()) return;
  if (inDataDirectory(path)) {
    startError(std::string(option) + " " + path + ": that is in the game's data directory");
  }
}

void checkShotsDirectory(const std::string& path) {
  if (path.empty()) return;
  struct stat st;
  if (stat(path.c_str(), &st) != 0) {
    startError("--shots " + path + ": " + std::strerror(errno));
  }
  if (!S_ISDIR(st.st_mode)) startError("--shots " + path + ": not a directory");
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    startError("--shots " + path + ": " + std::strerror(errno));
  }
  if (inDataDirectory(path + "/x.png")) {
    startError("--shots " + path + ": that is in the game's data directory");
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::Options options = parseOptions(argc, argv);
  store::findLocations();
  checkOutputFile("--trace", options.traceFile);
  checkOutputFile("--memory-log", options.memoryLog);
  checkShotsDirectory(options.shotsDir);
  options.padFile = store::saveFile("gamepads.txt");
  std::string error;
  if (!platform::configure(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  chooseVideoDriver(options);

  // No SDL_INIT_TIMER: the game sets no timers, and the library's timer
  // thread would wake every millisecond for the whole session to look for
  // some. The clock and the delays work without it.
  if (SDL_Init(SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) < 0) {
    // SDL gives up at the first part that fails (typically a machine with no
    // sound device) and leaves the later ones down; bring up what can be, so
    // the game still plays, silently.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
  }
  SDL_ShowCursor(0);
  screen = platform::setVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (!screen) noDisplay();
  SDL_ShowCursor(0);
  SDL_WM_SetCaption("Bankora v1.2", nullptr);
  // With the console's buttons at hand, the first screens name them; a
  // scripted run starts on the keyboard whatever is plugged in, so it plays
  // the same on every machine.
  if (platform::openGamepad() && !options.hasInput) {
    platform::setLastPressDevice(platform::Device::Buttons);
  }
  TTF_Init();
  if (Mix_OpenAudio(22050, AUDIO_S16, 2, 128) < 0) {
    // Said once here; the loader then leaves every sound out without a word.
    std::fprintf(stderr, "bankora: no sound device; the game plays silently\n");
  }

  // What saves cut short by a crash left beside the saves goes first.
  removeStaleTemporaries(store::locations().saves.c_str(),
                         {"settings.dat", "scoresUS.dat", "scoresUK.dat"});
  setShutdown(shutdownToMenu);
  loadSettings();
  loadScores();
  startKeepingPasses();
  loadAssets();
  showNoticePage();
  endLoading();
  if (settings.skipIntro == 0) playIntro();
  while (!quitRequested) showMainMenu();
  shutdownToMenu();
}
