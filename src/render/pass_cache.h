// Screen passes kept from one flip to the next.
//
// Every loop of the game draws its whole screen again on every pass, 60 times
// a second: a full-screen picture first (the lit background, or a plain
// colour), then the same images and texts as the pass before, until
// something on the screen moves. Between two redraws of the background
// (every 33 ms) a pass draws them over its own finished picture again.
//
// While passes are kept, draws onto the screen are only noted, and done at
// the flip. When a pass notes the same images and texts as the pass before
// it, only the pixels whose colour the background's light can change, where
// it reaches, are drawn again; the rest is the picture those same draws made
// before, kept from the first pass that made it. A pass over its own picture again is
// kept the same way (its picture, and the one after, are kept too). Every
// pixel's colour is the one the plain way of drawing gives; the unused top
// byte, which no drawing reads and no display shows, is not kept up.
#pragma once

#include <SDL/SDL.h>

#include <vector>

// A stretch [from, to) of one row of the screen.
struct PixelRun {
  int from, to;
};

// One row of bounds for a full-screen picture's colours, indexed by x: each
// channel clamped between low[x]'s and high[x]'s; `unlit` holds the plain
// picture (the writer's plainArg) so clamped.
struct RowClamp {
  const Uint32* low;
  const Uint32* high;
  const Uint32* unlit;
};

// A full-screen picture that a pass starts with.
struct ScreenWriter {
  // Draws the picture for `arg` into `area` of `target` (all of it when null).
  void (*draw)(SDL_Surface* target, int arg, const SDL_Rect* area);
  // Draws the colours of the picture for `arg` into the `count` stretches
  // `runs` of row `y` of `target` only, clamped as `clamp` says unless it is
  // null; the unused top byte is left unspecified. Needed when a reach can
  // be other than empty.
  void (*drawRuns)(SDL_Surface* target, int arg, int y, const PixelRun* runs, int count,
                   const RowClamp* clamp);
  // The rectangle outside which the picture for `arg` is the same for every
  // `arg` (w = 0 when it is the same everywhere).
  SDL_Rect (*reach)(int arg);
  // What the picture depends on beyond `arg`: two writers with the same
  // draw, reach, identity and value differ only within their reaches.
  const void* identity;
  Uint32 value;
  // An `arg` whose picture reaches nowhere; it is also the darkest: no
  // `arg` gives any channel of any pixel a smaller value.
  int plainArg;
  // Draws, per pixel and channel, the largest value any `arg` gives (null:
  // every pixel is taken to change with `arg`).
  void (*brightest)(SDL_Surface* target);
};

// Passes are kept from now on (until stopKeepingPasses); the platform's flip
// and screenshots draw what was noted first.
void startKeepingPasses();
void stopKeepingPasses();

// Draws onto `target` now, or notes the draw when `target` is the screen and
// passes are kept. The source's alpha settings are those at the call.
void putImage(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, int x, int y);
void putText(SDL_Surface* rendered, SDL_Surface* target, int x, int y);
void putScreenWriter(const ScreenWriter& writer, int arg);

// Draws what was noted for the screen. Called by the flip and before any
// screenshot; harmless at any time.
void finishScreenPass();

// Figures for tests and the benchmark: passes drawn whole, passes drawn
// only where the light can change the picture (or not at all), and passes
// whose draws differed from the kept ones in a few places.
struct PassCounts {
  long whole = 0;
  long kept = 0;
  long changed = 0;
};
PassCounts passCounts();

// Rectangles merged, each overlapping pair into the rectangle around both,
// until none overlaps another: the places a pass draws again, each once.
std::vector<SDL_Rect> mergedPlaces(std::vector<SDL_Rect> places);
