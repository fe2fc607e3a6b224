// Scripted whole games and a reader for their traces: builds the script of a
// game whose picks are planned in advance (knowing what every box holds from
// a first run that opens the value list), and cuts the trace of a run into
// the scenes a player sees: openings, banker calls and the final stage.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/run_game.h"

// ---- the plan of a game and its script ----

struct GamePlan {
  int country = 1;         // 1 US, 2 UK
  int playWait = 100;      // ms between leaving the notice page and "Play": moves the seed
  int keep = 13;           // the box kept at the start
  std::vector<int> opens;  // the boxes picked for opening, in order
  // The round whose offer is taken (Left, X); 0: never. Every other call is
  // answered Right, X: No Devu, or "OK" after the devu.
  int devuRound = 0;
  // Presses for a banker call instead of the above, by round.
  std::map<int, std::string> bankerSteps;
  // Pressed on each opening's waiting frame (missing: the button A).
  std::map<int, std::string> openingSteps;  // by index into `opens`
  // Pressed at the final stage after the announcement's press. The default
  // refuses a switch offer if one comes and then ends the reveal; without an
  // offer its first press already ends the reveal and the last is harmless.
  std::string announcementSteps = "press X\n";
  std::string finalSteps = "wait 100\npress Right\npress X\nwait 100\npress A\n";
  // Stop the script after this many openings (-1: play to the end).
  int stopAfterOpenings = -1;
  std::string tail;  // appended after the last step
};

// Steps of the rounds: 6 5 4 3 2 1 1 1 1 (US) or 5 3 3 3 3 3 (UK).
std::vector<int> roundSizes(int country);
int boxCountOf(int country);
// The start of every game script: notice page, "Play", the value list.
std::string scriptPrefix(int country, int playWait);
std::string scriptFor(const GamePlan& plan);
// Right presses that take the cursor from box 13 to `box`, then X.
std::string pickSteps(int country, int box);
// The amount at each prize-table row (1-based) of the variant.
double prizeValue(int country, int row);
int prizeRowOf(int country, double value);

// What every box holds in the game a plan with these settings and playWait
// will play, read from the value list opened at the keep pick: [box] = value
// (index 0 unused). Runs the program once.
std::vector<double> learnBoxes(const Settings& settings, int playWait = 100);
// Runs the plan's script with these settings.
GameRun runPlan(const GamePlan& plan, const Settings& settings);

// ---- reading a trace ----

struct TraceLine {
  int time = 0;
  std::string event;  // without the clock
};

struct Frame {
  int time = 0;
  std::vector<std::string> draws;
  bool has(const std::string& draw) const;
  bool hasPrefix(const std::string& prefix) const;
  // The text of a white or black 12-point text drawn at (x, y), or "".
  std::string textAt(int x, int y, int size = 12) const;
  // The text of the first `size`-point text drawn at height y, wherever it
  // starts (for centred texts), or "".
  std::string textAtHeight(int y, int size = 12) const;
  // The answer drawn lit (gold) on the answer line of a question, or "".
  std::string litAnswer() const;
  // The board's two text lines as one, joined by a space when both are set.
  std::string boardLines() const;
  // Where an image was drawn ("x y"), or "" when it was not.
  std::string imageAt(const std::string& name) const;
  // The per-surface alpha an image was drawn with, -1 without one.
  int alphaOf(const std::string& name) const;
};

// A trace cut into frames and sounds, in order.
struct Timeline {
  std::vector<Frame> frames;
  std::vector<TraceLine> sounds;  // play, halt, music, volume lines
  // Frame index each sound follows (-1 before the first frame).
  std::vector<int> soundAfterFrame;
  explicit Timeline(const std::vector<std::string>& trace);
  // Sound events between frames [from, to), i.e. after frame from-1's flip.
  std::vector<std::string> soundsBetween(int fromFrame, int toFrame) const;
};

struct Opening {
  int box = 0;
  int firstFrame = 0;     // index of frame 1 of the fade
  int revealedFrame = 0;  // the frame without the lid
  int waitingFrame = 0;   // the first frame with the continue hint
  std::vector<int> lidAlphas;
  std::vector<int> frameTimes;
  std::vector<std::string> topLines;  // text at (100, 205) of each fade frame
  std::string valueText;
  int valueX = 0, valueY = 0;
  std::string openImage;  // the opened box image drawn under the lid
  bool finalStage = false;
  std::vector<std::string> channel2;  // clip names played on channel 2 during the scene
  std::vector<std::string> channel1;  // clip names played on channel 1 during the scene
};

struct BankerCall {
  int callFrame = 0;
  int firstOfferFrame = 0;
  int lastOfferFrame = 0;
  std::string offerText;     // the offer in large, or the offer that would have been
  std::string previousText;  // under "Your previous offer", or ""
  std::string question;      // above the answers ("Bankora")
  std::string boardLines;    // what the board's text lines say on the first offer frame
  bool wouldHave = false;
  std::string dealtAtText;
  std::vector<std::string> handPositions;  // "x y" of the hand on each offer frame
  std::vector<std::string> litAnswers;     // the lit answer on each offer frame, or ""
  std::vector<std::string> sounds;  // every sound event from the call frame to the next scene
  std::vector<std::string>
      spoken;  // channel-1 clips after the first offer frame, up to the heartbeat
};

struct FinalStage {
  bool present = false;
  std::string firstLine, secondLine;
  bool switchOffered = false;
  std::string switchLastWord;  // "case." or "box."
  std::vector<std::string> handPositions;
  std::vector<std::string> litAnswers;  // the lit answer on each switch frame, or ""
};

std::vector<Opening> openingsIn(const Timeline& timeline);
std::vector<BankerCall> bankerCallsIn(const Timeline& timeline);
FinalStage finalStageIn(const Timeline& timeline);
// Prompts shown by the box-picking screen (the board's lines, joined, starting
// "Choose").
std::vector<std::string> promptsIn(const Timeline& timeline);

// "$1,000" -> 1000, "1p" -> 0.01, "£250,000" -> 250000.
double parseMoney(const std::string& text);
// "$13,000", "£63,000", "$0.45", "50p", as the game writes amounts.
std::string moneyText(int country, double amount);
// The clip names that speak `amount` (without lead-in or question), as the
// show says amounts: "number_13.wav number_thousand.wav number_dollars.wav".
std::vector<std::string> amountWords(int country, double amount);

// ---- what the rules say ----

// The offer the banker stores for the values in play.
double expectedOffer(int country, int round, const std::vector<double>& inPlay);
// The text inside an opened box and its top-left corner.
std::string expectedBoxText(int country, double value);
int expectedBoxTextX(int country, double value);
int expectedBoxTextY(int country);
// The lid's alpha on the ten frames of an opening.
std::vector<int> expectedLidAlphas(int country);
// The remark of a model's clip ("sfx_model3a.wav" -> row 5, "Here we go!");
// row 0 for any other clip.
int remarkRowOfClip(const std::string& clip);
std::string remarkText(int row);
// The highest remark row a model may say (rows 1..this).
int highestRemarkRow(int country, bool dealt);
// "cheer", "clap" or "gasp" for a value opened during the rounds, given the
// values of the boxes still standing on the board.
std::string expectedCrowd(double opened, const std::vector<double>& standing, bool dealt);
// "cheer", "clap", "gasp" from a crowd clip name, "" for other clips.
std::string crowdKind(const std::string& clip);
