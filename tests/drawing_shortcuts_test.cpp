// The drawing shortcuts change no pixel: each is compared with the plain way
// of drawing the same thing, byte for byte, and a scripted game played with
// the shortcuts and without them (BANKORA_REFERENCE_DRAWING=1) shows the
// same frames and the same screenshots.
#include <SDL/SDL_image.h>
#include <SDL/SDL_ttf.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "in_process.h"
#include "render/context.h"
#include "render/emboss.h"
#include "render/image_blend.h"
#include "render/text.h"
#include "support/run_game.h"

namespace {

std::string bytesOf(const SDL_Surface* s) {
  return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
}

void fillRandom(SDL_Surface* s, std::mt19937& random) {
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) pixel(s, x, y) = random();
  }
}

// An image as the loader gives a PNG with an alpha channel: red in the
// lowest byte, alpha in the highest.
SDL_Surface* makeLoadedRgba(int w, int h) {
  SDL_Surface* s =
      SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
  SDL_SetAlpha(s, SDL_SRCALPHA, 255);
  return s;
}

// A text as the font library renders it: the screen's channel order, alpha
// in the highest byte.
SDL_Surface* makeRenderedArgb(int w, int h) {
  return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
}

// The two blends with a shortcut of their own: the source's format and the
// shortcut that stands in for SDL_BlitSurface.
struct BlendKind {
  const char* name;
  SDL_Surface* (*make)(int w, int h);
  bool (*shortcut)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*);
};
const BlendKind kBlendKinds[] = {{"loaded image", makeLoadedRgba, blendLoadedImage},
                                 {"rendered text", makeRenderedArgb, blendRenderedText}};

// ---- images with their own alpha ----

// The runtime in use, as the library reports itself: classic SDL 1.2 is
// 1.2.0 to 1.2.49, the SDL 1.2 carried over SDL2 reports 1.2.50 and up.
std::string runtimeName() {
  const SDL_version* v = SDL_Linked_Version();
  return std::string(libraryBlendsLikeClassic() ? "classic SDL " : "SDL-over-SDL2 ") +
         std::to_string(v->major) + "." + std::to_string(v->minor) + "." + std::to_string(v->patch);
}

// The LibraryExactBlend tests pin the shortcut's pixels to classic SDL
// 1.2's blend arithmetic and compare them with the library's own blend. On
// the other runtime the game takes no shortcut (RuntimeBlend checks that
// its pictures are then the library's), so there they have nothing to
// compare with.
#define PINNED_TO_CLASSIC_SDL()                                                \
  if (!libraryBlendsLikeClassic())                                             \
  GTEST_SKIP() << "pinned to classic SDL 1.2's blend arithmetic; the runtime " \
                  "in use is "                                                 \
               << runtimeName()

// Draws `image` at 3, 2 onto a copy of `background` the game's way
// (blitRegion) and the library's way; false when the pictures differ.
bool drawnAsTheLibraryDrawsIt(SDL_Surface* image, SDL_Surface* background) {
  SDL_Surface* byLibrary = makeSurface(background->w, background->h);
  SDL_Surface* byGame = makeSurface(background->w, background->h);
  std::memcpy(byLibrary->pixels, background->pixels, background->pitch * background->h);
  std::memcpy(byGame->pixels, background->pixels, background->pitch * background->h);
  SDL_Rect from = {0, 0, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
  SDL_Rect to = {3, 2, 0, 0};
  SDL_BlitSurface(image, &from, byLibrary, &to);
  blitRegion(image, byGame, 0, 0, 3, 2, image->w, image->h);
  const bool same = bytesOf(byGame) == bytesOf(byLibrary);
  SDL_FreeSurface(byLibrary);
  SDL_FreeSurface(byGame);
  return same;
}

// On either runtime, the game's pictures are exactly what the library in use
// draws: the shortcut where it matches the library, the library elsewhere.
TEST(RuntimeBlend, TheGamesImagesAreDrawnExactlyAsTheRuntimeInUseDrawsThem) {
  RecordProperty("runtime", runtimeName());
  const std::string dir = runDataSource() + "/gfx";
  DIR* listing = opendir(dir.c_str());
  ASSERT_NE(listing, nullptr);
  std::mt19937 random(6);
  SDL_Surface* background = makeSurface(320, 240);
  int drawn = 0;
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    SDL_Surface* image = IMG_Load((dir + "/" + name).c_str());
    ASSERT_NE(image, nullptr) << name;
    fillRandom(background, random);
    EXPECT_TRUE(drawnAsTheLibraryDrawsIt(image, background)) << name << " on " << runtimeName();
    ++drawn;
    SDL_FreeSurface(image);
  }
  closedir(listing);
  SDL_FreeSurface(background);
  EXPECT_GT(drawn, 20);
}

