// Clock, events, display and the process exit, for real or scripted.
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <utility>
#include <vector>

#include "platform/enlarge.h"
#include "platform/files.h"
#include "platform/gamepad.h"
#include "platform/internal.h"
#include "platform/png_writer.h"
#include "platform/script.h"
#include "platform/update_rects.h"

namespace platform {
namespace {

constexpr double kFrameMs = 1000.0 / 60.0;  // the console's display refresh
// SDLKey's values run up to SDLK_LAST (323), so the type holds 0..511.
constexpr int kLargestKeySymbol = 511;
constexpr int kMaxScale = 4;
// The longest scripts are the soak's: ten thousand games are about 500 MB.
constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 30;

Options currentOptions;

// ---- clock ----
Uint32 virtualNow = 0;
double lastFlipAt = -1e9;
// Whether the program has slept or flipped since the event queue was last
// found empty (see pollEvent).
bool restedSinceEmptyQueue = true;
// On the real clock a rest of a millisecond or two is owed rather than
// taken at once, and taken before the next rest or within the flip's own
// wait for the next frame; meanwhile the clock reads as it will stand when
// the rest is over. The background asks for one on every pass the light
// does not move: thirty wake-ups a second of their own, most of them just
// before a flip that sleeps anyway (the main menu reads the clock for its
// hint line in between). The time between frames stays the same.
constexpr Uint32 kLongestOwedRest = 2;
Uint32 owedRest = 0;

// The clock as it stands, without taking a rest still owed.
Uint32 clockNow() { return currentOptions.virtualClock ? virtualNow : SDL_GetTicks(); }

// Sleeps now: on the virtual clock, moves it on.
void restNow(Uint32 ms) {
  if (currentOptions.virtualClock)
    virtualNow += ms;
  else
    SDL_Delay(ms);
}

void takeOwedRest() {
  if (owedRest == 0) return;
  SDL_Delay(owedRest);
  owedRest = 0;
}

// ---- display ----
SDL_Surface* window = nullptr;       // what SDL shows
SDL_Surface* gameSurface = nullptr;  // what the game draws into
int windowScale = 1;
int pictureX = 0, pictureY = 0;  // where the enlarged picture sits in the window
bool wholeWindowStale = false;   // the black border has yet to be shown

// ---- scripted input ----
bool scripted = false;
std::vector<ScriptStep> steps;
size_t nextStep = 0;
Uint32 lastDelivery = 0;
std::deque<SDL_Event> pendingEvents;
ScriptEndHandler scriptEndHandler = nullptr;
FrameOverlay frameOverlay = nullptr;
PassFinisher passFinisher = nullptr;

void finishPicture() {
  if (passFinisher != nullptr) passFinisher();
}

// ---- the device in use ----
Device deviceInUse = Device::Keyboard;

// Only presses say which device the player holds: releases, mouse moves and
// window events leave it as it was.
void notePress(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) deviceInUse = Device::Keyboard;
  if (event.type == SDL_JOYBUTTONDOWN) deviceInUse = Device::Buttons;
}

// ---- gamepad ----
constexpr size_t kMaxPadFileBytes = 1 << 20;  // far more than any table needs
constexpr size_t kMaxPadMessages = 20;
PadTranslator padTranslator;
bool padFileRead = false;
std::vector<PadMapping> ownPads;
// What a scripted pad reports besides its name: more than any table uses.
constexpr int kScriptedPadButtons = 32, kScriptedPadAxes = 8, kScriptedPadHats = 2;

// The player's mapping file, read once; its bad lines reported once.
const std::vector<PadMapping>& playersPads() {
  if (padFileRead || currentOptions.padFile.empty()) return ownPads;
  padFileRead = true;
  std::vector<uint8_t> bytes;
  FileProblem problem;
  if (!readRegularFile(currentOptions.padFile, kMaxPadFileBytes, bytes, problem)) {
    // No file is the usual case; anything else is said once.
    if (!problem.missing)
      std::fprintf(stderr, "bankora: %s: %s; the built-in pad table is used\n",
                   currentOptions.padFile.c_str(), problem.text.c_str());
    return ownPads;
  }
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> errors;
  parsePadMappings(text, currentOptions.padFile, ownPads, errors);
  for (size_t i = 0; i < errors.size() && i < kMaxPadMessages; ++i)
    std::fprintf(stderr, "bankora: %s\n", errors[i].c_str());
  if (errors.size() > kMaxPadMessages)
    std::fprintf(stderr, "bankora: %s: %zu more bad lines left out\n",
                 currentOptions.padFile.c_str(), errors.size() - kMaxPadMessages);
  return ownPads;
}

void connectPad(const std::string& name, int buttons, int axes, int hats) {
  std::string which;
  padTranslator.setMapping(choosePadMapping(playersPads(), name, buttons, axes, hats, which));
  internal::writeLine("pad " + quotedWord(name) + " as " + quotedWord(which));
}

// A scripted pad event goes through the pad's mapping like a real one.
void deliverPadEvent(const SDL_Event& raw) {
  std::vector<SDL_Event> out;
  padTranslator.translate(raw, out);
  pendingEvents.insert(pendingEvents.end(), out.begin(), out.end());
}

SDL_Event inputEvent(const ScriptStep& step, bool down) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  if (step.isKey) {
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // SDL's key type holds no number past 511; a script's larger key number
    // arrives the way SDL sends a key it has no symbol for.
    event.key.keysym.sym =
        step.code <= kLargestKeySymbol ? static_cast<SDLKey>(step.code) : SDLK_UNKNOWN;
  } else {
    event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    event.jbutton.which = 0;
    event.jbutton.button = static_cast<Uint8>(step.code);
    event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  }
  return event;
}

