/*
 * Builds a PlayedGame by running a GamePlan, splitting its trace once into openings, banker calls,
 * the final stage and frames, and then checks those scenes against expectations computed from the
 * plan, the settings and the known value of each box. playGame must come first; checkRounds,
 * checkFinalOpening, mainMenuAfter, summaryAfter and crowdOf only read the PlayedGame it returns.
 * Box values are indexed from 1, and plan.opens gives the box opened at each opening index, so
 * every check can work out what should have been drawn or played at that point. Helpers in the
 * anonymous namespace build expected draw strings and find where the devu falls.
 */
#include "support/game_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// When text is shorter than prefix, compare uses the shorter part and reports a mismatch; an empty
// prefix matches any text.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The size test keeps text.size() - suffix.size() from wrapping as an unsigned value. An empty
// suffix matches every text, so hasEvent with its default suffix tests the prefix alone.
bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Only country 2 gives "UK"; every other value gives "US".
const char* variant(int country) { return country == 2 ? "UK" : "US"; }

// The bar of a value row: lit or unlit in the US game; the UK row has one
// look and disappears once revealed.
std::string barDraw(int country, int row, bool lit) {
  // UK rows 1 to 11 sit in the left column and rows 12 and up in the right, 17 pixels apart, so
  // rows 1 and 12 both land at y 8. `lit` is ignored here.
  if (country == 2) {
    if (row <= 11) return "image bar_l_UK.png 0 " + std::to_string(8 + 17 * (row - 1));
    return "image bar_r_UK.png 246 " + std::to_string(8 + 17 * (row - 12));
  }
  // US rows 1 to 13 go left at x 11 and rows 14 and up go right at x 247, 14 pixels apart. For
  // example, row 14 lit gives "image bar_l_US.png 247 13".
  const std::string image = lit ? "bar_l_US.png" : "bar_u_US.png";
  if (row <= 13) return "image " + image + " 11 " + std::to_string(13 + 14 * (row - 1));
  return "image " + image + " 247 " + std::to_string(13 + 14 * (row - 14));
}

bool hasEvent(const std::vector<std::string>& events, const std::string& prefix,
              const std::string& suffix = "") {
  // True when any one event both starts with prefix and ends with suffix.
  return std::any_of(events.begin(), events.end(), [&](const std::string& e) {
    return startsWith(e, prefix) && endsWith(e, suffix);
  });
}

// `a` is taken by value, so the caller's vector is left unchanged and b is appended to the copy.
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sums the sizes of rounds 1 to devuRound, giving the opening index from which openings come after
// the deal. For US with devuRound 2 that is 6 + 5 = 11, so openings 11 and later count as dealt.
// devuRound must not exceed the number of rounds.
int openingsBeforeDevu(const GamePlan& plan) {
  // With no devu, this value is larger than any opening index, so no opening counts as dealt.
  if (plan.devuRound <= 0) return 1 << 20;
  const std::vector<int> sizes = roundSizes(plan.country);
  int count = 0;
  for (int r = 0; r < plan.devuRound; ++r) count += sizes[r];
  return count;
}

}  // namespace

// Returns the lowest-numbered box that is neither kept nor opened in the plan, or 0 if every box
// is accounted for.
int PlayedGame::boardBox() const {
  for (int box = 1; box <= boxCountOf(plan.country); ++box) {
    if (box != plan.keep &&
        std::find(plan.opens.begin(), plan.opens.end(), box) == plan.opens.end())
      return box;
  }
  return 0;
}

PlayedGame playGame(const GamePlan& plan, const Settings& settings,
                    const std::vector<double>& boxes) {
  PlayedGame game;
  game.plan = plan;
  game.settings = settings;
  game.boxes = boxes;
  // Every scene below comes from the same Timeline, so their frame indices all refer to
  // game.frames.
  game.run = runPlan(plan, settings);
  const Timeline timeline(game.run.trace);
  game.openings = openingsIn(timeline);
  game.calls = bankerCallsIn(timeline);
  game.stage = finalStageIn(timeline);
  game.frames = timeline.frames;
  return game;
}

