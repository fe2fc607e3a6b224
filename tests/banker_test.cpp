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
  // The answer under the hand is lit; before Left or Right, neither.
  EXPECT_EQ(game.calls[0].litAnswers,
            (std::vector<std::string>{"", "Devu", "No Devu", "Devu", "No Devu"}));
  EXPECT_EQ(game.calls[2].litAnswers, std::vector<std::string>{"OK"});
  EXPECT_EQ(countPrefix(game.calls[0].sounds, "play -1 player_"), 1)
      << "X in the middle is ignored";
  EXPECT_TRUE(hasPrefix(game.calls[0].sounds, "play -1 player_M_nodevu.wav 0"));
  EXPECT_EQ(game.calls[1].previousText, "was " + game.calls[0].offerText);
  EXPECT_TRUE(hasPrefix(game.calls[1].sounds, "play -1 player_M_devu.wav 0"));

  EXPECT_TRUE(game.calls[2].wouldHave);
  EXPECT_EQ(game.calls[2].dealtAtText, game.calls[1].offerText);
  EXPECT_EQ(game.calls[2].handPositions, std::vector<std::string>{"152 160"});
  EXPECT_FALSE(hasPrefix(game.calls[2].sounds, "play -1 player_"));
  EXPECT_EQ(game.calls[2].question, "") << "no question after the devu";
  EXPECT_EQ(game.calls[0].question, "Bankora");
  // The offer stands out: large and in gold.
  EXPECT_TRUE(game.frames[game.calls[0].firstOfferFrame].hasPrefix("text 20 "));
  EXPECT_NE(game.frames[game.calls[0].firstOfferFrame].draws.end(),
            std::find_if(game.frames[game.calls[0].firstOfferFrame].draws.begin(),
                         game.frames[game.calls[0].firstOfferFrame].draws.end(),
                         [&](const std::string& d) {
                           return d.rfind("text 20 ", 0) == 0 &&
                                  d.find(" 74 255 214 90 \"" + game.calls[0].offerText + "\"") !=
                                      std::string::npos;
                         }));
}

// After a devu: a moment that shows the money taken, to a cheer, until a
// press; from then on the board carries a marker of the deal, and only then.
TEST(BankerCall, TheDealHasItsMomentAndStaysMarkedOnTheBoard) {
  for (int country : {1, 2}) {
    SCOPED_TRACE(country == 1 ? "US" : "UK");
    Settings s = testSettings();
    s.country = static_cast<uint8_t>(country);
    s.speech = s.sfx = 1;
    const std::vector<double> boxes = learnBoxes(s);
    GamePlan plan;
    plan.country = country;
    plan.opens = openingOrder(country, 13, country == 1 ? 26 : 22, {}, {});
    plan.devuRound = 2;
    const PlayedGame game = playGame(plan, s, boxes);
    EXPECT_EQ(game.run.status, 0) << game.run.stderrText;
    checkRounds(game);
    ASSERT_GE(game.calls.size(), 3u);
    const std::string dealt = game.calls[1].offerText;
    const std::string marker = "Dealt at " + dealt;

    int moment = -1;
    for (size_t i = game.calls[1].lastOfferFrame + 1; i < game.frames.size() && moment < 0; ++i) {
      if (game.frames[i].textAtHeight(70, 30) == "Devu!") moment = static_cast<int>(i);
    }
    ASSERT_GE(moment, 0) << "no moment of the deal";
    const Frame& shown = game.frames[moment];
    EXPECT_EQ(shown.textAtHeight(110), "You dealt at");
    EXPECT_EQ(shown.textAtHeight(124, 20), dealt);
    EXPECT_TRUE(shown.hasPrefix("image controlX.png ")) << "it waits for a press";
    const Timeline timeline(game.run.trace);
    EXPECT_FALSE(game.run.matching("play 2 crowd_cheer1.wav 0").empty());

    const std::string board = country == 1 ? "image bg_US.png" : "image bg_UK.png";
    int boardsBefore = 0, boardsAfter = 0;
    for (size_t i = 0; i < game.frames.size(); ++i) {
      const Frame& f = game.frames[i];
      if (!f.hasPrefix(board)) continue;
      const bool hasMarker = f.textAtHeight(16) == marker;
      if (static_cast<int>(i) <= game.calls[1].lastOfferFrame) {
        ++boardsBefore;
        EXPECT_EQ(f.textAtHeight(16), "") << "frame " << i;
      } else {
        ++boardsAfter;
        EXPECT_TRUE(hasMarker) << "frame " << i << ": " << f.textAtHeight(16);
      }
    }
    EXPECT_GT(boardsBefore, 10);
    EXPECT_GT(boardsAfter, 10);
    // The final reveal keeps it too, with the presenter in the portrait.
    ASSERT_FALSE(game.openings.empty());
    const Frame& reveal = game.frames[game.openings.back().revealedFrame];
    EXPECT_EQ(reveal.textAtHeight(16), marker);
  }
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