void takeShot(const std::string& name) {
  if (currentOptions.shotsDir.empty() || !gameSurface) return;
  finishPicture();
  std::string path = currentOptions.shotsDir + "/" + name + ".png";
  if (savePng(gameSurface, path.c_str())) {
    internal::writeLine("shot " + name);
  } else {
    internal::writeLine("shot " + name + " failed");
    std::fprintf(stderr, "bankora: cannot save the picture %s\n", path.c_str());
  }
  // An enlarged window is kept too, border and all, as the player sees it.
  if (window && window != gameSurface) {
    path = currentOptions.shotsDir + "/" + name + "-window.png";
    if (!savePng(window, path.c_str())) internal::writeLine("shot " + name + "-window failed");
  }
}

void deliverPadStep(const ScriptStep& step) {
  SDL_Event event;
  SDL_memset(&event, 0, sizeof event);
  switch (step.kind) {
    case ScriptStep::Kind::Axis:
      event.type = SDL_JOYAXISMOTION;
      event.jaxis.axis = static_cast<Uint8>(step.code);
      event.jaxis.value = static_cast<Sint16>(step.value);
      deliverPadEvent(event);
      break;
    case ScriptStep::Kind::Hat:
      event.type = SDL_JOYHATMOTION;
      event.jhat.hat = static_cast<Uint8>(step.code);
      event.jhat.value = static_cast<Uint8>(step.value);
      deliverPadEvent(event);
      break;
    default: {  // a pad button: press, hold or release
      const bool press = step.kind != ScriptStep::Kind::Release;
      const bool release = step.kind != ScriptStep::Kind::Hold;
      event.jbutton.button = static_cast<Uint8>(step.code);
      if (press) {
        event.type = SDL_JOYBUTTONDOWN;
        deliverPadEvent(event);
      }
      if (release) {
        event.type = SDL_JOYBUTTONUP;
        deliverPadEvent(event);
      }
    }
  }
}

void deliver(const ScriptStep& step) {
  if (step.isPad || step.kind == ScriptStep::Kind::Axis || step.kind == ScriptStep::Kind::Hat) {
    deliverPadStep(step);
    return;
  }
  switch (step.kind) {
    case ScriptStep::Kind::Pad:
      connectPad(step.name, kScriptedPadButtons, kScriptedPadAxes, kScriptedPadHats);
      break;
    case ScriptStep::Kind::Axis:
    case ScriptStep::Kind::Hat:
      break;
    case ScriptStep::Kind::Press:
      pendingEvents.push_back(inputEvent(step, true));
      pendingEvents.push_back(inputEvent(step, false));
      break;
    case ScriptStep::Kind::Hold:
      pendingEvents.push_back(inputEvent(step, true));
      break;
    case ScriptStep::Kind::Release:
      pendingEvents.push_back(inputEvent(step, false));
      break;
    case ScriptStep::Kind::Shot:
      takeShot(step.name);
      break;
    case ScriptStep::Kind::Close: {
      SDL_Event event;
      SDL_memset(&event, 0, sizeof event);
      event.type = SDL_QUIT;
      pendingEvents.push_back(event);
      break;
    }
    case ScriptStep::Kind::Wait:
      break;
  }
}

