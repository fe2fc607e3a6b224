// The end-of-game summary and the high-score name entry.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

void runGameSummary();

// Name entry reads held buttons and keys rather than presses, so holding a
// direction keeps turning the letter wheel. Buttons and keys share one table
// of held flags indexed by button number or key code.
constexpr int kHeldStateSize = SDLK_LAST;  // 323 key codes
// Records a key or button going down (1) or up (0). Codes outside the table
// are ignored; any other event changes nothing.
void recordHeldState(uint8_t (&held)[kHeldStateSize], const SDL_Event& event);
