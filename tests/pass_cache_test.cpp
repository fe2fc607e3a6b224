// Kept screen passes give the colours of drawing every pass the plain way:
// one sequence of passes is drawn twice, once kept and once not, and every
// pass's picture compared. The sequence holds what the game's loops do
// (redraws with a moving light, passes over the pass before, the light off
// the screen, the draws changing and coming back, plain-colour screens) and
// what they might (one picture drawn twice with two surface alphas, a draw
// of its own partly transparent pixels, a screenshot in the middle of a
// pass).
#include "render/pass_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "in_process.h"
#include "render/context.h"

namespace {

SDL_Surface* base = nullptr;

// A full-screen picture: the (dark) base, with a band 60 pixels wide at x =
// arg (off the screen for large args), brighter than the base except in a
// few rows it leaves dark. The white band, another light, is white in every
// row.
template <bool kWhite>
Uint32 bandPixel(int x, int y) {
  if (kWhite) return 0xFFFFFF;
  if (y >= 204 && y < 222) return pixel(base, x, y);
  Uint32 v = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const Uint32 c = ((pixel(base, x, y) >> shift) & 0xFF) | 0x60;
    v |= std::min<Uint32>(c + 10 * (y % 3), 255) << shift;
  }
  return v;
}

template <bool kWhite>
void drawBandRow(SDL_Surface* target, int arg, int y, int from, int to) {
  for (int x = from; x < to; ++x)
    pixel(target, x, y) = x >= arg && x < arg + 60 ? bandPixel<kWhite>(x, y) : pixel(base, x, y);
}

template <bool kWhite>
void drawBand(SDL_Surface* target, int arg, const SDL_Rect* area) {
  const SDL_Rect all = {0, 0, static_cast<Uint16>(target->w), static_cast<Uint16>(target->h)};
  const SDL_Rect& a = area != nullptr ? *area : all;
  for (int y = a.y; y < a.y + a.h; ++y) drawBandRow<kWhite>(target, arg, y, a.x, a.x + a.w);
}

template <bool kWhite>
void drawBandRuns(SDL_Surface* target, int arg, int y, const PixelRun* runs, int count,
                  const RowClamp* clamp) {
  for (int k = 0; k < count; ++k) {
    drawBandRow<kWhite>(target, arg, y, runs[k].from, runs[k].to);
    for (int x = runs[k].from; clamp != nullptr && x < runs[k].to; ++x) {
      Uint32 v = 0;
      for (int shift = 0; shift < 24; shift += 8) {
        const Uint32 c = (pixel(target, x, y) >> shift) & 0xFF;
        v |= std::clamp(c, (clamp->low[x] >> shift) & 0xFF, (clamp->high[x] >> shift) & 0xFF)
             << shift;
      }
      pixel(target, x, y) = v;
    }
  }
}

template <bool kWhite>
void drawBrightestBand(SDL_Surface* target) {
  for (int y = 0; y < target->h; ++y)
    for (int x = 0; x < target->w; ++x) pixel(target, x, y) = bandPixel<kWhite>(x, y);
}

SDL_Rect bandReach(int arg) { return SDL_Rect{static_cast<Sint16>(arg), 0, 60, 240}; }

const ScreenWriter kBand = {drawBand<false>, drawBandRuns<false>,     bandReach, &kBand, 0,
                            -1000,           drawBrightestBand<false>};
const ScreenWriter kWhiteBand = {drawBand<true>, drawBandRuns<true>,     bandReach, &kWhiteBand, 0,
                                 -1000,          drawBrightestBand<true>};

void fillWith(SDL_Surface* target, int colour, const SDL_Rect* area) {
  SDL_Rect within = area != nullptr ? *area : SDL_Rect{0, 0, 0, 0};
  SDL_FillRect(target, area != nullptr ? &within : nullptr, static_cast<Uint32>(colour));
}
SDL_Rect nowhere(int) { return SDL_Rect{0, 0, 0, 0}; }
const ScreenWriter kFill = {fillWith, nullptr, nowhere, nullptr, 0x204060, 0x204060, nullptr};

// Pictures as the game's are: an image with only clear and opaque pixels
// (red in the lowest byte), one with every alpha, one without alpha for the
// surface alpha, and a text as the font library renders one; and an opaque
// picture brighter than any background, which the light cannot change.
struct Pictures {
  SDL_Surface* solid;
  SDL_Surface* binary;
  SDL_Surface* graded;
  SDL_Surface* plain;
  SDL_Surface* text;
};