// Delivers the script's steps whose waits have passed, on an empty queue.
// Returns false once the script is used up (trailing waits included).
bool runScript() {
  while (pendingEvents.empty()) {
    Uint32 waited = 0;
    size_t step = nextStep;
    while (step < steps.size() && steps[step].kind == ScriptStep::Kind::Wait)
      waited += static_cast<Uint32>(steps[step++].waitMs);
    if (ticks() < lastDelivery + waited) return true;  // not due yet
    if (step >= steps.size()) return false;
    nextStep = step + 1;
    lastDelivery = ticks();
    deliver(steps[step]);
  }
  return true;
}

bool loadScript(std::string& error) {
  std::string text = currentOptions.inputText;
  if (!currentOptions.inputFile.empty()) {
    std::vector<uint8_t> bytes;
    FileProblem problem;
    if (!readRegularFile(currentOptions.inputFile, kMaxScriptBytes, bytes, problem)) {
      error = currentOptions.inputFile + ": cannot read the input script (" + problem.text + ")";
      return false;
    }
    text.assign(bytes.begin(), bytes.end());
  }
  int badLine = 0;
  std::string what;
  if (!parseScript(text, steps, badLine, what)) {
    std::string file = currentOptions.inputFile.empty() ? "input" : currentOptions.inputFile;
    error = file + ":" + std::to_string(badLine) + ": " + what;
    return false;
  }
  return true;
}

// What the window shows, as the game last drew it. A flip sends the display
// only the part of each row that differs from it (enlarged on a scaled
// window), and nothing when no row does: a still screen costs one comparison
// a flip.
std::vector<Uint32> shownPicture;
bool shownValid = false;

// A hardware double buffer must be flipped whole every time: its other
// buffer holds an older picture.
bool flipsWhole(const SDL_Surface* surface) {
  return (surface->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF || surface->format->BytesPerPixel != 4;
}

// The rectangles around the changed pixels of one flip, in game pixels, and
// the same in the window's pixels.
UpdateRects changedRects;
std::vector<SDL_Rect> windowRects;

// Brings shownPicture up to date with the game's picture and notes each
// row's changed stretch in changedRects. With `out` (the picture's top left
// corner in the window, `pitch` pixels a line) the changed pixels are also
// enlarged `scale` times into the window; only they: the rest of the window
// already shows the picture (a pass without a redraw changes text edges
// scattered along a row, and each pixel enlarged is scale x scale written).
// When the window's picture is not known, every row is taken whole.
void takeChangedStretches(const SDL_Surface* game, int scale, Uint32* out, std::ptrdiff_t pitch) {
  const int w = game->w, h = game->h;
  if (shownPicture.size() != static_cast<size_t>(w) * h) {
    shownPicture.assign(static_cast<size_t>(w) * h, 0);
    shownValid = false;
  }
  changedRects.clear();
  for (int y = 0; y < h; ++y) {
    const Uint32* in =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(game->pixels) + y * game->pitch);
    Uint32* kept = &shownPicture[static_cast<size_t>(y) * w];
    Uint32* line = out != nullptr ? out + y * scale * pitch : nullptr;
    if (!shownValid) {
      std::memcpy(kept, in, sizeof(Uint32) * w);
      if (line != nullptr) enlargeRow(in, w, scale, line, pitch);
      changedRects.add(y, 0, w);
      continue;
    }
    // Most rows of a still screen are the same: one comparison passes them.
    if (std::memcmp(in, kept, sizeof(Uint32) * w) == 0) continue;
    const Stretch changed = takeChangedRow(in, kept, w, scale, line, pitch);
    if (changed.from < changed.to) changedRects.add(y, changed.from, changed.to);
  }
  shownValid = true;
}

// Sends the display the changed rectangles, enlarged `scale` times and
// moved to (x, y); the rest of the window stays as it is.
void updateChangedRects(SDL_Surface* window, int scale, int x, int y) {
  windowRects.clear();
  for (const SDL_Rect& r : changedRects.rects()) {
    windowRects.push_back({static_cast<Sint16>(x + r.x * scale),
                           static_cast<Sint16>(y + r.y * scale), static_cast<Uint16>(r.w * scale),
                           static_cast<Uint16>(r.h * scale)});
  }
  if (!windowRects.empty())
    SDL_UpdateRects(window, static_cast<int>(windowRects.size()), windowRects.data());
}

// Nearest-neighbour enlargement of the game's changed pixels into the
// window.
void presentScaled() {
  if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) < 0) return;
  const int s = windowScale;
  const bool whole = wholeWindowStale || flipsWhole(window);
  if (whole) shownValid = false;
  const std::ptrdiff_t pitch = window->pitch / 4;
  takeChangedStretches(gameSurface, s,
                       static_cast<Uint32*>(window->pixels) + pictureY * pitch + pictureX, pitch);
  if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
  if (whole) {
    SDL_Flip(window);
    wholeWindowStale = false;
  } else {
    // Only around the picture's changed pixels; the border stays black.
    updateChangedRects(window, s, pictureX, pictureY);
  }
}

