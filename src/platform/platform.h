// The platform layer: the only code that touches SDL's clock, event queue,
// display flip and mixer playback. Screens and rules call these functions and
// never the SDL ones, so the same game runs for real in a window or headless,
// scripted, on a virtual clock, with a trace of everything seen and heard.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <string>

namespace platform {

struct Options {
  bool headless = false;      // dummy video and audio drivers
  bool virtualClock = false;  // the clock moves only when the game waits
  std::string inputFile;      // scripted input (see script.h)
  std::string inputText;      // scripted input given directly (tests)
  bool hasInput = false;      // true when inputFile or inputText is used
  std::string traceFile;      // where trace lines go ("" = no trace)
  std::string shotsDir;       // where `shot` steps save their pictures
  int scale = 0;              // window scale; 0 = largest that fits, max 4
  bool fullscreen = false;
  std::string memoryLog;  // where reportGameEnd writes ("" = nowhere)
  std::string padFile;    // the player's gamepad mappings ("" = none)
};

// Sets the layer up before SDL_Init (driver choice, clock, script, trace).
// Returns false with a message in `error` when the script cannot be read or
// parsed; the caller reports it and exits with status 2.
bool configure(const Options& options, std::string& error);

// Opens the window. The game always gets a 320 x 240 surface to draw into;
// on a scaled window the layer enlarges it at each flip. Full-screen, the
// screen keeps the desktop's size and the picture is enlarged by whole
// pixels and centred on black. Returns nullptr when no video mode can be
// set. A real display (not headless) is written to the trace as
// `display W H scale S at X Y`.
SDL_Surface* setVideoMode(int width, int height, int bpp, Uint32 flags);

// Opens the first joystick, if there is one, and chooses how its buttons,
// sticks and d-pad stand for the console's buttons (gamepad.h): the player's
// mapping file (Options::padFile) first, then the built-in table, then the
// default. Bad lines of the file are reported on standard error, one line
// each, and left out. The choice is written to the trace as
// `pad 'NAME' as 'ENTRY'`. Returns false when there is no joystick.
bool openGamepad();

// Where the game's picture goes on a screen: the largest whole-pixel scale
// at which it fits (at least 1, at most `maxScale` when that is above 0),
// and the top-left corner that centres it.
struct Placement {
  int scale, x, y;
};
Placement placePicture(int screenWidth, int screenHeight, int width, int height, int maxScale);

// ---- clock ----
Uint32 ticks();
void delay(Uint32 ms);

// ---- events ----
// Like SDL_PollEvent. An empty poll advances the virtual clock by 1 ms, and
// is where scripted steps are delivered. A gamepad's events arrive already
// turned into the console's button presses and releases.
int pollEvent(SDL_Event* event);

// The device the player is using: the one the last press taken by pollEvent
// came from (a key, or a joystick button). Before the first press it is the
// keyboard, or what start-up set (the buttons when a joystick is there).
enum class Device { Buttons, Keyboard };
Device lastPressDevice();
void setLastPressDevice(Device device);

// ---- display ----
// Shows `surface` (the game's screen). Waits until 1/60 s has passed since
// the previous flip, like the console's retrace-locked double buffer.
void flip(SDL_Surface* surface);

// Something drawn over every frame of the game's screen just before it is
// shown, whatever screen is up (a passing notice); nullptr for nothing.
using FrameOverlay = void (*)(SDL_Surface* screen);
void setFrameOverlay(FrameOverlay overlay);
// Called before the game's picture is shown or saved (each flip, before and
// after the overlay, and each screenshot), to finish drawing it.
using PassFinisher = void (*)();
void setPassFinisher(PassFinisher finisher);

// ---- mixer playback ----
int playChannel(int channel, Mix_Chunk* chunk, int loops);
int playing(int channel);  // a poll of a busy channel advances the virtual clock 1 ms
void haltChannel(int channel);
void setVolume(int level, int mixerValue);  // every channel and the music
void playMusic(Mix_Music* music, int loops);
void fadeInMusic(Mix_Music* music, int loops, int ms);
void fadeOutMusic(int ms);
void pauseMusic();
void rewindMusic();

// ---- names used by the trace ----
void nameSurface(const SDL_Surface* surface, const char* name);
void nameChunk(const Mix_Chunk* chunk, const char* name);
void nameMusic(const Mix_Music* music, const char* name);

// ---- trace of what is drawn and heard ----
bool tracing();
// An image copied onto the screen (`target` other than the screen is ignored).
void traceImage(const SDL_Surface* source, const SDL_Surface* target, int sx, int sy, int dx,
                int dy, int w, int h);
// A text drawn onto the screen; `latin1` is the game's own Latin-1 text.
void traceText(const SDL_Surface* target, int size, int x, int y, int r, int g, int b,
               const char* latin1);
void traceFill(const SDL_Surface* target, int r, int g, int b);
void traceLit();  // the embossed background was redrawn
void traceSave(const char* file, long bytes);
void traceHandover(const char* path);
void traceLine(const std::string& text);  // any other line; the clock is prefixed

// Called by the game each time a game ends, played out or quit. With a
// memory log (--memory-log FILE) it appends a line there for long soak runs:
// `T game rss KIB heap BYTES`, the game clock, the resident memory and the
// bytes allocated on the heap. Without one it does nothing.
void reportGameEnd();

// Ends the program: writes `exit STATUS` to the trace, flushes it, shuts
// SDL down and exits the process.
[[noreturn]] void exitProgram(int status);

// What happens when a scripted run has used up its script and the game
// finds the queue empty; by default exitProgram(0). Tests replace it.
using ScriptEndHandler = void (*)();
void setScriptEndHandler(ScriptEndHandler handler);

// Tears the layer down (tests that configure it several times).
void reset();

}  // namespace platform