TEST(LibraryExactBlend, EveryAlphaSourceAndTargetValueGivesTheLibrarysBytes) {
  PINNED_TO_CLASSIC_SDL();
  // One source pixel for each alpha (row) and source value (column), with
  // the three channels apart; one pass per target value, the unused top
  // byte of the target varied too. Drawn whole, and again one column at a
  // time, which takes the plain one-pixel loop (the end of every row, and
  // every pixel on processors without SSE2).
  for (const BlendKind& kind : kBlendKinds) {
    SCOPED_TRACE(kind.name);
    SDL_Surface* source = kind.make(256, 256);
    for (int a = 0; a < 256; ++a) {
      for (int s = 0; s < 256; ++s) {
        pixel(source, s, a) =
            static_cast<Uint32>(s | ((s * 7) & 0xFF) << 8 | (255 - s) << 16 | a << 24);
      }
    }
    SDL_Surface* byLibrary = makeSurface(256, 256);
    SDL_Surface* byShortcut = makeSurface(256, 256);
    for (int d = 0; d < 256; ++d) {
      const Uint32 target = static_cast<Uint32>(((d * 37) & 0xFF) << 24 | d << 16 |
                                                ((d * 13) & 0xFF) << 8 | (d ^ 0x5A));
      SDL_FillRect(byLibrary, nullptr, target);
      SDL_Rect from = {0, 0, 256, 256}, to = {0, 0, 0, 0};
      SDL_BlitSurface(source, &from, byLibrary, &to);
      for (int width : {256, 1}) {
        SDL_FillRect(byShortcut, nullptr, target);
        for (int x = 0; x < 256; x += width) {
          SDL_Rect from2 = {static_cast<Sint16>(x), 0, static_cast<Uint16>(width), 256};
          SDL_Rect to2 = {static_cast<Sint16>(x), 0, 0, 0};
          ASSERT_TRUE(kind.shortcut(source, &from2, byShortcut, &to2));
        }
        ASSERT_EQ(bytesOf(byShortcut), bytesOf(byLibrary))
            << "target value " << d << ", columns " << width << " wide";
      }
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(byLibrary);
    SDL_FreeSurface(byShortcut);
  }
}

// The text blend works on red and blue together, so a borrow from one can
// reach the other: random pixels mix every pair of channel values.
TEST(LibraryExactBlend, RandomTextPixelsGiveTheLibrarysBytes) {
  PINNED_TO_CLASSIC_SDL();
  std::mt19937 random(12);
  SDL_Surface* source = makeRenderedArgb(509, 211);  // an odd width: a tail of pixels
  SDL_Surface* byLibrary = makeSurface(509, 211);
  SDL_Surface* byShortcut = makeSurface(509, 211);
  for (int round = 0; round < 8; ++round) {
    fillRandom(source, random);
    fillRandom(byLibrary, random);
    std::memcpy(byShortcut->pixels, byLibrary->pixels, byLibrary->pitch * byLibrary->h);
    SDL_Rect from = {0, 0, 509, 211}, to = {0, 0, 0, 0};
    SDL_BlitSurface(source, &from, byLibrary, &to);
    SDL_Rect from2 = from, to2 = {0, 0, 0, 0};
    ASSERT_TRUE(blendRenderedText(source, &from2, byShortcut, &to2));
    ASSERT_EQ(bytesOf(byShortcut), bytesOf(byLibrary)) << "round " << round;
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(byLibrary);
  SDL_FreeSurface(byShortcut);
}

// Rows as the game's images have them: runs of clear, opaque and partly
// transparent pixels, each run a few pixels long, over random targets. Drawn
// whole, and again three columns at a time, which on every processor takes
// the one-pixel loop with a change of run at every place in it.
TEST(LibraryExactBlend, RunsOfClearOpaqueAndPartlyClearPixelsGiveTheLibrarysBytes) {
  PINNED_TO_CLASSIC_SDL();
  std::mt19937 random(31);
  for (const BlendKind& kind : kBlendKinds) {
    SCOPED_TRACE(kind.name);
    SDL_Surface* source = kind.make(301, 64);
    for (int y = 0; y < source->h; ++y) {
      for (int x = 0; x < source->w;) {
        const Uint32 kindOfRun = random() % 3;
        for (int run = 1 + random() % 6; run > 0 && x < source->w; --run, ++x) {
          const Uint32 alpha = kindOfRun == 0 ? 0 : kindOfRun == 1 ? 255 : 1 + random() % 254;
          pixel(source, x, y) = (random() & 0xFFFFFF) | alpha << 24;
        }
      }
    }
    SDL_Surface* byLibrary = makeSurface(301, 64);
    SDL_Surface* byShortcut = makeSurface(301, 64);
    fillRandom(byLibrary, random);
    const std::string target = bytesOf(byLibrary);
    SDL_Rect from = {0, 0, 301, 64}, to = {0, 0, 0, 0};
    SDL_BlitSurface(source, &from, byLibrary, &to);
    for (int width : {301, 3}) {
      std::memcpy(byShortcut->pixels, target.data(), target.size());
      for (int x = 0; x < 301; x += width) {
        SDL_Rect from2 = {static_cast<Sint16>(x), 0, static_cast<Uint16>(width), 64};
        SDL_Rect to2 = {static_cast<Sint16>(x), 0, 0, 0};
        ASSERT_TRUE(kind.shortcut(source, &from2, byShortcut, &to2));
      }
      EXPECT_EQ(bytesOf(byShortcut), bytesOf(byLibrary)) << "columns " << width << " wide";
    }
    SDL_FreeSurface(source);
    SDL_FreeSurface(byLibrary);
    SDL_FreeSurface(byShortcut);
  }
}

// Where a 37 x 23 picture is drawn onto a 64 x 48 one.
struct ClipCase {
  const char* what;
  SDL_Rect from;
  Sint16 x, y;
  SDL_Rect clip;  // w = 0: the whole target
  Uint8 surfaceAlpha;
};
const ClipCase kClipCases[] = {
    {"inside", {0, 0, 37, 23}, 5, 6, {0, 0, 0, 0}, 255},
    {"part of the source", {3, 4, 11, 9}, 20, 1, {0, 0, 0, 0}, 255},
    {"off the left and top", {0, 0, 37, 23}, -9, -5, {0, 0, 0, 0}, 255},
    {"off the right and bottom", {0, 0, 37, 23}, 50, 40, {0, 0, 0, 0}, 255},
    {"source rectangle beyond the source", {-4, -2, 60, 60}, 7, 7, {0, 0, 0, 0}, 255},
    {"clip rectangle", {0, 0, 37, 23}, 2, 3, {10, 8, 15, 9}, 255},
    {"wholly outside", {0, 0, 37, 23}, 70, 60, {0, 0, 0, 0}, 255},
    {"empty source rectangle", {0, 0, 0, 23}, 1, 1, {0, 0, 0, 0}, 255},
    {"surface alpha on an alpha image", {0, 0, 37, 23}, 5, 6, {0, 0, 0, 0}, 100},
};

// Draws `source` as `c` says onto random pictures by the library and by
// `shortcut`, and compares every byte and (when `tellsPlace`) the rectangle
// drawn.
void expectDrawnAsTheLibrary(SDL_Surface* source, const ClipCase& c, std::mt19937& random,
                             bool (*shortcut)(SDL_Surface*, SDL_Rect*, SDL_Surface*, SDL_Rect*),
                             bool tellsPlace = true) {
  SCOPED_TRACE(c.what);
  SDL_Surface* byLibrary = makeSurface(64, 48);
  SDL_Surface* byShortcut = makeSurface(64, 48);
  fillRandom(byLibrary, random);
  std::memcpy(byShortcut->pixels, byLibrary->pixels, byLibrary->pitch * byLibrary->h);
  SDL_Rect clip = c.clip.w != 0 ? c.clip : SDL_Rect{0, 0, 64, 48};
  SDL_SetClipRect(byLibrary, &clip);
  SDL_SetClipRect(byShortcut, &clip);
  SDL_Rect from = c.from, to = {c.x, c.y, 0, 0};
  SDL_BlitSurface(source, &from, byLibrary, &to);
  SDL_Rect from2 = c.from, to2 = {c.x, c.y, 0, 0};
  EXPECT_TRUE(shortcut(source, &from2, byShortcut, &to2));
  EXPECT_EQ(bytesOf(byShortcut), bytesOf(byLibrary));
  if (tellsPlace) {
    EXPECT_EQ(to2.x, to.x);
    EXPECT_EQ(to2.y, to.y);
    EXPECT_EQ(to2.w, to.w);
    EXPECT_EQ(to2.h, to.h);
  }
  SDL_FreeSurface(byLibrary);
  SDL_FreeSurface(byShortcut);
}

TEST(LibraryExactBlend, ClipsLikeTheLibraryAndIgnoresTheSurfaceAlpha) {
  PINNED_TO_CLASSIC_SDL();
  std::mt19937 random(11);
  for (const BlendKind& kind : kBlendKinds) {
    SCOPED_TRACE(kind.name);
    SDL_Surface* source = kind.make(37, 23);  // an odd width: a tail of pixels
    fillRandom(source, random);
    for (const ClipCase& c : kClipCases) {
      SDL_SetAlpha(source, SDL_SRCALPHA, c.surfaceAlpha);
      expectDrawnAsTheLibrary(source, c, random, kind.shortcut);
    }
    SDL_FreeSurface(source);
  }
}

// A text blended only where it holds ink: the rows' clear ends, the gaps
// between its words and a clear pixel here and there are left out, and the
// picture is the library's, however the text is clipped.
TEST(LibraryExactBlend, ATextBlendedWhereItHoldsInkGivesTheLibrarysBytes) {
  PINNED_TO_CLASSIC_SDL();
  std::mt19937 random(13);
  SDL_Surface* source = makeRenderedArgb(37, 23);
  fillRandom(source, random);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 37; ++x)
      if (y % 7 == 0 || x < y % 5 || x > 33 - y % 4 || (x >= 12 && x < 20) || random() % 9 == 0)
        pixel(source, x, y) &= 0xFFFFFF;
  static TextInk ink;  // read by the shortcut below, which captures nothing
  ink = inkOf(source);
  for (const ClipCase& c : kClipCases) {
    if (c.from.x != 0 || c.from.y != 0 || c.from.w != 37 || c.from.h != 23) continue;
    SDL_SetAlpha(source, SDL_SRCALPHA, c.surfaceAlpha);
    expectDrawnAsTheLibrary(
        source, c, random,
        [](SDL_Surface* s, SDL_Rect*, SDL_Surface* t, SDL_Rect* to) {
          return blendRenderedTextInk(s, ink, t, to->x, to->y);
        },
        false);
  }
  // Each row's stretches: a gap of fewer than four clear pixels stays inside.
  const struct {
    const char* row;  // '#' ink, '.' clear
    std::vector<std::pair<int, int>> stretches;
  } kRows[] = {{"......", {}},
               {"..##.#...#", {{2, 10}}},
               {"#....##..", {{0, 1}, {5, 7}}},
               {".#...#....#", {{1, 6}, {10, 11}}}};
  for (const auto& r : kRows) {
    const int w = static_cast<int>(std::strlen(r.row));
    SDL_Surface* row = makeRenderedArgb(w, 1);
    for (int x = 0; x < w; ++x) pixel(row, x, 0) = r.row[x] == '#' ? 0x80FFFFFF : 0x00FFFFFF;
    const TextInk rowInk = inkOf(row);
    std::vector<std::pair<int, int>> got;
    for (const TextInk::Stretch& s : rowInk.stretches) got.emplace_back(s.from, s.to);
    EXPECT_EQ(got, r.stretches) << r.row;
    SDL_FreeSurface(row);
  }
  EXPECT_GT(ink.stretches.size(), 23u);  // the gaps between the words split the rows
  SDL_FreeSurface(source);
}

// An opaque image of three bytes a pixel is copied, every byte of the
// target as the library writes it (its unused top byte included).
TEST(LibraryExactBlend, OpaqueImagesAreCopiedAsTheLibraryCopiesThem) {
  PINNED_TO_CLASSIC_SDL();
  std::mt19937 random(13);
  SDL_Surface* source = SDL_CreateRGBSurface(SDL_SWSURFACE, 37, 23, 24, 0xFF, 0xFF00, 0xFF0000, 0);
  for (int y = 0; y < source->h; ++y) {
    Uint8* row = static_cast<Uint8*>(source->pixels) + y * source->pitch;
    for (int x = 0; x < 3 * source->w; ++x) row[x] = static_cast<Uint8>(random());
  }
  for (const ClipCase& c : kClipCases)
    if (c.surfaceAlpha == 255) expectDrawnAsTheLibrary(source, c, random, copyLoadedRgb);
  SDL_FreeSurface(source);
}

TEST(LibraryExactBlend, LeavesOtherFormatsToTheLibrary) {
  // Each shortcut takes only its own format: not the other's, not a picture
  // without alpha, not one with a colour key.
  SDL_Surface* target = makeSurface(8, 8);
  {
    // Nor does the copy take a picture with alpha, a faded one or a keyed one.
    SDL_Surface* withAlpha = makeLoadedRgba(4, 4);
    SDL_Surface* faded = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_SetAlpha(faded, SDL_SRCALPHA, 128);
    SDL_Surface* keyed = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, 0);
    for (SDL_Surface* source : {withAlpha, faded, keyed}) {
      SDL_Rect from = {0, 0, 4, 4}, to = {0, 0, 0, 0};
      EXPECT_FALSE(copyLoadedRgb(source, &from, target, &to));
      SDL_FreeSurface(source);
    }
  }
  for (const BlendKind& kind : kBlendKinds) {
    SCOPED_TRACE(kind.name);
    SDL_Surface* otherKind =
        kind.shortcut == blendLoadedImage ? makeRenderedArgb(4, 4) : makeLoadedRgba(4, 4);
    SDL_Surface* opaque = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 24, 0xFF, 0xFF00, 0xFF0000, 0);
    SDL_Surface* keyed = kind.make(4, 4);
    SDL_SetColorKey(keyed, SDL_SRCCOLORKEY, 0);
    for (SDL_Surface* source : {otherKind, opaque, keyed}) {
      SDL_Rect from = {0, 0, 4, 4}, to = {0, 0, 0, 0};
      EXPECT_FALSE(kind.shortcut(source, &from, target, &to));
      SDL_FreeSurface(source);
    }
  }
  SDL_FreeSurface(target);
}

