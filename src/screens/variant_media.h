// The pictures and clips that differ between the variants, looked up through
// one table per variant instead of a branch at every use.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

struct Variant;

struct VariantMedia {
  SDL_Surface* board;  // the board's background
  SDL_Surface* boxSmall;
  SDL_Surface* boxLargeClosed;
  SDL_Surface* popup;
  SDL_Surface* telephone;
  SDL_Surface* presenter;
  SDL_Surface* menuBox;
  SDL_Surface* boxMenuClosed;
  SDL_Surface* boxMenuOpen;
  SDL_Surface* controlBar;
  SDL_Surface* introCases;
  Mix_Chunk* const* prompts;  // [0] final, [1] first ... [7] case to keep
  Mix_Chunk* openBox;
  Mix_Chunk* exchangeCase;
  Mix_Chunk* phoneRing;
};

// The loaded media of `variant`, or of the current one.
VariantMedia mediaFor(const Variant& variant);
VariantMedia currentMedia();
