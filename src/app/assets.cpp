// Loading every asset behind the splash and its growing loader bar.
#include "screens/assets.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/catalogue.h"
#include "app/loading.h"
#include "app/wav_file.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "render/context.h"
#include "render/emboss.h"
#include "render/picture_file.h"
#include "render/text.h"
#include "store/locations.h"
#include "store/settings.h"

Assets assets;
NumberWords numberWords;
// The embossed background draws from the loaded "bg.png".
SDL_Surface* const& backgroundBase = assets.bg;

namespace {

using Kind = CatalogueEntry::Kind;

constexpr int kGroups = 10;
constexpr int kBarX = 110;
constexpr int kBarY = 211;
constexpr int kBarStep = 10;  // pixels of bar per loaded group

// The splash picture, its loader bar and its jingle, kept from the start of
// loading until the notice page has been passed.
SDL_Surface* splash = nullptr;
SDL_Surface* bar = nullptr;
Mix_Music* jingle = nullptr;

std::string pathOf(const CatalogueEntry& entry) {
  switch (entry.kind) {
    case Kind::Font:
      return store::dataFile(entry.file);
    case Kind::Image:
    case Kind::EmbossImage:
    case Kind::SplashImage:
      return store::dataFile(std::string("gfx/") + entry.file);
    case Kind::Sound:
    case Kind::Music:
    case Kind::SplashMusic:
      break;
  }
  return store::dataFile(std::string("sfx/") + entry.file);
}

const CatalogueEntry& entryNamed(const char* file) {
  for (const CatalogueEntry& entry : catalogue()) {
    if (std::string(entry.file) == file) return entry;
  }
  std::fprintf(stderr, "bankora: %s is not in the catalogue\n", file);
  platform::exitProgram(1);
}

// The artwork and the font are needed by every screen: without one of them
// the game stops at once, before anything more is drawn.
[[noreturn]] void stopFor(const std::string& path, const std::string& why, bool missing) {
  if (missing) {
    std::fprintf(stderr, "bankora: missing file %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "bankora: cannot read file %s (%s)\n", path.c_str(), why.c_str());
  }
  platform::exitProgram(1);
}

// For a picture that was loaded elsewhere and found wanting: what is wrong.
[[noreturn]] void stopForPicture(const std::string& path) {
  std::string why;
  bool missing = false;
  SDL_Surface* picture = loadPicture(path, why, missing);
  if (picture != nullptr) why = "cannot convert it for the screen";
  SDL_FreeSurface(picture);
  stopFor(path, why, missing);
}

void requireFile(const CatalogueEntry& entry) {
  const std::string path = pathOf(entry);
  platform::FileProblem problem;
  const int fd = platform::openRegularFile(path, problem);
  if (fd < 0) stopFor(path, problem.text, problem.missing);
  close(fd);
}

SDL_Surface* loadImage(const CatalogueEntry& entry) {
  const std::string path = pathOf(entry);
  std::string why;
  bool missing = false;
  SDL_Surface* image = loadPicture(path, why, missing);
  if (image == nullptr) stopFor(path, why, missing);
  platform::nameSurface(image, entry.file);
  return image;
}

// The base picture of the lit background is read on every redraw, so it is
// kept in the screen's own pixel format.
SDL_Surface* loadScreenImage(const CatalogueEntry& entry) {
  SDL_Surface* loaded = loadImage(entry);
  SDL_Surface* converted = SDL_ConvertSurface(loaded, screen->format, SDL_HWSURFACE);
  platform::nameSurface(loaded, nullptr);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) stopForPicture(pathOf(entry));
  platform::nameSurface(converted, entry.file);
  return converted;
}

// A missing, unreadable or damaged sound is not fatal: it is simply never
// heard.
void warnSilent(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "bankora: cannot load %s (%s); that sound stays silent\n", path.c_str(),
               why.c_str());
}

// With no sound device open nothing can be heard anyway; start-up has said
// so once, and a warning per file would only bury that line.
bool soundDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

Mix_Chunk* loadSound(const CatalogueEntry& entry) {
  if (!soundDeviceOpen()) return nullptr;
  const std::string path = pathOf(entry);
  std::string why;
  Mix_Chunk* chunk = loadWavFile(path, why);
  if (chunk == nullptr) {
    warnSilent(path, why);
    return nullptr;
  }
  platform::nameChunk(chunk, entry.file);
  return chunk;
}

Mix_Music* loadMusic(const CatalogueEntry& entry) {
  if (!soundDeviceOpen()) return nullptr;
  const std::string path = pathOf(entry);
  // Music is read as it plays, so the stream stays open with it.
  platform::FileProblem problem;
  SDL_RWops* stream = platform::openRegularStream(path, problem);
  Mix_Music* music = stream != nullptr ? Mix_LoadMUSType_RW(stream, MUS_NONE, 1) : nullptr;
  if (music == nullptr) {
    warnSilent(path, stream != nullptr ? Mix_GetError() : problem.text);
    return nullptr;
  }
  platform::nameMusic(music, entry.file);
  return music;
}