int boxHolding(const std::vector<double>& boxes, double value) {
  // The scan starts at 1 because index 0 is unused. The comparison is exact, so value must be the
  // very double stored in boxes. Returns the first match, or 0 if none.
  for (size_t box = 1; box < boxes.size(); ++box) {
    if (boxes[box] == value) return static_cast<int>(box);
  }
  return 0;
}

std::vector<int> openingOrder(int country, int keep, int left, const std::vector<int>& first,
                              const std::vector<int>& last) {
  // Example: country 2, keep 5, left 7, first {3}, last {1} gives {3, 2, 4, 6, 8, 9, ..., 22, 1}.
  // Entries of first and last are copied as given, even keep or left.
  std::vector<int> order = first;
  auto listed = [&](int box) {
    return std::find(first.begin(), first.end(), box) != first.end() ||
           std::find(last.begin(), last.end(), box) != last.end();
  };
  for (int box = 1; box <= boxCountOf(country); ++box) {
    if (box != keep && box != left && !listed(box)) order.push_back(box);
  }
  order.insert(order.end(), last.begin(), last.end());
  return order;
}

void checkRounds(const PlayedGame& game) {
  const GamePlan& plan = game.plan;
  const int country = plan.country;
  const bool speech = game.settings.speech == 1;
  const bool sfx = game.settings.sfx == 1;
  const bool music = game.settings.music == 1;
  // A non-negative stopAfterOpenings limits the checks to that many openings; otherwise every
  // planned opening is checked.
  const int played =
      plan.stopAfterOpenings >= 0 ? plan.stopAfterOpenings : static_cast<int>(plan.opens.size());
  // ASSERT rather than EXPECT, so that openings[i] below stays in range.
  ASSERT_GE(static_cast<int>(game.openings.size()), played);
  const int devuAfter = openingsBeforeDevu(plan);

  for (int i = 0; i < played; ++i) {
    SCOPED_TRACE("opening " + std::to_string(i + 1));
    const Opening& o = game.openings[i];
    const int box = plan.opens[i];
    const double value = game.boxes[box];
    // True once this opening comes after the deal; in the US example with devuRound 2, from i = 11
    // on.
    const bool dealt = i >= devuAfter;
    EXPECT_FALSE(o.finalStage);
    EXPECT_EQ(o.box, box);
    EXPECT_EQ(o.valueText, expectedBoxText(country, value));
    EXPECT_EQ(o.valueX, expectedBoxTextX(country, value));
    EXPECT_EQ(o.valueY, expectedBoxTextY(country));
    // UK open-box image depends on the value: one image up to 750, another above it.
    if (country == 2) {
      EXPECT_EQ(o.openImage, value <= 750 ? "boxlargeopenb_UK.png" : "boxlargeopenr_UK.png");
    } else {
      EXPECT_EQ(o.openImage, "boxlargeopen_US.png");
    }
    EXPECT_EQ(o.lidAlphas, expectedLidAlphas(country));
    // Ten fade frames, matching the ten lid alphas; the ASSERT also guards frameTimes[1].
    ASSERT_EQ(o.frameTimes.size(), 10u);
    EXPECT_GE(o.frameTimes[1] - o.frameTimes[0], 2000) << "the two-second hold";

    // The presenter's call, then the model's remark on every later frame.
    EXPECT_TRUE(endsWith(o.topLines[0],
                         country == 2 ? ", please open your box." : ", please open your case."))
        << o.topLines[0];
    // From the second frame on, the model's remark stays the same; frame 0 holds the presenter's
    // call.
    for (size_t f = 2; f < o.topLines.size(); ++f) EXPECT_EQ(o.topLines[f], o.topLines[1]);
    bool allowed = false;
    // The remark must be the text of some row from 1 to highestRemarkRow. That limit depends on
    // country and deal, e.g. UK after the deal allows rows 1 to 12.
    for (int row = 1; row <= highestRemarkRow(country, dealt); ++row) {
      allowed = allowed || remarkText(row) == o.topLines[1];
    }
    EXPECT_TRUE(allowed) << "remark \"" << o.topLines[1] << "\" (dealt " << dealt << ")";

    std::vector<std::string> crowd;
    for (const std::string& clip : o.channel2) {
      if (!crowdKind(clip).empty()) crowd.push_back(crowdKind(clip));
    }
    if (speech) {
      // Ensures channel2[0] (the opening clip) and channel2[1] (the remark clip) exist before they
      // are indexed.
      ASSERT_GE(o.channel2.size(), 2u);
      EXPECT_EQ(o.channel2[0], std::string("openbox1_") + variant(country) + ".wav");
      const int row = remarkRowOfClip(o.channel2[1]);
      EXPECT_GE(row, 1) << o.channel2[1];
      EXPECT_LE(row, highestRemarkRow(country, dealt)) << o.channel2[1];
      EXPECT_EQ(remarkText(row), o.topLines[1]) << "the clip says what the model is shown saying";
      EXPECT_EQ(o.channel1, amountWords(country, value));
    } else {
      // With speech off, every channel-2 clip must be a crowd clip.
      EXPECT_EQ(o.channel2.size(), crowd.size()) << "no opening or remark clip";
      EXPECT_TRUE(o.channel1.empty());
    }

    // standing holds the values still unopened after this opening: every box except the kept one
    // and those in opens[0..i].
    std::vector<double> standing;
    for (int other = 1; other <= boxCountOf(country); ++other) {
      if (other == plan.keep) continue;
      if (std::find(plan.opens.begin(), plan.opens.begin() + i + 1, other) !=
          plan.opens.begin() + i + 1)
        continue;
      standing.push_back(game.boxes[other]);
    }
    if (sfx) {
      // expectedCrowd gives a single kind, so exactly one crowd clip is allowed for the opening.
      EXPECT_EQ(crowd, std::vector<std::string>{expectedCrowd(value, standing, dealt)})
          << "value " << value;
    } else {
      EXPECT_TRUE(crowd.empty());
    }

    // The value row keeps its look while the value is spoken.
    const int row = prizeRowOf(country, value);
    // waitingFrame must come after revealedFrame, or the lit and unlit bar checks would read the
    // wrong frames.
    ASSERT_GT(o.waitingFrame, o.revealedFrame);
    const Frame& revealed = game.frames[o.revealedFrame];
    const Frame& waiting = game.frames[o.waitingFrame];
    // The revealed frame draws the lit bar and the waiting frame does not. Because barDraw ignores
    // lit for the UK, the UK bar must be gone entirely, while the US shows its unlit bar.
    EXPECT_TRUE(revealed.has(barDraw(country, row, true))) << "row " << row;
    EXPECT_FALSE(waiting.has(barDraw(country, row, true))) << "row " << row;
    if (country == 1) EXPECT_TRUE(waiting.has(barDraw(country, row, false))) << "row " << row;
    EXPECT_FALSE(revealed.hasPrefix("image boxlargeclosed_"));
    EXPECT_FALSE(revealed.hasPrefix("image controlX.png"));
  }

  // Banker calls: the offer by the rule over the values not yet revealed.
  const std::vector<int> sizes = roundSizes(country);
  // If play stopped early, only the calls found are checked; otherwise one call per round.
  const int rounds = plan.stopAfterOpenings >= 0 ? static_cast<int>(game.calls.size())
                                                 : static_cast<int>(sizes.size());
  ASSERT_GE(static_cast<int>(game.calls.size()), rounds);
  // offers[round] holds each round's expected offer (index 0 unused), so later rounds can check
  // "was ..." and the dealt-at amount.
  std::vector<double> offers(sizes.size() + 1, 0.0);
  const std::string ring = std::string("play -1 phonering_") + variant(country) + ".wav 0";
  for (int round = 1; round <= rounds; ++round) {
    SCOPED_TRACE("banker call " + std::to_string(round));
    const BankerCall& call = game.calls[round - 1];
    std::vector<double> inPlay;
    // A prize is still in play unless some opening's waiting frame came before this call and
    // showed its box text; matching is by text, not by box.
    for (int row = 1; row <= boxCountOf(country); ++row) {
      const double value = prizeValue(country, row);
      bool revealed = false;
      for (const Opening& o : game.openings) {
        revealed = revealed || (o.waitingFrame < call.callFrame &&
                                o.valueText == expectedBoxText(country, value));
      }
      if (!revealed) inPlay.push_back(value);
    }
    const double offer = expectedOffer(country, round, inPlay);
    offers[round] = offer;
    // The call of devuRound itself is the one answered with the deal, so it is still checked as an
    // undealt call.
    const bool dealt = plan.devuRound > 0 && round > plan.devuRound;
    EXPECT_EQ(call.offerText, moneyText(country, offer)) << "values in play " << inPlay.size();
    EXPECT_EQ(call.wouldHave, dealt);
    if (dealt) {
      // The money taken is the offer of the devu round; it is spoken with floor, so any fraction
      // is dropped.
      const double winnings = offers[plan.devuRound];
      EXPECT_EQ(call.dealtAtText, moneyText(country, winnings));
      for (const std::string& hand : call.handPositions) EXPECT_EQ(hand, "152 160");
      if (speech) {
        EXPECT_EQ(call.spoken, joined(joined({"number_offerred.wav"}, amountWords(country, offer)),
                                      joined({"number_dealtat.wav"},
                                             amountWords(country, std::floor(winnings)))));
      }
    } else {
      // From round 2 on, the previous offer shows as "was " plus its money text; round 1 shows
      // nothing.
      EXPECT_EQ(call.previousText,
                round >= 2 ? "was " + moneyText(country, offers[round - 1]) : "");
      ASSERT_FALSE(call.handPositions.empty());
      EXPECT_EQ(call.handPositions[0], "143 160");
      if (speech) {
        EXPECT_EQ(call.spoken,
                  joined(joined({"number_for.wav"}, amountWords(country, offer)), {"bankora.wav"}));
      }
    }
    if (!speech) EXPECT_TRUE(call.spoken.empty());
    // The answer under the hand is lit, none before Left or Right has chosen.
    ASSERT_EQ(call.litAnswers.size(), call.handPositions.size());
    for (size_t f = 0; f < call.handPositions.size(); ++f) {
      const std::string& hand = call.handPositions[f];
      // After the deal every frame lights "OK"; before it, the lit answer follows the hand
      // position, and no answer is lit at the starting position.
      const std::string lit = dealt               ? "OK"
                              : hand == "122 160" ? "Devu"
                              : hand == "172 160" ? "No Devu"
                                                  : "";
      EXPECT_EQ(call.litAnswers[f], lit) << "hand at " << hand;
    }
    if (!dealt) {
      EXPECT_EQ(call.question, "Bankora");
      EXPECT_EQ(call.boardLines, "Choose with Left or Right, then press X to answer.");
    }
    EXPECT_EQ(hasEvent(call.sounds, ring), sfx);
    EXPECT_EQ(hasEvent(call.sounds, "play 1 heartbeat.wav -1"), sfx);
    EXPECT_TRUE(hasEvent(call.sounds, "halt 1"));
    // Music fades out over 3000 and back in over 2000 during each call, but only when music is on.
    EXPECT_EQ(hasEvent(call.sounds, "music fadeout ", " 3000"), music);
    EXPECT_EQ(hasEvent(call.sounds, "music fadein ", " 2000"), music);
    // The player's answer is heard unless it is "OK" after the devu (calls
    // answered some other way are checked by their tests).
    if (plan.bankerSteps.count(round) == 0) {
      EXPECT_EQ(hasEvent(call.sounds, "play -1 player_"), speech && !dealt);
    }
  }
}