TEST(LibraryExactBlend, TheGamesOwnImagesLookTheSame) {
  PINNED_TO_CLASSIC_SDL();
  const std::string dir = runDataSource() + "/gfx";
  DIR* listing = opendir(dir.c_str());
  ASSERT_NE(listing, nullptr);
  std::mt19937 random(5);
  SDL_Surface* byLibrary = makeSurface(320, 240);
  SDL_Surface* byShortcut = makeSurface(320, 240);
  int blended = 0;
  while (dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".png") != 0) continue;
    SDL_Surface* image = IMG_Load((dir + "/" + name).c_str());
    ASSERT_NE(image, nullptr) << name;
    fillRandom(byLibrary, random);
    std::memcpy(byShortcut->pixels, byLibrary->pixels, byLibrary->pitch * byLibrary->h);
    SDL_Rect from = {0, 0, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
    SDL_Rect to = {3, 2, 0, 0};
    SDL_BlitSurface(image, &from, byLibrary, &to);
    SDL_Rect from2 = from, to2 = {3, 2, 0, 0};
    if (blendLoadedImage(image, &from2, byShortcut, &to2) ||
        copyLoadedRgb(image, &from2, byShortcut, &to2)) {
      ++blended;
      EXPECT_EQ(bytesOf(byShortcut), bytesOf(byLibrary)) << name;
    }
    SDL_FreeSurface(image);
  }
  closedir(listing);
  SDL_FreeSurface(byLibrary);
  SDL_FreeSurface(byShortcut);
  RecordProperty("blended", blended);
}

