/*
 * Picks one variant's pictures and clips out of the single global asset record. It chooses a table
 * of member pointers, then reads each member of `assets` through it. Each table names, field by
 * field, the Assets member that holds that variant's copy. The fields of MediaSlots, both tables
 * and VariantMedia must stay in the same order, because they are all filled by position.
 */
#include "screens/variant_media.h"

#include "rules/variant.h"
#include "screens/assets.h"
#include "screens/session.h"

namespace {

// Where each variant's media are kept in the asset record.
struct MediaSlots {
  SDL_Surface* Assets::*board;
  SDL_Surface* Assets::*boxSmall;
  SDL_Surface* Assets::*boxLargeClosed;
  SDL_Surface* Assets::*popup;
  SDL_Surface* Assets::*telephone;
  SDL_Surface* Assets::*presenter;
  SDL_Surface* Assets::*menuBox;
  SDL_Surface* Assets::*boxMenuClosed;
  SDL_Surface* Assets::*boxMenuOpen;
  SDL_Surface* Assets::*controlBar;
  SDL_Surface* Assets::*introCases;
  // This points to a member that is an array of eight clips. Reading it through `assets` gives the
  // array, which turns into the pointer kept in VariantMedia, so the clips themselves are not
  // copied.
  Mix_Chunk* (Assets::*prompts)[8];
  Mix_Chunk* Assets::*openBox;
  Mix_Chunk* Assets::*exchangeCase;
  Mix_Chunk* Assets::*phoneRing;
};

const MediaSlots kUsSlots = {
    &Assets::bgUS,         &Assets::boxSmallUS,      &Assets::boxLargeClosedUS,
    &Assets::boxPopupUS,   &Assets::telephoneUS,     &Assets::presenterUS,
    &Assets::menuBoxUS,    &Assets::boxMenuClosedUS, &Assets::boxMenuOpenUS,
    &Assets::controlBarUS, &Assets::introCasesUS,    &Assets::promptUS,
    &Assets::openBoxUS,    &Assets::exchangeCaseUS,  &Assets::phoneRingUS,
};

const MediaSlots kUkSlots = {
    &Assets::bgUK,         &Assets::boxSmallUK,      &Assets::boxLargeClosedUK,
    &Assets::boxPopupUK,   &Assets::telephoneUK,     &Assets::presenterUK,
    &Assets::menuBoxUK,    &Assets::boxMenuClosedUK, &Assets::boxMenuOpenUK,
    &Assets::controlBarUK, &Assets::introCasesUK,    &Assets::promptUK,
    &Assets::openBoxUK,    &Assets::exchangeCaseUK,  &Assets::phoneRingUK,
};

}  // namespace

VariantMedia mediaFor(const Variant& variant) {
  // Every country value other than UK, including one that names no variant, gets the US media.
  const MediaSlots& s = variant.country == UK ? kUkSlots : kUsSlots;
  return {assets.*s.board,      assets.*s.boxSmall,      assets.*s.boxLargeClosed,
          assets.*s.popup,      assets.*s.telephone,     assets.*s.presenter,
          assets.*s.menuBox,    assets.*s.boxMenuClosed, assets.*s.boxMenuOpen,
          assets.*s.controlBar, assets.*s.introCases,    assets.*s.prompts,
          assets.*s.openBox,    assets.*s.exchangeCase,  assets.*s.phoneRing};
}

VariantMedia currentMedia() { return mediaFor(currentVariant()); }
