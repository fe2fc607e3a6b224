// Picking boxes and the rounds of a game, through scripted games: the hand
// cursor, which presses pick a box, the prompts of every round, the value
// list, and quitting part-way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/session.h"
#include "in_process.h"
#include "platform/platform.h"
#include "rules/game_state.h"
#include "screens/schedule.h"
#include "support/game_trace.h"
#include "support/run_game.h"

namespace {

// Starts from testSettings() and overrides only country, speech and music; speech and music
// default to on, and the country is narrowed to a byte (the tests use 1 for the US board and 2 for
// the UK board).
Settings settingsFor(int country, uint8_t speech = 1, uint8_t music = 1) {
  Settings settings = testSettings();
  settings.country = static_cast<uint8_t>(country);
  settings.speech = speech;
  settings.music = music;
  return settings;
}

// Every other field of the RunSetup keeps its default; one test adds extraArgs to the result
// afterwards.
RunSetup setupFor(int country, uint8_t speech = 1, uint8_t music = 1) {
  RunSetup setup;
  setup.settings = settingsFor(country, speech, music);
  return setup;
}

// Where the hand points at box k: a grid of five columns, 30 pixels apart,
// with the US fifth row of five and box 26 alone below the middle, or the
// UK pair 21 and 22 centred.
std::string handAt(int country, int k) {
  const int rowY[] = {50, 77, 103, 130, 158};
  // Column is (k-1)%5 and row is (k-1)/5, capped at the fifth row; for example, box 13 gives x =
  // 95 + 30*2 = 155 and y = rowY[2] = 103, so "155 103", which is where the cursor starts in the
  // tests.
  int x = 95 + 30 * ((k - 1) % 5), y = rowY[std::min((k - 1) / 5, 4)];
  // Without this override, box 26 would land on the capped fifth row at x 95, on top of box 21.
  if (country == 1 && k == 26) x = 155, y = 185;
  // UK box 21 keeps the fifth-row y of 158 and only its x moves; box 22 would otherwise get x 125.
  if (country == 2 && k == 21) x = 140;
  if (country == 2 && k == 22) x = 171;
  return std::to_string(x) + " " + std::to_string(y);
}

// The hand's positions on the keep pick, one entry per change.
std::vector<std::string> handTrail(const Timeline& timeline) {
  std::vector<std::string> trail;
  for (const Frame& frame : timeline.frames) {
    const std::string hand = frame.imageAt("hand.png");
    // rfind with position 0 is a prefix test, so only frames that show the hand and a "Choose..."
    // line at (100, 205) count.
    if (hand.empty() || frame.textAt(100, 205).rfind("Choose", 0) != 0) continue;
    // Consecutive equal positions collapse into one entry, but going back to an earlier spot after
    // a different one is recorded again.
    if (trail.empty() || trail.back() != hand) trail.push_back(hand);
  }
  return trail;
}

TEST(Pick, CursorStopsAtTheTopAndBottomAndWrapsSideways) {
  struct Move {
    const char* button;
    int box;  // where the cursor lands
  };
  struct Case {
    int country;
    std::vector<Move> moves;
  };
  const Case cases[] = {
      {1, {{"Up", 8},     {"Up", 3},    {"Up", 1},    {"Up", 1},    {"Left", 26},
           {"Right", 1},  {"Left", 26}, {"Up", 21},   {"Down", 26}, {"Up", 21},
           {"Right", 22}, {"Down", 26}, {"Up", 21},   {"Left", 20}, {"Down", 25},
           {"Down", 26},  {"Down", 26}, {"Right", 1}, {"Down", 6},  {"Right", 7}}},
      {2, {{"Down", 18}, {"Down", 22}, {"Up", 17},    {"Down", 22}, {"Left", 21},
           {"Up", 16},   {"Down", 21}, {"Right", 22}, {"Right", 1}, {"Left", 22},
           {"Left", 21}, {"Left", 20}, {"Down", 22},  {"Up", 17},   {"Left", 16},
           {"Up", 11},   {"Up", 6},    {"Up", 1},     {"Up", 1},    {"Left", 22}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.country == 1 ? "US" : "UK");
    // The number of boxes on the board, which the wrap-around loop below needs.
    const int n = c.country == 1 ? 26 : 22;
    std::string script = scriptPrefix(c.country, 100);
    // The trail starts where the hand first appears, on box 13.
    std::vector<std::string> expected = {handAt(c.country, 13)};
    auto move = [&](const char* button, int box) {
      script += std::string("press ") + button + "\nwait 50\n";
      // A press that leaves the hand where it was adds nothing, matching how handTrail drops
      // repeats; Up on box 1, for example, adds no entry.
      if (expected.back() != handAt(c.country, box)) expected.push_back(handAt(c.country, box));
    };
    for (const Move& m : c.moves) move(m.button, m.box);
    // Then once round the whole board, so that every box's hand position shows.
    int box = c.moves.back().box;
    // box % n + 1 wraps n back to 1; starting on US box 7, the n presses visit 8 through 26, then
    // 1 through 7, ending where they began.
    for (int i = 0; i < n; ++i) move("Right", box = box % n + 1);

    const GameRun run = runGame(script, setupFor(c.country));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(handTrail(Timeline(run.trace)), expected);
  }
}

TEST(Pick, OnlyABoxStillOnTheBoardCanBePickedAndTheFirstChoiceHolds) {
  const std::string script = scriptPrefix(1, 100) +
                             "press X\nwait 100\n"  // keep 13
                             // The player's own box: nothing happens.
                             "press X\nwait 100\n"
                             // X, then Right in the same frame: box 14 is opened.
                             "press Right\nwait 100\npress X\npress Right\nwait 100\npress A\n"
                             "wait 100\n"
                             // Box 14 is open now: nothing happens; 15 is opened.
                             "press Right\npress X\nwait 100\npress Right\npress X\nwait 100\n"
                             "press A\nwait 100\n";
  const GameRun run = runGame(script, setupFor(1));
  ASSERT_EQ(run.status, 0) << run.stderrText;
  std::vector<int> opened;
  // Collects the opened box numbers in the order they were opened.
  for (const Opening& o : openingsIn(Timeline(run.trace))) opened.push_back(o.box);
  // Only 14 and 15 may appear: the presses on the player's box and on an already opened box must
  // open nothing, and a second press in the same pick must not change the choice.
  EXPECT_EQ(opened, (std::vector<int>{14, 15}));
}

// The prompts of a whole game and the clip spoken with each.
TEST(Pick, EveryRoundPromptsWithItsClip) {
  struct Prompt {
    const char* text;
    const char* clip;
  };
  const std::vector<Prompt> us = {
      {"Choose your case to keep.", "choosecase_US.wav"},
      {"Choose your first case of six.", "choosefirst_US.wav"},
      {"Choose your second case of six.", "choosesecond_US.wav"},
      {"Choose your third case of six.", "choosethird_US.wav"},
      {"Choose your fourth case of six.", "choosefourth_US.wav"},
      {"Choose your fifth case of six.", "choosefifth_US.wav"},
      {"Choose your final case.", "choosefinal_US.wav"},
      {"Choose your first case of five.", "choosefirst_US.wav"},
      {"Choose your second case of five.", "choosesecond_US.wav"},
      {"Choose your third case of five.", "choosethird_US.wav"},
      {"Choose your fourth case of five.", "choosefourth_US.wav"},
      {"Choose your final case.", "choosefinal_US.wav"},
      {"Choose your first case of four.", "choosefirst_US.wav"},
      {"Choose your second case of four.", "choosesecond_US.wav"},
      {"Choose your third case of four.", "choosethird_US.wav"},
      {"Choose your final case.", "choosefinal_US.wav"},
      {"Choose your first case of three.", "choosefirst_US.wav"},
      {"Choose your second case of three.", "choosesecond_US.wav"},
      {"Choose your final case.", "choosefinal_US.wav"},
      {"Choose your first case of two.", "choosefirst_US.wav"},
      {"Choose your final case.", "choosefinal_US.wav"},
      // The single-case rounds are announced with the first-pick clip.
      {"Choose one case.", "choosefirst_US.wav"},
      {"Choose the final case.", "choosefirst_US.wav"},
      {"Choose the final case.", "choosefirst_US.wav"},
      {"Choose the final case.", "choosefirst_US.wav"},
  };
  // Not const, because the UK rounds 2 to 6 are appended below.
  std::vector<Prompt> uk = {
      {"Choose your box to keep.", "choosecase_UK.wav"},
      {"Choose your first box.", "choosefirst_UK.wav"},
      {"Choose your second box.", "choosesecond_UK.wav"},
      {"Choose your third box.", "choosethird_UK.wav"},
      {"Choose your fourth box.", "choosefourth_UK.wav"},
      {"Choose your final box.", "choosefinal_UK.wav"},
  };
  // Each later UK round has three picks, so the list holds 6 + 5*3 = 21 prompts, one per box other
  // than the kept one (22 - 1).
  for (int round = 2; round <= 6; ++round) {
    uk.push_back({"Choose your first box.", "choosefirst_UK.wav"});
    uk.push_back({"Choose your second box.", "choosesecond_UK.wav"});
    uk.push_back({"Choose your final box.", "choosefinal_UK.wav"});
  }

  for (int country : {1, 2}) {
    SCOPED_TRACE(country == 1 ? "US" : "UK");
    const std::vector<Prompt>& prompts = country == 1 ? us : uk;
    GamePlan plan;
    plan.country = country;
    // Opens every box except the plan's kept one, in ascending order, so the game plays through
    // every round; the US list likewise has 25 prompts for 26 boxes.
    for (int k = 1; k <= boxCountOf(country); ++k) {
      if (k != plan.keep) plan.opens.push_back(k);
    }
    const GameRun run = runPlan(plan, settingsFor(country));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Timeline timeline(run.trace);

    // Each prompt, and the clip started right after its first frame.
    std::vector<std::string> shown, spoken;
    std::string previous;
    for (size_t i = 0; i < timeline.frames.size(); ++i) {
      const std::string line = timeline.frames[i].boardLines();
      // A prompt is taken only on the frame where the board line first changes to it; "Choose
      // with..." lines are skipped, and because previous is updated on every frame, a prompt that
      // comes back after a different line is counted again.
      if (line.rfind("Choose", 0) == 0 && line.rfind("Choose with", 0) != 0 && line != previous) {
        shown.push_back(line);
        // Only the sounds started between this frame and the next one count as that prompt's clip.
        for (const std::string& sound : timeline.soundsBetween(i, i + 1)) {
          if (sound.rfind("play -1 choose", 0) == 0) spoken.push_back(sound.substr(8));
        }
      }
      previous = line;
    }
    // The sizes are asserted before the loop indexes shown and spoken by position.
    ASSERT_EQ(shown.size(), prompts.size());
    ASSERT_EQ(spoken.size(), prompts.size());
    for (size_t i = 0; i < prompts.size(); ++i) {
      EXPECT_EQ(shown[i], prompts[i].text) << "pick " << i;
      EXPECT_EQ(spoken[i].substr(0, spoken[i].find(' ')), prompts[i].clip) << "pick " << i;
    }
    // The whole schedule ran: every round ended with the banker's call.
    EXPECT_EQ(bankerCallsIn(timeline).size(), country == 1 ? 9u : 6u);
    // Every box but the kept one was opened, 25 on the US board and 21 on the UK board.
    EXPECT_EQ(openingsIn(timeline).size(), static_cast<size_t>(boxCountOf(country) - 1));
  }
}

TEST(Pick, PromptsAreSilentWithoutSpeechAndMusicStartsOnlyWithMusicOn) {
  const std::string script = scriptPrefix(1, 100) + "press X\nwait 100\n";
  // Speech and music are both off.
  const GameRun quiet = runGame(script, setupFor(1, 0, 0));
  ASSERT_EQ(quiet.status, 0) << quiet.stderrText;
  EXPECT_TRUE(quiet.matching("play -1 choose").empty());
  // Only the loader's jingle (a sound effect) may have played.
  for (const std::string& play : quiet.matching("music play"))
    EXPECT_EQ(play.rfind("music play splash.ogg ", 0), 0u) << play;
  // With music off, the board's music is never rewound.
  EXPECT_TRUE(quiet.matching("music rewind").empty());

  const GameRun loud = runGame(script, setupFor(1, 1, 1));
  ASSERT_EQ(loud.status, 0) << loud.stderrText;
  // Two clips are expected: the keep prompt and the first-pick prompt that follows the X press.
  EXPECT_EQ(loud.matching("play -1 choose").size(), 2u);
  const std::vector<std::string> events = loud.events();
  // Finds the first music rewind; the very next event must be the start of the music.
  const auto rewind = std::find_if(events.begin(), events.end(), [](const std::string& e) {
    return e.rfind("music rewind", 0) == 0;
  });
  ASSERT_NE(rewind, events.end());
  // Guards the dereference of rewind + 1 below.
  ASSERT_NE(rewind + 1, events.end());
  EXPECT_EQ((rewind + 1)->rfind("music play ", 0), 0u);
  // The last word of the play event is its loop count, and -1 means it repeats.
  EXPECT_EQ(rewind[1].substr(rewind[1].rfind(' ')), " -1") << "the music loops";
}

TEST(Pick, KeyAShowsWhatEveryBoxHoldsOnlyWithShowValues) {
  {
    // Without the debugging aid the key does nothing there.
    const std::string script = scriptPrefix(1, 100) + "press key:a\nwait 300\n";
    const GameRun run = runGame(script, setupFor(1));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    // The marker is the traced "Picked:" text drawn by the value list.
    EXPECT_TRUE(run.matching("text 12 5 150 255 255 255 \"Picked:\"").empty());
  }
  for (int country : {1, 2}) {
    SCOPED_TRACE(country == 1 ? "US" : "UK");
    // Right moves the hand from 13 to 14, key:a opens the list, and A closes it again.
    const std::string script = scriptPrefix(country, 100) +
                               "press Right\nwait 100\npress key:a\nwait 100\npress A\nwait 100\n";
    RunSetup setup = setupFor(country);
    setup.extraArgs = {"--show-values"};
    const GameRun run = runGame(script, setup);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Timeline timeline(run.trace);
    const auto list = std::find_if(
        timeline.frames.begin(), timeline.frames.end(),
        [](const Frame& f) { return f.has("fill 0 0 0") && f.textAt(5, 150) == "Picked:"; });
    ASSERT_NE(list, timeline.frames.end());

    std::vector<int> prizes;
    for (int i = 1; i <= 26; ++i) {
      // Two columns of 13 rows: boxes 1 to 13 at x 5 and boxes 14 to 26 at x 180, ten pixels
      // apart. For example, box 14 is at (180, 5) and box 26 is at (180, 125). The prize index is
      // 20 pixels to the right and the money 40 pixels to the right.
      const int x = i <= 13 ? 5 : 180, y = 5 + 10 * ((i - 1) % 13);
      EXPECT_EQ(list->textAt(x, y), std::to_string(i));
      const int prize = std::stoi(list->textAt(x + 20, y));
      const std::string value = list->textAt(x + 40, y);
      // On the 22-box UK board, rows 23 to 26 show prize 0 and a zero amount.
      if (i > boxCountOf(country)) {
        // Records the UK board does not use are listed all the same.
        EXPECT_EQ(prize, 0);
        EXPECT_EQ(value, moneyText(country, 0));
        continue;
      }
      ASSERT_GE(prize, 1);
      ASSERT_LE(prize, boxCountOf(country));
      const double amount = prizeValue(country, prize);
      EXPECT_EQ(value, moneyText(country, amount)) << "box " << i;
      prizes.push_back(prize);
    }
    std::sort(prizes.begin(), prizes.end());
    // After sorting, unique returning end means no prize index repeats; with values confined to
    // 1..n, the board holds each prize exactly once.
    EXPECT_EQ(std::unique(prizes.begin(), prizes.end()), prizes.end()) << "each value once";
    // Nothing has been picked or dealt yet, so all three totals read zero.
    EXPECT_EQ(list->textAt(5, 150), "Picked:");
    EXPECT_EQ(list->textAt(70, 150), "0");
    EXPECT_EQ(list->textAt(5, 160), "Dealt:");
    EXPECT_EQ(list->textAt(70, 160), "0");
    EXPECT_EQ(list->textAt(5, 170), "Winnings:");
    EXPECT_EQ(list->textAt(70, 170), moneyText(country, 0));

    // Back on the board with the hand where it was.
    ASSERT_NE(list + 1, timeline.frames.end());
    // The frame right after the list shows the hand still on box 14.
    EXPECT_EQ(list[1].imageAt("hand.png"), handAt(country, 14));
  }
}

TEST(Pick, GamesStartedAtTheSameTickHideTheSameValues) {
  const Settings settings = settingsFor(1);
  // The same start tick must deal the same hidden values, and a different tick must deal different
  // ones.
  const std::vector<double> first = learnBoxes(settings, 100);
  EXPECT_EQ(learnBoxes(settings, 100), first);
  EXPECT_NE(learnBoxes(settings, 150), first) << "a later start deals another game";
}

// Quitting during a pick ends the game before anything else happens.
TEST(Pick, QuittingDuringAPickEndsTheGameThere) {
  struct Case {
    const char* name;
    std::string steps;
  };
  const Case cases[] = {
      // Escape and Clear open the pause menu; its Quit ends the game.
      {"escape and Quit on the keep pick",
       "press Left\nwait 100\npress key:escape\nwait 200\npress Up\nwait 100\npress X\nwait "
       "1000\n"},
      {"clear and Quit on the keep pick",
       "press Left\nwait 100\npress key:clear\nwait 200\npress Up\nwait 100\npress X\nwait 1000\n"},
      {"quit from the pause menu on the keep pick",
       "press Left\nwait 100\npress Start\nwait 200\npress Up\nwait 100\npress X\nwait 1000\n"},
      {"escape and Quit on the first pick",
       "press X\nwait 100\npress Left\nwait 100\npress key:escape\n"
       "wait 200\npress Up\nwait 100\npress X\nwait 1000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GameRun run = runGame(scriptPrefix(1, 100) + c.steps, setupFor(1));
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const Timeline timeline(run.trace);
    // Nothing in these checks may have started: no opening, no banker call, no opening sound and
    // no phone ring.
    EXPECT_TRUE(openingsIn(timeline).empty());
    EXPECT_TRUE(bankerCallsIn(timeline).empty());
    EXPECT_TRUE(run.matching("play 2 openbox").empty());
    EXPECT_TRUE(run.matching("play -1 phonering").empty());
    const std::vector<std::string> prompts = promptsIn(timeline);
    ASSERT_FALSE(prompts.empty());
    // At most the keep prompt and, for the first-pick case, the first-pick prompt.
    EXPECT_LE(prompts.size(), 2u);
    // Straight back to the main menu, and no pick after it.
    const auto lastPick =
        std::find_if(timeline.frames.rbegin(), timeline.frames.rend(),
                     [](const Frame& f) { return f.hasPrefix("image hand.png "); });
    ASSERT_NE(lastPick, timeline.frames.rend());
    // base() of a reverse iterator points one past the found frame, so this range covers only the
    // frames after the last pick.
    EXPECT_TRUE(std::any_of(lastPick.base(), timeline.frames.end(),
                            [](const Frame& f) { return f.textAt(110, 39, 20) == "Main Menu"; }));
    // After the value list the pick went on until a box was accepted.
    const auto list = std::find_if(timeline.frames.begin(), timeline.frames.end(),
                                   [](const Frame& f) { return f.textAt(5, 150) == "Picked:"; });
    // base() - 1 is the last pick frame itself; if a value list was shown, it must come earlier
    // than that frame.
    if (list != timeline.frames.end()) EXPECT_GT(lastPick.base() - 1, list);
  }
}

// The same, looked at from inside: the game's state after quitting.
struct ScriptEnded {};
// Installed as the script-end handler so that running out of script unwinds the game loop as an
// exception.
void throwAtScriptEnd() { throw ScriptEnded{}; }

class InsideAGame : public ::testing::Test {
 protected:
  // Saves the global settings and sets a silent US game; TearDown puts them back and clears the
  // quit and in-progress flags for the next test.
  void SetUp() override {
    savedSettings_ = settings;
    settings.country = 1;
    settings.speech = 0;
    settings.music = 0;
  }
  void TearDown() override {
    platform::reset();
    settings = savedSettings_;
    quitRequested = 0;
    gameInProgress = 0;
  }
  // Runs a US game in process, driven by the scripted input.
  void play(const std::string& script) {
    startScriptedClock(script);
    platform::setScriptEndHandler(throwAtScriptEnd);
    runUsGame();
  }
  Settings savedSettings_{};
};

TEST_F(InsideAGame, QuittingTheKeepPickStillKeepsTheBoxAndEndsTheGame) {
  for (const char* quit : {"press key:escape\nwait 200\npress Up\nwait 100\npress X\nwait 1000\n",
                           "press Start\nwait 200\npress Up\nwait 100\npress X\nwait 1000\n"}) {
    SCOPED_TRACE(quit);
    for (int r = 1; r <= 9; ++r) gameState.offers[r] = 1234.5;
    // The long wait at the end keeps the script going past the game's end.
    ASSERT_NO_THROW(play(std::string("press Left\nwait 50\n") + quit + "wait 100000\n"));
    EXPECT_EQ(quitRequested, 1);
    EXPECT_EQ(gameInProgress, 0);
    EXPECT_EQ(gameState.playerBox, 12);
    for (int k = 1; k <= 26; ++k) {
      // Only the kept box 12 has left the board.
      EXPECT_EQ(gameState.boxes[k].onBoard, k == 12 ? 0 : 1) << "box " << k;
      EXPECT_EQ(gameState.prizes[k].inPlay, 1) << "nothing opened, row " << k;
    }
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(gameState.offers[r], 1234.5) << "no banker call";
    EXPECT_EQ(gameState.dealt, 0);
    EXPECT_EQ(gameState.finalStage, 0);
    // Cleared between the two quit variants, because TearDown runs only once, after the loop.
    platform::reset();
  }
}

}  // namespace