// ---- the lit background ----

std::vector<int16_t> slopesOf(SDL_Surface* height) {
  std::vector<int16_t> map(320 * 240);
  computeEmbossMap(height, map.data());
  return map;
}

TEST(PlannedBackground, EveryLightPositionGivesTheReferencePixels) {
  std::mt19937 random(3);
  // Height maps: flat, gentle hills, noise (every slope), and one with the
  // largest slopes both ways.
  SDL_Surface* height = makeSurface(320, 240);
  std::vector<std::pair<const char*, std::vector<int16_t>>> maps;
  maps.push_back({"flat", std::vector<int16_t>(320 * 240, 0)});
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 320; ++x)
      pixel(height, x, y) = static_cast<Uint32>((x * x / 97 + y * 3) & 0xFF);
  }
  maps.push_back({"hills", slopesOf(height)});
  fillRandom(height, random);
  maps.push_back({"noise", slopesOf(height)});
  std::vector<int16_t> extremes(320 * 240);
  for (size_t k = 0; k < extremes.size(); ++k) {
    extremes[k] = static_cast<int16_t>(k % 3 == 0 ? 0x8080 : k % 3 == 1 ? 0x7F7F : 0xFF01);
  }
  maps.push_back({"extremes", extremes});
  SDL_FreeSurface(height);

  struct Setup {
    int lightW, lightH, lightY, targetW, targetH;
  } setups[] = {
      {200, 200, -10, 320, 240},  // the game's
      {7, 5, 100, 320, 240},      {330, 250, -10, 320, 240},
      {200, 200, -400, 320, 240}, {50, 60, 30, 41, 29},  // a target smaller than the map
  };
  // The game's light sweeps -300..596 in steps of 4: the whole sweep over
  // the game's set-up and a smooth map, every ninth place of it otherwise,
  // and some odd and far-off places always.
  std::vector<int> sweep, sample;
  for (int x = -300; x < 600; x += 4) {
    sweep.push_back(x);
    if (sweep.size() % 9 == 1) sample.push_back(x);
  }
  for (int x : {-2000, -201, -1, 1, 3, 333, 2000}) {
    sweep.push_back(x);
    sample.push_back(x);
  }

  const int16_t* savedMap = embossMap;
  const int savedX = lightX, savedY = lightY;
  for (const Setup& s : setups) {
    SDL_Surface* light = makeSurface(s.lightW, s.lightH);
    SDL_Surface* base = makeSurface(s.targetW, s.targetH);
    fillRandom(light, random);
    fillRandom(base, random);  // top bytes too: where unlit they must survive
    SDL_Surface* reference = makeSurface(s.targetW, s.targetH);
    SDL_Surface* planned = makeSurface(s.targetW, s.targetH);
    SDL_Surface* within = makeSurface(s.targetW, s.targetH);
    SDL_Surface* brightest = makeSurface(s.targetW, s.targetH);
    for (auto& [name, map] : maps) {
      SCOPED_TRACE(std::string(name) + " map, light " + std::to_string(s.lightW) + "x" +
                   std::to_string(s.lightH) + " at y " + std::to_string(s.lightY));
      const bool whole = &s == &setups[0] && std::strcmp(name, "hills") == 0;
      const std::vector<int>& positions = whole ? sweep : sample;
      EmbossPlan* plan = planEmbossed(map.data(), light, s.lightY);
      ASSERT_NE(plan, nullptr);
      embossMap = map.data();
      lightY = s.lightY;
      renderPlannedBrightest(*plan, map.data(), brightest, base);
      for (int x : positions) {
        lightX = x;
        renderEmbossed(reference, base, light);
        renderPlanned(*plan, planned, base, x);
        ASSERT_EQ(bytesOf(planned), bytesOf(reference)) << "light at x " << x;
        // Outside its reach the light leaves the base as it is; drawn within
        // a rectangle, the redraw gives the same pixels there and touches
        // nothing else.
        const SDL_Rect reach = plannedReach(*plan, x);
        const SDL_Rect area = {
            static_cast<Sint16>(random() % 400 - 40), static_cast<Sint16>(random() % 300 - 30),
            static_cast<Uint16>(random() % 200), static_cast<Uint16>(random() % 150)};
        fillRandom(within, random);
        const std::string before = bytesOf(within);
        renderPlannedWithin(*plan, within, base, x, area);
        // The same drawn on two stretches of one row.
        const int row = static_cast<int>(random() % s.targetH);
        int ends[4];
        for (int& end : ends) end = static_cast<int>(random() % (s.targetW + 20)) - 10;
        std::sort(ends, ends + 4);
        const PixelRun runs[] = {{ends[0], ends[1]}, {ends[2], ends[3]}};
        renderPlannedRuns(*plan, within, base, x, row, runs, 2, nullptr);
        // And on the whole of another row, clamped between two random rows.
        const int clampedRow = static_cast<int>(random() % s.targetH);
        std::vector<Uint32> low(s.targetW), high(s.targetW);
        for (int j = 0; j < s.targetW; ++j) {
          const Uint32 a = random(), b = random();
          for (int shift = 0; shift < 32; shift += 8) {
            const Uint32 ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
            low[j] |= std::min(ca, cb) << shift;
            high[j] |= std::max(ca, cb) << shift;
          }
        }
        const PixelRun wholeRow[] = {{0, s.targetW}};
        std::vector<Uint32> unlit(s.targetW);
        for (int j = 0; j < s.targetW; ++j) {
          for (int shift = 0; shift < 24; shift += 8) {
            const Uint32 c = (pixel(base, j, clampedRow) >> shift) & 0xFF;
            unlit[j] |= std::clamp(c, (low[j] >> shift) & 0xFF, (high[j] >> shift) & 0xFF) << shift;
          }
        }
        const RowClamp bounds = {low.data(), high.data(), unlit.data()};
        renderPlannedRuns(*plan, within, base, x, clampedRow, wholeRow, 1, &bounds);
        int wrong = 0;
        for (int y = 0; y < s.targetH; ++y) {
          for (int j = 0; j < s.targetW; ++j) {
            const bool inReach =
                j >= reach.x && j < reach.x + reach.w && y >= reach.y && y < reach.y + reach.h;
            const bool inRun = y == row && ((j >= runs[0].from && j < runs[0].to) ||
                                            (j >= runs[1].from && j < runs[1].to));
            const bool inArea =
                (j >= area.x && j < area.x + area.w && y >= area.y && y < area.y + area.h) || inRun;
            // No place of the light makes any channel brighter than the
            // brightest picture, or darker than the base.
            for (int shift = 0; shift < 24; shift += 8) {
              const Uint32 c = (pixel(reference, j, y) >> shift) & 0xFF;
              wrong += c > ((pixel(brightest, j, y) >> shift) & 0xFF);
              wrong += c < ((pixel(base, j, y) >> shift) & 0xFF);
            }
            wrong += !inReach && pixel(reference, j, y) != pixel(base, j, y);
            if (y == clampedRow) {
              for (int shift = 0; shift < 24; shift += 8) {
                const Uint32 c = (pixel(reference, j, y) >> shift) & 0xFF;
                wrong += ((pixel(within, j, y) >> shift) & 0xFF) !=
                         std::clamp(c, (low[j] >> shift) & 0xFF, (high[j] >> shift) & 0xFF);
              }
              continue;
            }
            const size_t at = static_cast<size_t>(y) * within->pitch + 4 * j;
            // Drawn in runs, only the colours are the reference's.
            const Uint32 shown = inRun ? 0xFFFFFF : 0xFFFFFFFF;
            wrong += inArea && ((pixel(within, j, y) ^ pixel(reference, j, y)) & shown) != 0;
            wrong += !inArea && std::memcmp(static_cast<const char*>(within->pixels) + at,
                                            before.data() + at, 4) != 0;
          }
        }
        ASSERT_EQ(wrong, 0) << "light at x " << x;
      }
      freeEmbossPlan(plan);
    }
    SDL_FreeSurface(light);
    SDL_FreeSurface(base);
    SDL_FreeSurface(reference);
    SDL_FreeSurface(planned);
    SDL_FreeSurface(within);
    SDL_FreeSurface(brightest);
  }
  embossMap = const_cast<int16_t*>(savedMap);
  lightX = savedX;
  lightY = savedY;
}

