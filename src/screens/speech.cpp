// Spoken money amounts, word by word, and the channel conventions.
#include "screens/speech.h"

#include "platform/platform.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "store/settings.h"

int speechChannel = 0;

namespace {

// The whole part of an amount of at least 1, else 0. Anything past the
// largest amount we can say is simply "more than a million".
long wholePart(double amount) {
  if (!(amount >= 1.0)) return 0;
  if (amount > 2000000.0) return 2000000;
  return static_cast<long>(amount);
}

// The clip of one number word: 1..20 or a round ten from 30 to 90.
Mix_Chunk* numberWord(long n) { return n <= 20 ? numberWords.units[n] : numberWords.tens[n / 10]; }

// One clip for 1..20; above that the tens clip and, unless round, the units.
void addWordsUnder100(std::vector<Mix_Chunk*>& clips, long r) {
  if (r <= 20) {
    clips.push_back(numberWord(r));
    return;
  }
  clips.push_back(numberWord(r - r % 10));
  if (r % 10 != 0) clips.push_back(numberWord(r % 10));
}

void addNumberWords(std::vector<Mix_Chunk*>& clips, long n) {
  if (n < 2) return;  // one is said together with its currency word
  if (n == 1000000) {
    clips.push_back(numberWord(1));
    clips.push_back(numberWords.million);
    return;
  }
  if (n > 1000000) return;
  if (n >= 1000) {
    // Only whole thousands are ever spoken this way (prizes and rounded
    // offers); a "hundred" is followed by "and" only from eleven up.
    const long t = n / 1000, h = t / 100, r = t % 100;
    if (h >= 1) {
      clips.push_back(numberWord(h));
      clips.push_back(numberWords.hundred);
    }
    if (h >= 1 && r >= 11) clips.push_back(numberWords.andWord);
    if (r >= 1) addWordsUnder100(clips, r);
    clips.push_back(numberWords.thousand);
    return;
  }
  const long h = n / 100, r = n % 100;
  if (h >= 1) {
    clips.push_back(numberWord(h));
    clips.push_back(numberWords.hundred);
  }
  if (h >= 1 && r >= 1) clips.push_back(numberWords.andWord);
  if (r >= 1) addWordsUnder100(clips, r);
}

}  // namespace

void waitForChannel(int channel) {
  while (platform::playing(channel) != 0) {
  }
}

std::vector<Mix_Chunk*> amountClips(uint8_t phrase, double amount) {
  const bool uk = settings.country == UK;
  Mix_Chunk* subUnit = uk ? numberWords.pence : numberWords.cent;
  Mix_Chunk* one = uk ? numberWords.pound : numberWords.dollar;
  Mix_Chunk* many = uk ? numberWords.pounds : numberWords.dollars;

  std::vector<Mix_Chunk*> clips;
  long n = wholePart(amount);
  switch (phrase) {
    case OfferQuestion:
      clips.push_back(numberWords.forWord);
      break;
    case WouldHaveOffered:
      clips.push_back(numberWords.offerred);
      break;
    case DealtAt:
      clips.push_back(numberWords.dealtAt);
      // What the player dealt at is said, whatever amount was handed in.
      n = wholePart(gameState.winnings);
      break;
    default:
      break;
  }

  // The coins and the single note or dollar have their own wording, which
  // already names the currency.
  bool complete = false;
  if (amount >= 0.01 && amount <= 1.0) {
    if (amount == 0.01 || amount == 0.10 || amount == 0.50) {
      clips.push_back(numberWord(amount == 0.01 ? 1 : amount == 0.10 ? 10 : 50));
      clips.push_back(subUnit);
      complete = true;
    }
    if (n == 1) {
      clips.push_back(numberWord(1));
      clips.push_back(one);
      complete = true;
    }
  }

  addNumberWords(clips, n);
  if (!complete) clips.push_back(many);
  if (phrase == OfferQuestion) clips.push_back(assets.question);
  return clips;
}

void speakAmount(uint8_t phrase, double amount) {
  if (settings.speech != 1) return;
  // Earlier speech, a ring, a prompt or an answer is heard to its end first.
  waitForChannel(speechChannel);
  for (Mix_Chunk* clip : amountClips(phrase, amount)) {
    waitForChannel(speechChannel);
    speechChannel = platform::playChannel(1, clip, 0);
  }
  waitForChannel(speechChannel);
}