Pictures makePictures() {
  std::mt19937 random(5);
  Pictures p{};
  p.solid = SDL_CreateRGBSurface(SDL_SWSURFACE, 80, 24, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  SDL_FillRect(p.solid, nullptr, 0xFFF0F0F0);
  p.binary = SDL_CreateRGBSurface(SDL_SWSURFACE, 90, 70, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  p.graded = SDL_CreateRGBSurface(SDL_SWSURFACE, 40, 30, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  p.plain = SDL_CreateRGBSurface(SDL_SWSURFACE, 50, 20, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  p.text = SDL_CreateRGBSurface(SDL_SWSURFACE, 70, 16, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 90; ++x)
      pixel(p.binary, x, y) = (random() & 0xFFFFFF) | ((x + y) % 5 == 0 ? 0 : 0xFF000000);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) pixel(p.graded, x, y) = random();
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 50; ++x) pixel(p.plain, x, y) = random() & 0xFFFFFF;
  // The text's rows are clear at both ends and between its words, as a
  // rendered text's are, and here and there between its letters.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 70; ++x) {
      const bool clear =
          y < 2 || x < 3 + y % 4 || x >= 64 - y % 3 || (x >= 30 && x < 38) || (x * 7 + y) % 13 == 0;
      pixel(p.text, x, y) =
          0xF0E0D0 | (clear ? 0 : static_cast<Uint32>((x * 37 + y * 11) % 256) << 24);
    }
  return p;
}

struct Pass {
  const ScreenWriter* writer;  // null: over the pass before
  int arg;
  int draws;         // which list of draws
  bool shotHalfway;  // finished in the middle, as a screenshot does
};

// The lists of draws: 0 and 1 differ in one place; 2 has a text more in the
// middle, 3 two pictures fewer, 4 its first picture elsewhere (two large
// places), 5 the faded pictures opaque, 6 eight pictures more over most of
// the screen; from 10 on, a picture moves a step with each list (an
// animation).
void draw(const Pictures& p, int list, bool shotHalfway) {
  const SDL_Rect whole = {0, 0, 90, 70};
  putImage(p.binary, whole, screen, list == 4 ? 120 : 20, list == 4 ? 90 : 30);
  putText(p.text, screen, 35, 60);
  putImage(p.graded, SDL_Rect{0, 0, 40, 30}, screen, 60, 36);  // over the first picture
  if (shotHalfway) finishScreenPass();
  if (list == 2) putText(p.text, screen, 130, 100);
  if (list != 3) {
    SDL_SetAlpha(p.plain, SDL_SRCALPHA, list == 5 ? 255 : 100);
    putImage(p.plain, SDL_Rect{0, 0, 50, 20}, screen, 150, 40);
    SDL_SetAlpha(p.plain, SDL_SRCALPHA, list == 5 ? 255 : 200);
    putImage(p.plain, SDL_Rect{0, 0, 50, 20}, screen, 160, 50);
  }
  putImage(p.graded, SDL_Rect{0, 0, 40, 30}, screen, list == 1 ? 250 : 240, 150);
  putImage(p.binary, SDL_Rect{10, 5, 50, 40}, screen, list >= 10 ? 90 + list : 100, 120);
  putText(p.text, screen, 200, 200);
  putImage(p.solid, SDL_Rect{0, 0, 80, 24}, screen, 40, 180);
  putText(p.text, screen, 45, 184);
  putText(p.text, screen, 20, 205);
  if (list == 6)
    for (int i = 0; i < 8; ++i) putImage(p.binary, whole, screen, (i % 4) * 80, (i / 4) * 80);
}

std::vector<std::string> play(const std::vector<Pass>& passes, const Pictures& p) {
  std::vector<std::string> pictures;
  for (const Pass& pass : passes) {
    if (pass.writer != nullptr) putScreenWriter(*pass.writer, pass.arg);
    draw(p, pass.draws, pass.shotHalfway);
    finishScreenPass();
    std::string colours;
    for (int y = 0; y < screen->h; ++y)
      for (int x = 0; x < screen->w; ++x) {
        const Uint32 v = pixel(screen, x, y) & 0xFFFFFF;
        colours.append(reinterpret_cast<const char*>(&v), 3);
      }
    pictures.push_back(colours);
  }
  return pictures;
}

// Plays the passes kept and then the plain way, and expects the same
// colours after every pass; returns the kept run's counts.
PassCounts expectKeptAsPlain(const std::vector<Pass>& passes, const Pictures& p) {
  const PassCounts before = passCounts();
  startKeepingPasses();
  const std::vector<std::string> kept = play(passes, p);
  const PassCounts after = passCounts();
  stopKeepingPasses();
  SDL_FillRect(screen, nullptr, 0);
  const std::vector<std::string> plain = play(passes, p);
  EXPECT_EQ(kept.size(), plain.size());
  for (size_t i = 0; i < kept.size() && i < plain.size(); ++i)
    EXPECT_TRUE(kept[i] == plain[i]) << "pass " << i;
  return {after.whole - before.whole, after.kept - before.kept, after.changed - before.changed};
}

// The base, the screen and the pictures, and back.
Pictures setUpScreen() {
  startVirtualClock();
  std::mt19937 random(3);
  base = makeSurface(320, 240);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) pixel(base, x, y) = random() & 0x7F7F7F;
  screen = makeSurface(320, 240);
  return makePictures();
}

