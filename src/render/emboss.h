// The animated embossed background: a base picture lit by a light spot that
// sweeps from left to right, bent by a slope map made from a height image.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <string>

#include "render/pass_cache.h"

extern int16_t* embossMap;  // 320 x 240 slopes, row-major
extern int lightX;          // the light image's top-left corner on screen
extern int lightY;
extern Uint32 nextBackgroundTick;
extern SDL_Surface* heightImage;  // "bgh.png", converted
extern SDL_Surface* lightImage;   // "bgt.png", converted

// Loads and converts the height picture "bgh.png" and the light picture
// "bgt.png" (their paths) and builds the slope map. A file that cannot be
// loaded leaves its handle null (the loader reports it).
void buildEmbossMap(const std::string& heightPath, const std::string& lightPath);
// Fills the 320 x 240 `map` with the slopes of `height` (blue channel), border
// zero; all zero when `height` is missing or smaller than 320 x 240.
void computeEmbossMap(SDL_Surface* height, int16_t* map);
// Releases the map and the two images.
void freeEmbossMap();
// Redraws the lit background into `screen` at most once every 33 ms; in
// between it sleeps 1 ms and leaves the screen untouched. While passes are
// kept (render/pass_cache.h) the redraw is noted and done at the flip.
void drawEmbossedBackground();
// Per-byte sum of the three low bytes, each clamped to 255; top byte 0.
Uint32 addSaturated(Uint32 a, Uint32 b);
// The per-pixel work of one redraw at the current light position (no pacing,
// no light movement, no locking), for the redraw, tests and benchmarks. All
// three surfaces are 32-bit in one format; `light` may be null (no light).
void renderEmbossed(SDL_Surface* target, SDL_Surface* base, SDL_Surface* light);

// The same pass prepared once for a slope map, a light image and a light
// height: every pixel's place in a copy of the light with dark margins is
// worked out in advance, so a redraw is one lookup and one clamped add per
// lit pixel and a plain copy of the base everywhere else. Its pixels are
// exactly those of renderEmbossed. The plan reads `map` and `light` when it
// is made and keeps no pointer to either.
struct EmbossPlan;
EmbossPlan* planEmbossed(const int16_t* map, SDL_Surface* light, int lightY);
void freeEmbossPlan(EmbossPlan* plan);
// renderEmbossed(target, base, light) at `lightX`, for the map, light and
// light height the plan was made for.
void renderPlanned(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX);
// The same pixels within `area` only; the rest of `target` is left as it is.
void renderPlannedWithin(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX,
                         const SDL_Rect& area);
// Per pixel and channel, the brightest value renderPlanned gives at any
// `lightX` (the darkest is the base picture's own); `map` is the plan's.
void renderPlannedBrightest(const EmbossPlan& plan, const int16_t* map, SDL_Surface* target,
                            SDL_Surface* base);
// The same pixels' colours within the `count` stretches `runs` of row `y`
// only, clamped as `clamp` says unless it is null (the top byte is then
// unspecified).
void renderPlannedRuns(const EmbossPlan& plan, SDL_Surface* target, SDL_Surface* base, int lightX,
                       int y, const PixelRun* runs, int count, const RowClamp* clamp);
// The rectangle outside which renderPlanned at `lightX` gives the base
// picture itself (w = 0 when it does everywhere).
SDL_Rect plannedReach(const EmbossPlan& plan, int lightX);