// ---- kept texts ----

class KeptTexts : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TTF_Init(), 0);
    font = TTF_OpenFont("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", 12);
    ASSERT_NE(font, nullptr);
    keepRenderedTexts(font);
    savedSmall = fontSmall;
    fontSmall = font;
    kept = makeSurface(160, 40);
    fresh = makeSurface(160, 40);
  }
  void TearDown() override {
    fontSmall = savedSmall;
    dropRenderedTexts(font);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_FreeSurface(kept);
    SDL_FreeSurface(fresh);
  }
  // drawText through the store beside a rendering made anew.
  void drawBoth(const char* text, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    drawText(kept, text, x, y, r, g, b);
    SDL_Color colour = {r, g, b, 0};
    SDL_Surface* rendered = TTF_RenderText_Blended(font, text, colour);
    SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
    SDL_BlitSurface(rendered, nullptr, fresh, &where);
    SDL_FreeSurface(rendered);
  }
  TTF_Font* font = nullptr;
  TTF_Font* savedSmall = nullptr;
  SDL_Surface* kept = nullptr;
  SDL_Surface* fresh = nullptr;
};

TEST_F(KeptTexts, AKeptTextDrawsTheSamePixelsAsANewRendering) {
  std::mt19937 random(9);
  fillRandom(kept, random);
  std::memcpy(fresh->pixels, kept->pixels, kept->pitch * kept->h);
  // The same text twice (the second from the store), in two colours, a
  // pound sign, and a text partly off the target.
  drawBoth("$1,000,000", 3, 2, 0, 0, 0);
  drawBoth("$1,000,000", 3, 2, 0, 0, 0);
  drawBoth("$1,000,000", 40, 20, 255, 255, 255);
  drawBoth(
      "\xA3"
      "250,000",
      90, 5, 255, 255, 255);
  drawBoth("Press X to continue.", 120, 30, 255, 255, 255);
  EXPECT_EQ(bytesOf(kept), bytesOf(fresh));
}

