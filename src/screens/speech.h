// Spoken money amounts, word by word, and the channel conventions.
#pragma once

#include <SDL/SDL_mixer.h>

#include <cstdint>
#include <vector>

#include "rules/amount_words.h"  // the phrases

// The channel of the latest speech-like clip.
extern int speechChannel;

// Busy wait until the channel is idle (-1: until every channel is idle).
void waitForChannel(int channel);
// Speaks `amount` with the phrase's lead-in and ending, on channel 1.
void speakAmount(uint8_t phrase, double amount);
// The clips speakAmount would play (without the speech setting check).
std::vector<Mix_Chunk*> amountClips(uint8_t phrase, double amount);