// The unscaled window: the game draws straight into it.
void presentUnscaled(SDL_Surface* surface) {
  if (currentOptions.headless || flipsWhole(surface)) {
    SDL_Flip(surface);
    return;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) < 0) return;
  takeChangedStretches(surface, 1, nullptr, 0);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  updateChangedRects(surface, 1, 0, 0);
}

int chooseScale(int width, int height) {
  if (currentOptions.scale > 0) return std::min(currentOptions.scale, kMaxScale);
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (!info || info->current_w <= 0 || info->current_h <= 0) return 2;
  // Leave room for the window's frame and the desktop's panels.
  const int margin = 96;
  return placePicture(info->current_w, info->current_h - margin, width, height, kMaxScale).scale;
}

// Full-screen at the desktop's own size, the picture centred on black.
// Returns false when the display offers no such mode.
bool openFullScreen(int width, int height) {
  const SDL_VideoInfo* info = SDL_GetVideoInfo();
  if (!info || info->current_w < width || info->current_h < height) return false;
  window = SDL_SetVideoMode(info->current_w, info->current_h, 32, SDL_SWSURFACE | SDL_FULLSCREEN);
  if (!window || window->format->BytesPerPixel != 4) return false;
  const Placement place = placePicture(window->w, window->h, width, height,
                                       currentOptions.scale > 0 ? currentOptions.scale : 0);
  windowScale = place.scale;
  pictureX = place.x;
  pictureY = place.y;
  return true;
}

void defaultScriptEnd() { exitProgram(0); }

}  // namespace

namespace internal {
const Options& options() { return currentOptions; }
const SDL_Surface* gameSurface() { return platform::gameSurface; }
}  // namespace internal

bool configure(const Options& options, std::string& error) {
  reset();
  currentOptions = options;
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  scripted = options.hasInput || !options.inputFile.empty();
  if (scripted && !loadScript(error)) return false;
  if (!options.traceFile.empty() && !internal::openTrace(options.traceFile, error)) return false;
  return true;
}

// The picture the game draws into when it is not the window itself (a scaled
// window, full screen) is ours: it goes with the mode it was made for.
namespace {
void freeOwnGameSurface() {
  if (gameSurface != nullptr && gameSurface != window) SDL_FreeSurface(gameSurface);
  gameSurface = nullptr;
}
}  // namespace

void reset() {
  internal::resetTrace();
  internal::resetMixer();
  currentOptions = Options{};
  virtualNow = 0;
  lastFlipAt = -1e9;
  restedSinceEmptyQueue = true;
  owedRest = 0;
  freeOwnGameSurface();
  window = nullptr;
  windowScale = 1;
  pictureX = pictureY = 0;
  wholeWindowStale = false;
  shownPicture.clear();
  shownValid = false;
  scripted = false;
  steps.clear();
  nextStep = 0;
  lastDelivery = 0;
  pendingEvents.clear();
  scriptEndHandler = nullptr;
  deviceInUse = Device::Keyboard;
  padTranslator.setMapping(PadMapping());
  padFileRead = false;
  ownPads.clear();
  frameOverlay = nullptr;
}

bool openGamepad() {
  if (SDL_NumJoysticks() < 1) return false;
  SDL_Joystick* pad = SDL_JoystickOpen(0);
  if (!pad) return false;
  const char* name = SDL_JoystickName(0);
  connectPad(name ? name : "", SDL_JoystickNumButtons(pad), SDL_JoystickNumAxes(pad),
             SDL_JoystickNumHats(pad));
  return true;
}

Placement placePicture(int screenWidth, int screenHeight, int width, int height, int maxScale) {
  int scale = std::min(screenWidth / width, screenHeight / height);
  if (maxScale > 0) scale = std::min(scale, maxScale);
  scale = std::max(scale, 1);
  return {scale, std::max(0, (screenWidth - width * scale) / 2),
          std::max(0, (screenHeight - height * scale) / 2)};
}

