/*
 * Defines the shared globals; every pointer starts null and every flag starts at zero.
 */
#include "app/globals.h"

SDL_Surface* screen = nullptr;
uint8_t quitRequested = 0;
uint8_t gameInProgress = 0;
TTF_Font* fontSmall = nullptr;
TTF_Font* fontMedium = nullptr;
TTF_Font* fontLarge = nullptr;