void tearDownScreen(const Pictures& p) {
  for (SDL_Surface* s : {p.solid, p.binary, p.graded, p.plain, p.text, base, screen})
    SDL_FreeSurface(s);
  screen = nullptr;
  platform::reset();
}

// Redraws with the light moving from `light` on, each with a pass over it.
void addRedraws(std::vector<Pass>& passes, int count, int list, int light,
                const ScreenWriter* writer = &kBand) {
  for (int i = 0; i < count; ++i) {
    passes.push_back({writer, light + 4 * i, list, false});
    passes.push_back({nullptr, 0, list, false});
  }
}

// The places a pass draws again are merged until none overlaps another:
// among them a join that makes a rectangle reach one looked at before it,
// and rectangles that only touch, which stay apart. Random sets keep every
// place inside one merged rectangle that is no larger than the places in
// it need.
TEST(MergedPlaces, NoneOverlapsAnotherAndEachHoldsItsPlaces) {
  auto overlap = [](const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  auto contains = [](const SDL_Rect& outer, const SDL_Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
  };
  // The second and third join into a rectangle that reaches the first.
  std::vector<SDL_Rect> late = mergedPlaces({{0, 15, 5, 5}, {0, 0, 15, 10}, {10, 5, 10, 20}});
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].x, 0);
  EXPECT_EQ(late[0].y, 0);
  EXPECT_EQ(late[0].w, 20);
  EXPECT_EQ(late[0].h, 25);
  EXPECT_EQ(mergedPlaces({{0, 0, 10, 10}, {10, 0, 10, 10}, {0, 10, 10, 10}}).size(), 3u);

  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::vector<SDL_Rect> places(1 + random() % 60);
    for (SDL_Rect& r : places) {
      r = {static_cast<Sint16>(random() % 300), static_cast<Sint16>(random() % 220),
           static_cast<Uint16>(1 + random() % 40), static_cast<Uint16>(1 + random() % 30)};
    }
    const std::vector<SDL_Rect> result = mergedPlaces(places);
    SCOPED_TRACE("round " + std::to_string(round));
    for (size_t i = 0; i < result.size(); ++i)
      for (size_t j = i + 1; j < result.size(); ++j) ASSERT_FALSE(overlap(result[i], result[j]));
    for (const SDL_Rect& r : result) {
      int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
      for (const SDL_Rect& p : places) {
        if (!contains(r, p)) continue;
        left = std::min<int>(left, p.x);
        top = std::min<int>(top, p.y);
        right = std::max(right, p.x + p.w);
        bottom = std::max(bottom, p.y + p.h);
      }
      EXPECT_EQ(left, r.x);
      EXPECT_EQ(top, r.y);
      EXPECT_EQ(right, r.x + r.w);
      EXPECT_EQ(bottom, r.y + r.h);
    }
    for (const SDL_Rect& p : places)
      ASSERT_TRUE(std::any_of(result.begin(), result.end(),
                              [&](const SDL_Rect& r) { return contains(r, p); }));
  }
}

