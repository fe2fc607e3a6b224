// Stand-in until this module lands.
#include "audio/speech.h"

int speechChannel = 0;
void waitForChannel(int) {}
void speakAmount(uint8_t, double) {}
std::vector<Mix_Chunk*> amountClips(uint8_t, double) { return {}; }