TEST_F(KeptTexts, ATextUnlikeTheOneDrawnNextLastTimeIsNotTakenForIt) {
  // The store looks first at the text drawn after the last one the pass
  // before. A pass of three texts, each time after a pass that differs from
  // it after the first text in one way a text can: its end, its length, its
  // colour, its font.
  TTF_Font* other =
      TTF_OpenFont("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", 20);
  ASSERT_NE(other, nullptr);
  keepRenderedTexts(other);
  struct Draw {
    TTF_Font* font;
    const char* text;
    Uint8 red;
  };
  auto pass = [&](const Draw& second) {
    SDL_FillRect(kept, nullptr, 0x336699);
    SDL_FillRect(fresh, nullptr, 0x336699);
    const Draw draws[] = {{font, "Box 1", 255}, second, {font, "$5", 255}};
    int y = 0;
    for (const Draw& draw : draws) {
      SDL_Color colour = {draw.red, 255, 255, 0};
      SDL_Surface* rendered = TTF_RenderText_Blended(draw.font, draw.text, colour);
      SDL_Rect where = {4, static_cast<Sint16>(y), 0, 0};
      SDL_BlitSurface(rendered, nullptr, fresh, &where);
      SDL_FreeSurface(rendered);
      fontSmall = draw.font;
      drawText(kept, draw.text, 4, y, draw.red, 255, 255);
      y += 12;
    }
    fontSmall = font;
    EXPECT_EQ(bytesOf(kept), bytesOf(fresh)) << second.text << " red " << int(second.red);
  };
  const Draw usual = {font, "Box 12", 255};
  const Draw unlike[] = {{font, "Box 13", 255},
                         {font, "Box 1", 255},
                         {font, "Box 123", 255},
                         {font, "Box 12", 0},
                         {other, "Box 12", 255}};
  for (const Draw& second : unlike) {
    pass(usual);
    pass(usual);
    pass(second);
    pass(usual);
  }
  // A font's texts let go while another's text still has one of them next.
  pass({other, "Box 12", 255});
  dropRenderedTexts(other);
  pass(usual);
  TTF_CloseFont(other);
}

