// Loading every asset behind the splash and its growing loader bar.
#include "screens/assets.h"

#include <SDL/SDL_image.h>

#include <cstdio>
#include <string>

#include "app/catalogue.h"
#include "app/globals.h"
#include "app/loading.h"
#include "platform/platform.h"
#include "render/emboss.h"
#include "render/text.h"
#include "store/settings.h"

Assets assets;
NumberWords numberWords;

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
      return std::string("bankora/") + entry.file;
    case Kind::Image:
    case Kind::EmbossImage:
    case Kind::SplashImage:
      return std::string("bankora/gfx/") + entry.file;
    case Kind::Sound:
    case Kind::Music:
    case Kind::SplashMusic:
      break;
  }
  return std::string("bankora/sfx/") + entry.file;
}

const CatalogueEntry& entryNamed(const char* file) {
  for (const CatalogueEntry& entry : catalogue()) {
    if (std::string(entry.file) == file) return entry;
  }
  std::fprintf(stderr, "bankora: %s is not in the catalogue\n", file);
  platform::exitProgram(1);
}

bool fileExists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// The artwork and the font are needed by every screen: without one of them
// the game stops at once, before anything more is drawn.
[[noreturn]] void stopFor(const std::string& path) {
  if (fileExists(path)) {
    std::fprintf(stderr, "bankora: cannot read file %s\n", path.c_str());
  } else {
    std::fprintf(stderr, "bankora: missing file %s\n", path.c_str());
  }
  platform::exitProgram(1);
}

void requireFile(const CatalogueEntry& entry) {
  const std::string path = pathOf(entry);
  if (!fileExists(path)) stopFor(path);
}

SDL_Surface* loadImage(const CatalogueEntry& entry) {
  const std::string path = pathOf(entry);
  SDL_Surface* image = IMG_Load(path.c_str());
  if (image == nullptr) stopFor(path);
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
  if (converted == nullptr) stopFor(pathOf(entry));
  platform::nameSurface(converted, entry.file);
  return converted;
}

// A missing or unreadable sound is not fatal: it is simply never heard.
void warnSilent(const std::string& path) {
  std::fprintf(stderr, "bankora: cannot load %s; that sound stays silent\n", path.c_str());
}

// With no sound device open nothing can be heard anyway; start-up has said
// so once, and a warning per file would only bury that line.
bool soundDeviceOpen() { return Mix_QuerySpec(nullptr, nullptr, nullptr) != 0; }

Mix_Chunk* loadSound(const CatalogueEntry& entry) {
  if (!soundDeviceOpen()) return nullptr;
  const std::string path = pathOf(entry);
  SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb");
  Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
  if (chunk == nullptr) {
    warnSilent(path);
    return nullptr;
  }
  platform::nameChunk(chunk, entry.file);
  return chunk;
}

Mix_Music* loadMusic(const CatalogueEntry& entry) {
  if (!soundDeviceOpen()) return nullptr;
  const std::string path = pathOf(entry);
  Mix_Music* music = Mix_LoadMUS(path.c_str());
  if (music == nullptr) {
    warnSilent(path);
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
    if (entry.kind == Kind::EmbossImage && *entry.image == nullptr) stopFor(pathOf(entry));
  }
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

  openFontSmall(12);
  openFontMedium(20);
  openFontLarge(30);
  if (fontSmall == nullptr || fontMedium == nullptr || fontLarge == nullptr) {
    stopFor(pathOf(fontEntry));
  }

  for (int step = 1; step <= kGroups; ++step) {
    for (const CatalogueEntry& entry : catalogue()) {
      if (entry.group == step) loadEntry(entry);
    }
    if (step == kGroups) {
      buildEmbossMap();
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
