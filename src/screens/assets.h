// Every image, sound, piece of music and font the game uses, loaded once at
// start-up behind the loader bar (app/loading.h) and kept until shutdown.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

constexpr int kModelCount = 27;

struct Assets {
  // ---- images (bankora/gfx/) ----
  SDL_Surface* bg = nullptr;  // "bg.png", converted to the screen's format
  SDL_Surface* hand = nullptr;
  SDL_Surface* logoLarge = nullptr;
  SDL_Surface* introCasesUS = nullptr;
  SDL_Surface* introCasesUK = nullptr;
  SDL_Surface* menuBoxUS = nullptr;
  SDL_Surface* menuBoxUK = nullptr;
  SDL_Surface* bgUS = nullptr;
  SDL_Surface* boxSmallUS = nullptr;
  SDL_Surface* boxLargeClosedUS = nullptr;
  SDL_Surface* boxLargeOpenUS = nullptr;
  SDL_Surface* boxMenuClosedUS = nullptr;
  SDL_Surface* boxMenuOpenUS = nullptr;
  SDL_Surface* boxPopupUS = nullptr;
  SDL_Surface* barLitUS = nullptr;    // "bar_l_US.png"
  SDL_Surface* barUnlitUS = nullptr;  // "bar_u_US.png"
  SDL_Surface* telephoneUS = nullptr;
  SDL_Surface* bgUK = nullptr;
  SDL_Surface* boxPopupUK = nullptr;
  SDL_Surface* boxSmallUK = nullptr;
  SDL_Surface* boxLargeOpenBlueUK = nullptr;  // "boxlargeopenb_UK.png"
  SDL_Surface* boxLargeOpenRedUK = nullptr;   // "boxlargeopenr_UK.png"
  SDL_Surface* boxLargeClosedUK = nullptr;
  SDL_Surface* boxMenuClosedUK = nullptr;
  SDL_Surface* boxMenuOpenUK = nullptr;
  SDL_Surface* barLeftUK = nullptr;   // "bar_l_UK.png"
  SDL_Surface* barRightUK = nullptr;  // "bar_r_UK.png"
  SDL_Surface* telephoneUK = nullptr;
  SDL_Surface* modelPortraits[kModelCount] = {};  // alphabetical by file name
  SDL_Surface* presenterUS = nullptr;             // "presenter_quill.png"
  SDL_Surface* presenterUK = nullptr;             // "presenter_tobin.png"
  SDL_Surface* controlB = nullptr;
  SDL_Surface* controlStart = nullptr;
  SDL_Surface* controlX = nullptr;
  // The keyboard's key caps shown instead of the buttons above when the
  // player uses the keyboard.
  SDL_Surface* keyEnter = nullptr;
  SDL_Surface* keyUpDown = nullptr;
  SDL_Surface* keyLeftRight = nullptr;
  SDL_Surface* controlLeftRight = nullptr;
  SDL_Surface* controlUpDown = nullptr;
  SDL_Surface* controlBarUS = nullptr;
  SDL_Surface* controlBarUK = nullptr;

  // ---- music (bankora/sfx/) ----
  Mix_Music* background = nullptr;  // "background1.ogg"

  // ---- sounds (bankora/sfx/) ----
  // Box-picking prompts by prompt number: [0] final, [1] first ... [6] sixth,
  // [7] case to keep. The UK has no fifth or sixth (those stay null).
  Mix_Chunk* promptUS[8] = {};
  Mix_Chunk* promptUK[8] = {};
  Mix_Chunk* openBoxUS = nullptr;
  Mix_Chunk* openBoxUK = nullptr;
  Mix_Chunk* exchangeCaseUS = nullptr;
  Mix_Chunk* exchangeCaseUK = nullptr;
  Mix_Chunk* question = nullptr;  // "bankora.wav", the show's question
  Mix_Chunk* phoneRingUS = nullptr;
  Mix_Chunk* phoneRingUK = nullptr;
  Mix_Chunk* heartbeat = nullptr;
  Mix_Chunk* breakTime = nullptr;
  Mix_Chunk* crowdCheer[4] = {};
  Mix_Chunk* crowdClap[2] = {};
  Mix_Chunk* crowdGasp[2] = {};
  // The models' remarks in remark-table order: 1a 1b 1c 1d 3a 3b 4a 4b 5a 5b
  // 7a 7b 8 6a 6b 2a 2b ([0] is remark number 1).
  Mix_Chunk* remarks[17] = {};
  // The contestant's answers, five pairs (Devu, No Devu): male, female,
  // then Alien, Rover ("D") and Robot ("R") whose one clip fills both.
  Mix_Chunk* playerVoices[10] = {};
};

// The number words of spoken amounts.
struct NumberWords {
  Mix_Chunk* units[21] = {};  // [1..20] "number_1.wav" .. "number_20.wav"
  Mix_Chunk* tens[11] = {};   // [3..10] "number_30.wav" .. "number_100.wav"
  Mix_Chunk* andWord = nullptr;
  Mix_Chunk* cent = nullptr;
  Mix_Chunk* dollars = nullptr;
  Mix_Chunk* dollar = nullptr;
  Mix_Chunk* forWord = nullptr;
  Mix_Chunk* hundred = nullptr;
  Mix_Chunk* million = nullptr;
  Mix_Chunk* pence = nullptr;
  Mix_Chunk* pounds = nullptr;
  Mix_Chunk* pound = nullptr;
  Mix_Chunk* thousand = nullptr;
  Mix_Chunk* offerred = nullptr;
  Mix_Chunk* dealtAt = nullptr;
};

extern Assets assets;
extern NumberWords numberWords;