TEST_F(KeptTexts, KeptWidthsAreTheFontLibrarysWidths) {
  // Each text twice (the second from the store), and more texts than the
  // store keeps, then the first ones again.
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 1500; n += round + 1) {
      const std::string text =
          n % 3 == 0 ? "\xA3" + std::to_string(n * 1000) : "Box " + std::to_string(n);
      int w = 0, h = 0;
      ASSERT_EQ(TTF_SizeText(font, text.c_str(), &w, &h), 0);
      EXPECT_EQ(textWidth(12, text.c_str()), w) << text;
      EXPECT_EQ(textWidth(12, text.c_str()), w) << text;
    }
  }
  EXPECT_EQ(textWidth(12, ""), 0);
}

TEST_F(KeptTexts, TextsLetGoAndRenderedAgainStayTheSame) {
  // More texts than the store keeps, then the first ones again.
  for (int round = 0; round < 2; ++round) {
    for (int n = 0; n < 1500; ++n) {
      SDL_FillRect(kept, nullptr, 0x336699);
      SDL_FillRect(fresh, nullptr, 0x336699);
      const std::string text = "Box " + std::to_string(n);
      drawBoth(text.c_str(), n % 50, n % 20, 255, 255, 255);
      ASSERT_EQ(bytesOf(kept), bytesOf(fresh)) << text;
    }
  }
}

