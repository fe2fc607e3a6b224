// Spoken money amounts, word by word, and the channel conventions.
#include "screens/speech.h"

#include "platform/platform.h"
#include "rules/amount_words.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/session.h"
#include "store/settings.h"

// Until a clip sets it, waits look at channel 0.
int speechChannel = 0;

namespace {

// The clip of one word.
Mix_Chunk* clipOf(int word) {
  // Units cover 1 to 20. Tens cover 30 to 100 in steps of ten, so 100 maps to tens[10].
  if (word >= 1 && word <= 20) return numberWords.units[word];
  if (word >= 30 && word <= 100 && word % 10 == 0) return numberWords.tens[word / 10];
  switch (word) {
    case kWordAnd:
      return numberWords.andWord;
    case kWordCent:
      return numberWords.cent;
    case kWordDollars:
      return numberWords.dollars;
    case kWordDollar:
      return numberWords.dollar;
    case kWordFor:
      return numberWords.forWord;
    case kWordHundred:
      return numberWords.hundred;
    case kWordMillion:
      return numberWords.million;
    case kWordPence:
      return numberWords.pence;
    case kWordPounds:
      return numberWords.pounds;
    case kWordPound:
      return numberWords.pound;
    case kWordThousand:
      return numberWords.thousand;
    case kWordOffered:
      return numberWords.offerred;
    case kWordDealtAt:
      return numberWords.dealtAt;
    case kWordQuestion:
      return assets.question;
    // A word with no clip gives nullptr, which still takes its place in the clip list.
    default:
      return nullptr;
  }
}

}  // namespace

void waitForChannel(int channel) {
  // Spins without sleeping or taking events; nothing is drawn or read meanwhile.
  while (platform::playing(channel) != 0) {
  }
}

std::vector<Mix_Chunk*> amountClips(uint8_t phrase, double amount) {
  std::vector<Mix_Chunk*> clips;
  for (int word : amountWords(currentVariant(), phrase, amount, gameState.winnings)) {
    clips.push_back(clipOf(word));
  }
  return clips;
}

void speakAmount(uint8_t phrase, double amount) {
  if (settings.speech != 1) return;
  // Earlier speech, a ring, a prompt or an answer is heard to its end first.
  waitForChannel(speechChannel);
  // Each word waits for the one before it, so the clips play back to back. The channel that
  // playChannel returns is kept for the next wait.
  for (Mix_Chunk* clip : amountClips(phrase, amount)) {
    waitForChannel(speechChannel);
    speechChannel = platform::playChannel(1, clip, 0);
  }
  // Returns only after the last word has ended.
  waitForChannel(speechChannel);
}