void checkFinalOpening(const PlayedGame& game, int box, double compared) {
  ASSERT_FALSE(game.openings.empty());
  // The final opening is the last opening found in the trace.
  const Opening& o = game.openings.back();
  const int country = game.plan.country;
  const double own = game.boxes[box];
  EXPECT_TRUE(o.finalStage);
  EXPECT_EQ(o.box, box);
  for (const std::string& line : o.topLines) {
    EXPECT_EQ(line, country == 2 ? "Contestant, please open your box."
                                 : "Contestant, please open your case.");
  }
  // The first fade frame must not draw the model; here the presenter asks.
  EXPECT_FALSE(game.frames[o.firstFrame].hasPrefix("image model_")) << "the presenter asks";
  // Frames 1 and 2 look the same here (no remark), so the trace shows one.
  std::vector<int> alphas = expectedLidAlphas(country);
  // Drops the first of the two 255 alphas, leaving nine.
  alphas.erase(alphas.begin());
  EXPECT_EQ(o.lidAlphas, alphas);
  EXPECT_EQ(o.valueText, expectedBoxText(country, own));
  // The reveal's moment: the presenter in the portrait, the value large
  // under its headline, the lid fading to the heartbeat.
  ASSERT_LT(o.revealedFrame, static_cast<int>(game.frames.size()));
  const Frame& revealed = game.frames[o.revealedFrame];
  // The headline is drawn in white with the text at 136 right before the quote.
  EXPECT_TRUE(std::any_of(revealed.draws.begin(), revealed.draws.end(), [&](const std::string& d) {
    return d.find(" 136 255 255 255 \"" +
                  std::string(country == 2 ? "Your box held" : "Your case held")) !=
           std::string::npos;
  }));
  EXPECT_EQ(revealed.textAtHeight(150, 20), expectedBoxText(country, own));
  EXPECT_TRUE(revealed.hasPrefix("image presenter_"));
  if (game.settings.sfx == 1) {
    EXPECT_NE(std::find(o.channel1.begin(), o.channel1.end(), "heartbeat.wav"), o.channel1.end());
  }
  std::vector<std::string> crowd;
  for (const std::string& clip : o.channel2) {
    EXPECT_EQ(remarkRowOfClip(clip), 0) << "no remark in the final stage: " << clip;
    if (!crowdKind(clip).empty()) crowd.push_back(crowdKind(clip));
  }
  // Without a devu a box at least as good as the one left is cheered and one
  // at most as good is gasped at; after a devu the money taken is compared.
  // A tie starts the cheer and replaces it by the gasp.
  std::vector<std::string> expected;
  // Example without a devu: compared 10 and own 1000 gives cheer only; compared 500 and own 500
  // gives cheer then gasp. After a devu the comparison is reversed, with compared being the money
  // taken.
  const bool dealt = game.plan.devuRound > 0;
  if (game.settings.sfx == 1) {
    if (dealt ? compared >= own : compared <= own) expected.push_back("cheer");
    if (dealt ? compared <= own : compared >= own) expected.push_back("gasp");
  }
  EXPECT_EQ(crowd, expected);
  if (game.settings.speech == 1) {
    std::vector<std::string> spoken = o.channel1;
    // The heartbeat shares channel 1 with speech, so it is removed before the spoken words are
    // compared.
    spoken.erase(std::remove(spoken.begin(), spoken.end(), "heartbeat.wav"), spoken.end());
    EXPECT_EQ(spoken, amountWords(country, own));
  }
}

// Searches only frames strictly after frameIndex; frameIndex -1 searches them all. Matches size-20
// text at (110, 39).
bool mainMenuAfter(const PlayedGame& game, int frameIndex) {
  for (size_t i = static_cast<size_t>(frameIndex) + 1; i < game.frames.size(); ++i) {
    if (game.frames[i].textAt(110, 39, 20) == "Main Menu") return true;
  }
  return false;
}

// Same search as mainMenuAfter, for size-20 text at (86, 39).
bool summaryAfter(const PlayedGame& game, int frameIndex) {
  for (size_t i = static_cast<size_t>(frameIndex) + 1; i < game.frames.size(); ++i) {
    if (game.frames[i].textAt(86, 39, 20) == "Game Summary") return true;
  }
  return false;
}

std::vector<std::string> crowdOf(const Opening& opening) {
  // Uses the same filter as checkRounds: channel-2 clips that crowdKind recognises, in order.
  std::vector<std::string> kinds;
  for (const std::string& clip : opening.channel2) {
    if (!crowdKind(clip).empty()) kinds.push_back(crowdKind(clip));
  }
  return kinds;
}
