// The words a money amount is spoken with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "in_process.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/speech.h"
#include "store/settings.h"

namespace {

// Stand-in clips with names, so a spoken sequence reads as words.
class SpokenAmounts : public ::testing::Test {
 protected:
  // Saves the three globals the fixture overwrites (numberWords, assets.question, settings) so
  // TearDown can put them back, then points every word slot at a named fake clip.
  void SetUp() override {
    savedWords_ = numberWords;
    savedQuestion_ = assets.question;
    savedSettings_ = settings;
    // next walks fakes_ in order: 20 units, 8 tens, 13 other words and the question use 42 of its
    // 64 clips.
    int next = 0;
    // Every word lasts 100 ms on the simulated mixer (22050 Hz, 16-bit stereo).
    auto name = [&](Mix_Chunk*& slot, const std::string& word) {
      slot = &fakes_[next++];
      // 8820 bytes at 4 bytes a frame (16-bit stereo) is 2205 frames, 100 ms at 22050 Hz.
      slot->alen = 8820;
      names_[slot] = word;
    };
    for (int i = 1; i <= 20; ++i) name(numberWords.units[i], std::to_string(i));
    // Tens slots 3 to 10 are named by their value (30 to 100); the expected phrases take 20 and
    // below from the units slots.
    for (int t = 3; t <= 10; ++t) name(numberWords.tens[t], std::to_string(t * 10));
    name(numberWords.andWord, "and");
    name(numberWords.hundred, "hundred");
    name(numberWords.thousand, "thousand");
    name(numberWords.million, "million");
    name(numberWords.dollar, "dollar");
    name(numberWords.dollars, "dollars");
    name(numberWords.cent, "cent");
    name(numberWords.pound, "pound");
    name(numberWords.pounds, "pounds");
    name(numberWords.pence, "pence");
    name(numberWords.forWord, "for");
    name(numberWords.offerred, "offerred");
    name(numberWords.dealtAt, "dealtat");
    name(assets.question, "question");
  }
  void TearDown() override {
    // The layer is reset before the globals are restored and the trace file is removed, so a test
    // that started the platform leaves nothing behind.
    platform::reset();
    std::remove(tracePath_.c_str());
    numberWords = savedWords_;
    assets.question = savedQuestion_;
    settings = savedSettings_;
  }

  // Sets the variant, then turns each clip of amountClips into its word; a clip the fixture never
  // named shows as "?", so it cannot slip past the comparison.
  std::string spoken(uint8_t country, uint8_t phrase, double amount) {
    settings.country = country;
    std::string words;
    for (Mix_Chunk* clip : amountClips(phrase, amount)) {
      if (!words.empty()) words += ' ';
      words += names_.count(clip) ? names_[clip] : "?";
    }
    return words;
  }

  // The layer headless on the virtual clock, tracing to a file.
  void startPlatform() {
    startScriptedClock("", tracePath_);
    // Registers each fake's word with the platform so the trace's play lines carry the words
    // compared at the end of the channel test.
    for (const auto& [clip, word] : names_) platform::nameChunk(clip, word.c_str());
  }
  // "TIME play ..." lines of the trace, the layer closed first.
  std::vector<std::string> plays() {
    platform::reset();
    std::ifstream file(tracePath_);
    std::vector<std::string> out;
    for (std::string line; std::getline(file, line);) {
      if (line.find(" play ") != std::string::npos) out.push_back(line);
    }
    return out;
  }