// ---- the whole game, with and without the shortcuts ----

GameRun runWithDrawing(bool reference, const std::string& script, const RunSetup& setup) {
  if (reference) setenv("BANKORA_REFERENCE_DRAWING", "1", 1);
  GameRun run = runGame(script, setup);
  unsetenv("BANKORA_REFERENCE_DRAWING");
  return run;
}

TEST(ReferenceDrawing, AScriptedGameShowsTheSameFramesAndScreenshots) {
  struct Case {
    uint8_t country;
    const char* script;
    std::vector<std::string> shots;
  } cases[] = {
      {US,
       "press X\nwait 300\nshot menu\n"
       "press X\nwait 1500\nshot pick\n"
       "press Left\nwait 100\nshot hand\n"
       "press X\nwait 3000\nshot kept\n"
       "press Right\npress X\nwait 6000\nshot opened\n"
       "press Down\npress X\nwait 6000\nshot second\n",
       {"menu", "pick", "hand", "kept", "opened", "second"}},
      {UK,
       "press X\nwait 300\n"
       "press X\nwait 1500\nshot pick\n"
       "press X\nwait 3000\n"
       "press Up\npress X\nwait 6000\nshot opened\n",
       {"pick", "opened"}},
      {US,
       "press X\nwait 100\npress Down\npress Down\npress Down\npress X\nwait 600\nshot help\n"
       "press X\nwait 100\nshot help2\n",
       {"help", "help2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    RunSetup setup;
    setup.settings = testSettings();
    setup.settings->country = c.country;
    setup.extraArgs = {"--shots", "."};
    const GameRun fast = runWithDrawing(false, c.script, setup);
    const GameRun reference = runWithDrawing(true, c.script, setup);
    ASSERT_EQ(fast.status, 0) << fast.stderrText;
    ASSERT_EQ(reference.status, 0) << reference.stderrText;
    EXPECT_GT(fast.trace.size(), 100u);
    EXPECT_TRUE(fast.trace == reference.trace) << "the traces differ";
    for (const std::string& shot : c.shots) {
      const std::vector<uint8_t> picture = fast.fileBytes(shot + ".png");
      ASSERT_FALSE(picture.empty()) << shot;
      EXPECT_TRUE(picture == reference.fileBytes(shot + ".png")) << shot;
    }
  }
}

// The golden games (tests/golden/): whole scripted games of both variants,
// from start-up to the score table, every pick, opening, offer and the final
// stage, each played with the shortcuts and without them.
TEST(ReferenceDrawing, WholeGamesOfBothVariantsShowTheSameFramesAndScreenshots) {
  const std::string dir = std::string(BANKORA_SOURCE_DIR) + "/tests/golden/";
  for (const char* name : {"us_no_devu", "uk_devu", "uk_switch"}) {
    SCOPED_TRACE(name);
    std::ifstream file(dir + name + ".txt");
    ASSERT_TRUE(file) << "cannot read the golden game";
    std::stringstream text;
    text << file.rdbuf();
    const std::string script = text.str();
    // "# settings: COUNTRY INTRO"
    const size_t at = script.find("# settings: ");
    ASSERT_NE(at, std::string::npos);
    std::istringstream words(script.substr(at + 12, script.find('\n', at) - at - 12));
    std::string country, intro;
    words >> country >> intro;
    RunSetup setup;
    setup.settings = defaultSettings();
    setup.settings->country = country == "UK" ? UK : US;
    setup.settings->skipIntro = intro == "skip" ? 1 : 0;
    setup.extraArgs = {"--shots", "."};
    const GameRun fast = runWithDrawing(false, script, setup);
    const GameRun reference = runWithDrawing(true, script, setup);
    ASSERT_EQ(fast.status, 0) << fast.stderrText;
    ASSERT_EQ(reference.status, 0) << reference.stderrText;
    EXPECT_GT(fast.trace.size(), 1000u);
    EXPECT_TRUE(fast.trace == reference.trace) << "the traces differ";
    int shots = 0;
    for (const std::string& line : fast.matching("shot ")) {
      const std::string picture = line.substr(5) + ".png";
      ++shots;
      EXPECT_TRUE(fast.fileBytes(picture) == reference.fileBytes(picture)) << picture;
    }
    EXPECT_GT(shots, 0);
  }
}

}  // namespace