void loadEntry(const CatalogueEntry& entry) {
  switch (entry.kind) {
    case Kind::Image:
      *entry.image =
          std::string(entry.file) == "bg.png" ? loadScreenImage(entry) : loadImage(entry);
      break;
    case Kind::Sound:
      *entry.chunk = loadSound(entry);
      break;
    case Kind::Music:
      *entry.music = loadMusic(entry);
      break;
    case Kind::EmbossImage:
      // Loaded together by the background itself once the group is done.
      requireFile(entry);
      break;
    case Kind::Font:
    case Kind::SplashImage:
    case Kind::SplashMusic:
      break;
  }
}

// The loaded emboss images, checked after the background has built its map.
void checkEmbossImages() {
  for (const CatalogueEntry& entry : catalogue()) {
    if (entry.kind == Kind::EmbossImage && *entry.image == nullptr) stopForPicture(pathOf(entry));
  }
}

// A damaged font file can open and still draw nothing (a file cut short
// keeps its tables of contents but loses the letters), which would leave
// every screen without a word on it. Each character the game's texts are
// made of must leave some ink.
bool inks(TTF_Font* font, const char* text) {
  const SDL_Color white = {255, 255, 255, 0};
  SDL_Surface* drawn = TTF_RenderText_Blended(font, text, white);
  bool ink = false;
  if (drawn != nullptr && drawn->format->BytesPerPixel == 4 && SDL_LockSurface(drawn) == 0) {
    const Uint32 alpha = drawn->format->Amask;
    for (int y = 0; y < drawn->h && !ink; ++y) {
      const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(drawn->pixels) +
                                                          y * drawn->pitch);
      for (int x = 0; x < drawn->w && !ink; ++x) ink = (row[x] & alpha) != 0;
    }
    SDL_UnlockSurface(drawn);
  }
  SDL_FreeSurface(drawn);
  return ink;
}

std::string fontProblem(TTF_Font* font) {
  if (font == nullptr) return std::string("not a usable font: ") + TTF_GetError();
  static const char kCharacters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789$\xA3,.";
  for (const char* c = kCharacters; *c != '\0'; ++c) {
    const char one[2] = {*c, '\0'};
    if (!inks(font, one)) {
      return std::string("the font draws no '") + (*c == '\xA3' ? "\xC2\xA3" : one) + "'";
    }
  }
  return "";
}

void drawLoadingScreen(SDL_Surface* splash, SDL_Surface* bar, int step) {
  drawImage(splash, 0, 0);
  blitRegion(bar, screen, 0, 0, kBarX, kBarY, kBarStep * step, bar->h);
  platform::flip(screen);
}

}  // namespace

void loadAssets() {
  // The splash, its bar and the font are checked before the first drawing.
  const CatalogueEntry& splashEntry = entryNamed("zentriklogo.png");
  const CatalogueEntry& barEntry = entryNamed("loaderbar.png");
  const CatalogueEntry& jingleEntry = entryNamed("splash.ogg");
  const CatalogueEntry& fontEntry = entryNamed("ArialBold.ttf");
  requireFile(splashEntry);
  requireFile(barEntry);
  requireFile(fontEntry);

  jingle = loadMusic(jingleEntry);
  splash = loadImage(splashEntry);
  bar = loadImage(barEntry);

  drawImage(splash, 0, 0);
  if (settings.sfx == 1 && jingle != nullptr) platform::playMusic(jingle, 1);
  platform::flip(screen);

  const std::string fontPath = pathOf(fontEntry);
  openFontSmall(fontPath, 12);
  openFontMedium(fontPath, 20);
  openFontLarge(fontPath, 30);
  for (TTF_Font* font : {fontSmall, fontMedium, fontLarge}) {
    const std::string problem = fontProblem(font);
    if (!problem.empty()) stopFor(pathOf(fontEntry), problem, false);
  }

  for (int step = 1; step <= kGroups; ++step) {
    for (const CatalogueEntry& entry : catalogue()) {
      if (entry.group == step) loadEntry(entry);
    }
    if (step == kGroups) {
      buildEmbossMap(store::dataFile("gfx/bgh.png"), store::dataFile("gfx/bgt.png"));
      checkEmbossImages();
    }
    drawLoadingScreen(splash, bar, step);
  }
}

void endLoading() {
  // Freeing the jingle also stops it if it is still playing.
  platform::nameSurface(splash, nullptr);
  platform::nameSurface(bar, nullptr);
  SDL_FreeSurface(splash);
  SDL_FreeSurface(bar);
  platform::nameMusic(jingle, nullptr);
  Mix_FreeMusic(jingle);
  splash = nullptr;
  bar = nullptr;
  jingle = nullptr;
}

// Names are dropped before each free: a later surface may get the same address.
void freeAssets() {
  for (const CatalogueEntry& entry : catalogue()) {
    switch (entry.kind) {
      case Kind::Image:
        platform::nameSurface(*entry.image, nullptr);
        SDL_FreeSurface(*entry.image);
        *entry.image = nullptr;
        break;
      case Kind::Sound:
        platform::nameChunk(*entry.chunk, nullptr);
        Mix_FreeChunk(*entry.chunk);
        *entry.chunk = nullptr;
        break;
      case Kind::Music:
        platform::nameMusic(*entry.music, nullptr);
        Mix_FreeMusic(*entry.music);
        *entry.music = nullptr;
        break;
      case Kind::EmbossImage:
      case Kind::Font:
      case Kind::SplashImage:
      case Kind::SplashMusic:
        break;
    }
  }
  freeEmbossMap();
}