  std::string tracePath_ =
      std::string(::testing::TempDir()) + "/speech-trace" + std::to_string(::getpid());
  Mix_Chunk fakes_[64] = {};
  std::map<const Mix_Chunk*, std::string> names_;
  NumberWords savedWords_;
  Mix_Chunk* savedQuestion_ = nullptr;
  Settings savedSettings_{};
};

TEST_F(SpokenAmounts, WordsOfEveryKindOfAmount) {
  struct Case {
    double amount;
    const char* us;
    const char* uk;
  };
  // The us and uk phrases differ only in the currency words; cents are dropped once there is a
  // whole part (456.78 expects "4 hundred and 50 6 dollars"), and 0, 0.45, 1.5 and 5000000 expect
  // the currency word alone.
  const Case cases[] = {
      {0.01, "1 cent", "1 pence"},
      {0.10, "10 cent", "10 pence"},
      {0.50, "50 cent", "50 pence"},
      {1, "1 dollar", "1 pound"},
      {5, "5 dollars", "5 pounds"},
      {25, "20 5 dollars", "20 5 pounds"},
      {100, "1 hundred dollars", "1 hundred pounds"},
      {101, "1 hundred and 1 dollars", "1 hundred and 1 pounds"},
      {110, "1 hundred and 10 dollars", "1 hundred and 10 pounds"},
      {456.78, "4 hundred and 50 6 dollars", "4 hundred and 50 6 pounds"},
      {750, "7 hundred and 50 dollars", "7 hundred and 50 pounds"},
      {999, "9 hundred and 90 9 dollars", "9 hundred and 90 9 pounds"},
      {999.99, "9 hundred and 90 9 dollars", "9 hundred and 90 9 pounds"},
      {1000, "1 thousand dollars", "1 thousand pounds"},
      {13000, "13 thousand dollars", "13 thousand pounds"},
      {21000, "20 1 thousand dollars", "20 1 thousand pounds"},
      {105000, "1 hundred 5 thousand dollars", "1 hundred 5 thousand pounds"},
      {110000, "1 hundred 10 thousand dollars", "1 hundred 10 thousand pounds"},
      {111000, "1 hundred and 11 thousand dollars", "1 hundred and 11 thousand pounds"},
      {250000, "2 hundred and 50 thousand dollars", "2 hundred and 50 thousand pounds"},
      {1000000, "1 million dollars", "1 million pounds"},
      {0, "dollars", "pounds"},
      {0.45, "dollars", "pounds"},
      {1.5, "dollars", "pounds"},
      {5000000, "dollars", "pounds"},
  };
  for (const Case& c : cases) {
    // Labels any failing expectation with the amount being spoken.
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(spoken(US, AmountOnly, c.amount), c.us);
    EXPECT_EQ(spoken(UK, AmountOnly, c.amount), c.uk);
  }
}

TEST_F(SpokenAmounts, WholePhrases) {
  EXPECT_EQ(spoken(US, OfferQuestion, 14000), "for 14 thousand dollars question");
  // WouldHaveOffered ends without the question clip that OfferQuestion adds.
  EXPECT_EQ(spoken(UK, WouldHaveOffered, 63000), "offerred 60 3 thousand pounds");
  EXPECT_EQ(spoken(US, OfferQuestion, 0.4545), "for dollars question");

  // What the player dealt at is said, not the amount handed in.
  gameState.winnings = 9000;
  // DealtAt speaks gameState.winnings whatever amount is passed: 12345.6 and 2.618 still come out
  // as 9000 and 250000.
  EXPECT_EQ(spoken(US, DealtAt, 9000), "dealtat 9 thousand dollars");
  EXPECT_EQ(spoken(US, DealtAt, 12345.6), "dealtat 9 thousand dollars");
  gameState.winnings = 250000;
  EXPECT_EQ(spoken(UK, DealtAt, 2.618), "dealtat 2 hundred and 50 thousand pounds");
}

TEST_F(SpokenAmounts, WordsFollowEarlierSpeechOneByOneOnChannelOne) {
  startPlatform();
  settings.country = US;
  // A prompt of 300 ms is still playing on a first-free channel.
  Mix_Chunk prompt{0, nullptr, 26460, 128};
  platform::nameChunk(&prompt, "prompt.wav");
  speechChannel = platform::playChannel(-1, &prompt, 0);
  const Uint32 start = platform::ticks();

  settings.speech = 0;
  speakAmount(OfferQuestion, 14000);
  // With speech off, speakAmount must not wait for the prompt, so the virtual clock has not moved.
  EXPECT_EQ(platform::ticks(), start) << "silent speech waits for nothing";

  settings.speech = 1;
  speakAmount(OfferQuestion, 14000);
  const std::vector<std::string> lines = plays();
  const std::vector<std::string> words = {"for", "14", "thousand", "dollars", "question"};
  // One play line for the prompt, then one for each of the five words.
  ASSERT_EQ(lines.size(), words.size() + 1);
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& line = lines[i + 1];
    // Each word starts when the one before it has ended: the prompt first.
    EXPECT_EQ(std::stoul(line), start + 300 + 100 * i) << line;
    // Every word is played on channel 1, not on a first-free channel as the prompt was.
    EXPECT_EQ(line.substr(line.find(" play ")), " play 1 " + words[i] + " 0 -> 1");
  }
  // After speaking, speechChannel names channel 1, where the words went.
  EXPECT_EQ(speechChannel, 1);
}

}  // namespace