TEST(KeptPasses, EveryPassHasTheColoursOfThePlainWay) {
  const Pictures p = setUpScreen();

  std::vector<Pass> passes;
  for (int step = 0; step < 6; ++step) {  // the light moving, a pass over each
    passes.push_back({&kBand, 4 * step, 0, false});
    passes.push_back({nullptr, 0, 0, false});
  }
  passes.push_back({nullptr, 0, 0, false});   // over its own picture twice
  passes.push_back({&kBand, 500, 0, false});  // the light off the screen
  passes.push_back({nullptr, 0, 0, false});
  passes.push_back({&kBand, 30, 1, false});  // the draws change...
  passes.push_back({nullptr, 0, 1, false});
  passes.push_back({&kBand, 34, 1, false});
  passes.push_back({&kBand, 38, 0, false});  // ...and come back
  passes.push_back({&kBand, 42, 0, false});
  passes.push_back({nullptr, 0, 0, false});
  passes.push_back({&kBand, 46, 0, true});  // a screenshot halfway
  passes.push_back({&kBand, 50, 0, false});
  for (int i = 0; i < 3; ++i) {  // a plain colour under the same draws
    passes.push_back({&kFill, 0x204060, 0, false});
    passes.push_back({nullptr, 0, 0, false});
  }
  passes.push_back({&kBand, 54, 0, false});
  passes.push_back({nullptr, 0, 0, false});
  for (int step = 0; step < 6; ++step) {  // a picture moving, at every pass
    passes.push_back({&kBand, 58 + 4 * step, 10 + 2 * step, false});
    passes.push_back({nullptr, 0, 11 + 2 * step, false});
  }
  passes.push_back({&kBand, 82, 0, false});  // back to the kept draws
  passes.push_back({nullptr, 0, 0, false});
  passes.push_back({&kBand, 86, 0, false});
  for (int list : {2, 3}) {  // a draw more, two fewer: each for a while
    for (int step = 0; step < 4; ++step) {
      passes.push_back({&kBand, 90 + 4 * step, list, false});
      passes.push_back({nullptr, 0, list, false});
    }
  }
  passes.push_back({&kBand, 20, 0, false});
  passes.push_back({nullptr, 0, 0, false});

  const PassCounts counts = expectKeptAsPlain(passes, p);
  // The kept ways were taken, not only the plain one.
  EXPECT_GT(counts.kept, 10);
  EXPECT_GT(counts.changed, 10);
  tearDownScreen(p);
}

// Lists kept one after another share what the kept passes work out only
// once: a light's brightest picture, whether a picture's pixels are all
// clear or opaque. Here a light and then another that lights the rows the
// first leaves dark; pictures drawn opaque and then the same faded.
TEST(KeptPasses, WhatIsWorkedOutOnceServesItsOwnKindOnly) {
  const Pictures p = setUpScreen();
  std::vector<Pass> passes;
  addRedraws(passes, 8, 5, 140);  // over the faded pictures too
  addRedraws(passes, 8, 0, 140, &kWhiteBand);
  addRedraws(passes, 8, 1, 40);
  addRedraws(passes, 8, 1, 0, &kWhiteBand);
  EXPECT_GT(expectKeptAsPlain(passes, p).kept, 20);
  tearDownScreen(p);
}

// A pass without a redraw over the picture its own draws made the pass
// before draws only the soft places again, kept or not yet; over the
// picture of other draws (those of a pass without a redraw that changed
// most of the screen) it is drawn whole.
TEST(KeptPasses, OnlyAPassOverItsOwnPictureLeavesItsSolidDrawsAsTheyAre) {
  const Pictures p = setUpScreen();
  std::vector<Pass> passes;
  for (int kept : {0, 1}) {  // not yet kept, then kept
    addRedraws(passes, kept ? 8 : 2, 0, 8 * kept);
    passes.push_back({nullptr, 0, 6, false});
    passes.push_back({nullptr, 0, 0, false});
    passes.push_back({nullptr, 0, 0, false});
  }
  passes.push_back({&kBand, 70, 0, false});
  EXPECT_GT(expectKeptAsPlain(passes, p).kept, 10);
  tearDownScreen(p);
}

