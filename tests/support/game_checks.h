// Plays a planned game and checks every opening and banker call in its trace
// against the rules, knowing what every box held.
#pragma once

#include <string>
#include <vector>

#include "support/game_trace.h"
#include "support/run_game.h"

struct PlayedGame {
  GamePlan plan;
  Settings settings;
  std::vector<double> boxes;  // [box] = value; index 0 unused
  GameRun run;
  std::vector<Opening> openings;
  std::vector<BankerCall> calls;
  FinalStage stage;
  std::vector<Frame> frames;
  // The box left standing on the board at the end of the rounds.
  int boardBox() const;
};

// Runs the plan with these settings; `boxes` from learnBoxes for the same
// country and playWait.
PlayedGame playGame(const GamePlan& plan, const Settings& settings,
                    const std::vector<double>& boxes);

// The box holding `value`.
int boxHolding(const std::vector<double>& boxes, double value);
// Every box but `keep` and `left`, the boxes in `first` at the front, the
// boxes in `last` at the end, the rest in box order.
std::vector<int> openingOrder(int country, int keep, int left, const std::vector<int>& first,
                              const std::vector<int>& last);

// Checks every opening of the rounds (box, texts, lid, value, remark, crowd,
// spoken value, struck row) and every banker call (offer by the rule, texts,
// hand, speech, ring, heartbeat, music).
void checkRounds(const PlayedGame& game);
// Checks the final opening: box `box`, the presenter's lines, the lid, no
// remark clip, the crowd against the box left over (or the money taken).
void checkFinalOpening(const PlayedGame& game, int box, double otherValue);
// True when a frame after `frameIndex` shows the main menu.
bool mainMenuAfter(const PlayedGame& game, int frameIndex);
// True when a frame after `frameIndex` shows the game summary.
bool summaryAfter(const PlayedGame& game, int frameIndex);
// The crowd reactions ("cheer", "clap", "gasp") of an opening, in order.
std::vector<std::string> crowdOf(const Opening& opening);
