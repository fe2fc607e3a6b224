// The banker's call on screen: the hand under the answers, the voices that
// answer, and the call with effects, music and speech off.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/game_checks.h"

namespace {

bool hasPrefix(const std::vector<std::string>& events, const std::string& prefix) {
  return std::any_of(events.begin(), events.end(), [&](const std::string& e) {
    return e.compare(0, prefix.size(), prefix) == 0;
  });
}

int countPrefix(const std::vector<std::string>& events, const std::string& prefix) {
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const std::string& e) {
    return e.compare(0, prefix.size(), prefix) == 0;
  }));
}

// The first rounds of a US game picking the boxes in order from 1 (skipping
// the kept 13), ending after `openings` openings.
GamePlan firstRounds(int openings) {
  GamePlan plan;
  plan.country = 1;
  plan.opens = openingOrder(1, 13, 26, {}, {});
  plan.stopAfterOpenings = openings;
  plan.tail = "wait 100\npress Y\n";
  return plan;
}

TEST(BankerCall, HandMovesUnderTheAnswersAndXNeedsAChoice) {
  Settings s = testSettings();
  s.country = 1;
  s.speech = s.sfx = 1;
  s.gender = 1;
  const std::vector<double> boxes = learnBoxes(s);
  GamePlan plan = firstRounds(15);
  plan.devuRound = 2;
  // Round 1: X before any move, then Left, Right, Left, Right, and X refuses;
  // a Left and X in the same batch after the answer are too late to deal.
  plan.bankerSteps[1] =
      "press X\nwait 100\npress Left\nwait 100\npress Right\nwait 100\npress Left\n"
      "wait 100\npress Right\nwait 100\npress X\npress Left\npress X\n";
  // Round 3, after the devu: the hand stays under "OK".
  plan.bankerSteps[3] = "press Left\nwait 100\npress Right\nwait 100\npress X\n";

  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  checkRounds(game);
  ASSERT_EQ(game.calls.size(), 3u);

  EXPECT_EQ(game.calls[0].handPositions,
            (std::vector<std::string>{"143 160", "122 160", "172 160", "122 160", "172 160"}));
  EXPECT_EQ(countPrefix(game.calls[0].sounds, "play -1 player_"), 1)
      << "X in the middle is ignored";
  EXPECT_TRUE(hasPrefix(game.calls[0].sounds, "play -1 player_M_nodevu.wav 0"));
  EXPECT_EQ(game.calls[1].previousText, "was " + game.calls[0].offerText);
  EXPECT_TRUE(hasPrefix(game.calls[1].sounds, "play -1 player_M_devu.wav 0"));

  EXPECT_TRUE(game.calls[2].wouldHave);
  EXPECT_EQ(game.calls[2].dealtAtText, game.calls[1].offerText);
  EXPECT_EQ(game.calls[2].handPositions, std::vector<std::string>{"152 160"});
  EXPECT_FALSE(hasPrefix(game.calls[2].sounds, "play -1 player_"));
  EXPECT_TRUE(game.frames[game.calls[2].firstOfferFrame].has("text 12 150 150 255 255 255 \"OK\""));
  EXPECT_FALSE(game.frames[game.calls[2].firstOfferFrame].hasPrefix("text 12 116 150"));
  EXPECT_TRUE(
      game.frames[game.calls[0].firstOfferFrame].has("text 12 116 150 255 255 255 \"Bankora\""));
}

TEST(BankerCall, TheAnswerIsSpokenInTheChosenVoice) {
  const struct {
    uint8_t gender;
    const char* devu;
    const char* noDevu;
  } voices[] = {
      {1, "player_M_devu.wav", "player_M_nodevu.wav"},
      {2, "player_F_devu.wav", "player_F_nodevu.wav"},
      {3, "player_R_nodevu.wav", "player_R_nodevu.wav"},
      {4, "player_A_nodevu.wav", "player_A_nodevu.wav"},
      {5, "player_D_nodevu.wav", "player_D_nodevu.wav"},
  };
  for (const auto& voice : voices) {
    SCOPED_TRACE("gender " + std::to_string(voice.gender));
    Settings s = testSettings();
    s.country = 1;
    s.speech = 1;
    s.sfx = 0;
    s.gender = voice.gender;
    GamePlan plan = firstRounds(11);
    plan.devuRound = 2;
    const GameRun run = runPlan(plan, s);
    const std::vector<BankerCall> calls = bankerCallsIn(Timeline(run.trace));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(hasPrefix(calls[0].sounds, std::string("play -1 ") + voice.noDevu + " 0"));
    EXPECT_TRUE(hasPrefix(calls[1].sounds, std::string("play -1 ") + voice.devu + " 0"));
    EXPECT_EQ(countPrefix(run.events(), "play -1 player_"), 2);
  }
}

// Without effects there is no ring, heartbeat or crowd; without music no fade;
// without speech nothing is said. The call and the answer work the same.
TEST(BankerCall, EffectsMusicAndSpeechOff) {
  Settings s = testSettings();
  s.country = 1;
  s.speech = s.sfx = s.music = 0;
  const std::vector<double> boxes = learnBoxes(s);
  GamePlan plan = firstRounds(7);
  plan.devuRound = 1;
  const PlayedGame game = playGame(plan, s, boxes);
  EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
  checkRounds(game);
  ASSERT_EQ(game.calls.size(), 1u);
  ASSERT_EQ(game.openings.size(), 7u);
  EXPECT_FALSE(game.openings[6].topLines[1].empty()) << "the remark is still shown";
  EXPECT_LT(game.openings[0].frameTimes[1] - game.openings[0].frameTimes[0], 2100);
  EXPECT_FALSE(game.calls[0].wouldHave);
  const Timeline timeline(game.run.trace);
  const std::vector<std::string> inGame =
      timeline.soundsBetween(game.openings[0].firstFrame - 1, 1 << 30);
  EXPECT_FALSE(hasPrefix(inGame, "play ")) << "nothing is heard in the game";
  EXPECT_FALSE(hasPrefix(inGame, "music "));
}

}  // namespace
