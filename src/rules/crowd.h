// What the studio crowd makes of the value just uncovered.
#pragma once

#include <cstdint>

#include "rules/game_state.h"

// Silent only when an amount is not a number, which no game produces.
enum class CrowdReaction { Silent, Clap, Cheer, Gasp, CheerThenGasp };

// The crowd's reaction to the opening of box `k` among boxes 1..count of
// `game` (the box already off the board).
CrowdReaction crowdReaction(const GameState& game, int count, uint8_t k);
