// The asset catalogue: every file the game loads, in load order, with its
// kind, its loader-bar group and, for images, the size its layout needs.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <vector>

struct CatalogueEntry {
  enum class Kind { Image, Sound, Music, Font, EmbossImage, SplashImage, SplashMusic };
  const char* file;  // under bankora/gfx/ (images) or bankora/sfx/ (sounds, music)
  Kind kind;
  int group;   // loader-bar step 1..10; 0 for the splash and the fonts
  int width;   // images: the size the layouts need; 0 = any
  int height;
  SDL_Surface** image;  // where the handle goes (images)
  Mix_Chunk** chunk;    // (sounds)
  Mix_Music** music;    // (music)
};

// Every entry, in the order `loadAssets` loads them.
const std::vector<CatalogueEntry>& catalogue();