SDL_Surface* setVideoMode(int width, int height, int bpp, Uint32 flags) {
  freeOwnGameSurface();
  shownValid = false;
  pictureX = pictureY = 0;
  if (!currentOptions.headless && currentOptions.fullscreen && openFullScreen(width, height)) {
    // Drawn into a surface of its own, then enlarged into the middle.
  } else {
    windowScale = currentOptions.headless ? 1 : chooseScale(width, height);
    Uint32 windowFlags = flags | (currentOptions.fullscreen ? SDL_FULLSCREEN : 0);
    if (windowScale == 1) {
      window = SDL_SetVideoMode(width, height, bpp, windowFlags);
      gameSurface = window;
      if (window && !currentOptions.headless)
        internal::writeLine("display " + std::to_string(window->w) + " " +
                            std::to_string(window->h) + " scale 1 at 0 0");
      return gameSurface;
    }
    window = SDL_SetVideoMode(width * windowScale, height * windowScale, 32,
                              SDL_SWSURFACE | (windowFlags & SDL_FULLSCREEN));
    if (!window) return nullptr;
  }
  SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
  wholeWindowStale = true;
  const SDL_PixelFormat* f = window->format;
  gameSurface =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, f->Rmask, f->Gmask, f->Bmask, 0);
  internal::writeLine("display " + std::to_string(window->w) + " " + std::to_string(window->h) +
                      " scale " + std::to_string(windowScale) + " at " + std::to_string(pictureX) +
                      " " + std::to_string(pictureY));
  return gameSurface;
}

Uint32 ticks() { return clockNow() + owedRest; }

void delay(Uint32 ms) {
  if (ms > 0) restedSinceEmptyQueue = true;
  if (currentOptions.virtualClock) {
    virtualNow += ms;
    return;
  }
  takeOwedRest();
  if (ms <= kLongestOwedRest)
    owedRest = ms;
  else
    SDL_Delay(ms);
}

int pollEvent(SDL_Event* event) {
  if (!pendingEvents.empty()) {
    *event = pendingEvents.front();
    pendingEvents.pop_front();
    notePress(*event);
    return 1;
  }
  while (SDL_WasInit(SDL_INIT_VIDEO) && SDL_PollEvent(event)) {
    std::vector<SDL_Event> out;
    if (event->type >= SDL_JOYAXISMOTION && event->type <= SDL_JOYBUTTONUP) {
      // Only the first joystick is opened; its events become the console's.
      if (event->jbutton.which == 0) padTranslator.translate(*event, out);
      if (out.empty()) continue;
      pendingEvents.insert(pendingEvents.end(), out.begin() + 1, out.end());
      *event = out.front();
    }
    notePress(*event);
    return 1;
  }
  if (scripted) {
    if (!runScript()) {
      (scriptEndHandler ? scriptEndHandler : defaultScriptEnd)();
      return 0;
    }
    if (!pendingEvents.empty()) return pollEvent(event);
  }
  // An empty queue: the loops that poll it are waiting for the player, so
  // give the time back (on the virtual clock this is what moves time on).
  // On the real clock a loop that sleeps or flips between its polls gives
  // it back already; waking once more a frame would only cost a wake-up.
  if (currentOptions.virtualClock || !restedSinceEmptyQueue) delay(1);
  restedSinceEmptyQueue = false;
  return 0;
}

void flip(SDL_Surface* surface) {
  finishPicture();
  if (frameOverlay != nullptr && surface != nullptr && surface == gameSurface) {
    frameOverlay(surface);
    finishPicture();
  }
  // The console's double buffer waits for the display's retrace: at most
  // one flip per 1/60 s. A late frame is not made up for.
  const double target = lastFlipAt + kFrameMs;
  // A rest still owed ends within the wait for the frame, or is taken now.
  const Uint32 owed = owedRest;
  owedRest = 0;
  const Uint32 now = clockNow();
  if (now + owed < target) {
    restNow(static_cast<Uint32>(std::ceil(target)) - now);
    lastFlipAt = target;
  } else {
    if (owed > 0) restNow(owed);
    lastFlipAt = now + owed;
  }
  internal::endFrame();
  restedSinceEmptyQueue = true;
  if (!surface) return;
  if (surface == gameSurface && window && window != gameSurface)
    presentScaled();
  else if (surface == window)
    presentUnscaled(surface);
  else
    SDL_Flip(surface);
}

Device lastPressDevice() { return deviceInUse; }

void setLastPressDevice(Device device) { deviceInUse = device; }

void setFrameOverlay(FrameOverlay overlay) { frameOverlay = overlay; }

void setPassFinisher(PassFinisher finisher) { passFinisher = finisher; }

void setScriptEndHandler(ScriptEndHandler handler) { scriptEndHandler = handler; }

void exitProgram(int status) {
  internal::writeLine("exit " + std::to_string(status));
  internal::closeTrace();
  if (SDL_WasInit(0)) SDL_Quit();
  std::exit(status);
}

}  // namespace platform