// Draws that take turns with others in a few places (a hint line that
// changes every few seconds) leave the kept list as it is: each turn is
// drawn over the kept pictures, none whole. Draws that differ in large
// places and stay are kept instead, once drawing their places has cost
// about as much as keeping them.
TEST(KeptPasses, ListsAreKeptOnlyWhenKeepingThemCostsLess) {
  const Pictures p = setUpScreen();
  struct Stretch {
    std::vector<Pass> passes;
    PassCounts counts;  // those of the stretch alone
  } settle, turns, stays, after;
  addRedraws(settle.passes, 4, 0, 0);
  for (int turn = 0; turn < 6; ++turn) addRedraws(turns.passes, 12, turn % 2, 16 + turn);
  addRedraws(stays.passes, 40, 4, 30);
  addRedraws(after.passes, 5, 4, 70);

  startKeepingPasses();
  std::vector<std::string> kept;
  for (Stretch* stretch : {&settle, &turns, &stays, &after}) {
    const PassCounts before = passCounts();
    for (std::string& picture : play(stretch->passes, p)) kept.push_back(std::move(picture));
    const PassCounts now = passCounts();
    stretch->counts = {now.whole - before.whole, now.kept - before.kept,
                       now.changed - before.changed};
  }
  stopKeepingPasses();
  SDL_FillRect(screen, nullptr, 0);
  std::vector<std::string> plain;
  for (Stretch* stretch : {&settle, &turns, &stays, &after})
    for (std::string& picture : play(stretch->passes, p)) plain.push_back(std::move(picture));

  ASSERT_EQ(kept.size(), plain.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == plain[i]) << "pass " << i;
  EXPECT_EQ(turns.counts.whole, 0);
  EXPECT_GT(stays.counts.whole, 0);   // kept anew (its working out spread over
  EXPECT_LT(stays.counts.whole, 10);  // a few passes, each drawn whole)...
  EXPECT_EQ(after.counts.kept, 10);   // ...and from then on the kept way
  tearDownScreen(p);
}

// A pass without a full-screen picture that begins with an opaque image
// over the whole screen (the intro's backdrop) makes the same screen every
// time: repeated, it is left as the screen holds it. Any other pass in
// between (a draw more, as the frame overlay adds; a full-screen picture)
// is drawn again, and so is every pass of a backdrop that leaves a column
// uncovered or lets the screen show through it.
TEST(KeptPasses, ARepeatedPassOverAnOpaqueBackdropIsLeftAsTheScreenHoldsIt) {
  const Pictures p = setUpScreen();
  SDL_Surface* backdrop = makeSurface(320, 240);
  std::mt19937 random(7);
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) pixel(backdrop, x, y) = random() & 0xFFFFFF;
  enum Kind { Backdrop, WithOverlay, Shifted, SeeThrough, Band };
  auto drawPass = [&](Kind kind) {
    if (kind == Band) putScreenWriter(kBand, 40);
    if (kind == SeeThrough)
      SDL_SetAlpha(backdrop, SDL_SRCALPHA, 128);
    else
      SDL_SetAlpha(backdrop, 0, 255);
    if (kind != Band)
      putImage(backdrop, SDL_Rect{0, 0, 320, 240}, screen, kind == Shifted ? 1 : 0, 0);
    putImage(p.graded, SDL_Rect{0, 0, 40, 30}, screen, 0, 100);  // over the shifted backdrop's gap
    putText(p.text, screen, 35, 60);
    if (kind == WithOverlay) putText(p.text, screen, 200, 220);
    finishScreenPass();
  };
  const std::vector<Kind> passes = {Backdrop,   Backdrop,   Backdrop, WithOverlay, Backdrop,
                                    Backdrop,   Shifted,    Shifted,  Shifted,     Backdrop,
                                    SeeThrough, SeeThrough, Backdrop, Band,        Backdrop,
                                    Backdrop,   Band,       Backdrop};
  auto playAll = [&]() {
    SDL_FillRect(screen, nullptr, 0);
    std::vector<std::string> pictures;
    for (Kind kind : passes) {
      drawPass(kind);
      pictures.emplace_back(static_cast<const char*>(screen->pixels), screen->pitch * screen->h);
    }
    return pictures;
  };
  startKeepingPasses();
  const long keptBefore = passCounts().kept;
  const std::vector<std::string> kept = playAll();
  const long keptPasses = passCounts().kept - keptBefore;
  stopKeepingPasses();
  const std::vector<std::string> plain = playAll();

  ASSERT_EQ(kept.size(), plain.size());
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(kept[i] == plain[i]) << "pass " << i;
  EXPECT_EQ(keptPasses, 4);  // the backdrop's second and third, sixth and last: nothing else
  SDL_FreeSurface(backdrop);
  tearDownScreen(p);
}

}  // namespace
