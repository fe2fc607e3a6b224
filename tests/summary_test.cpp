// The game summary and the name entry at the end of whole scripted games:
// the texts, the entry rule, every way of entering a name, and the score
// files written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "store/scores.h"
#include "support/game_checks.h"
#include "support/game_trace.h"

namespace {

const char* const kPoundUtf8 = "\xC2\xA3";

std::string sign(int country) { return country == 2 ? kPoundUtf8 : "$"; }

// Money as the summary writes it: two decimals below one unit, else whole
// units with commas.
std::string white12(int x, int y, const std::string& text) {
  return "text 12 " + std::to_string(x) + " " + std::to_string(y) + " 255 255 255 \"" + text + "\"";
}

const std::string kSummaryTitle = "text 20 86 39 255 255 255 \"Game Summary\"";
const std::string kMainMenuTitle = "text 20 110 39 255 255 255 \"Main Menu\"";

Settings quietSettings(int country) {
  Settings s = testSettings();
  s.country = static_cast<uint8_t>(country);
  return s;
}

// What every box holds in the game of `country`, learnt once per country.
const std::vector<double>& boxesOf(int country) {
  static std::map<int, std::vector<double>> learnt;
  auto found = learnt.find(country);
  if (found == learnt.end()) {
    found = learnt.emplace(country, learnBoxes(quietSettings(country))).first;
  }
  return found->second;
}

// A whole game of `country` that keeps the box holding `kept`, opens every
// other box but one in box order, deals in `devuRound` (0: never) and ends
// with `tail` on the summary screen.
struct SummaryGame {
  int country = 1;
  double kept = 0;
  int devuRound = 0;
  std::string tail;
  std::optional<std::vector<uint8_t>> scoresUS, scoresUK;

  GamePlan plan() const {
    const std::vector<double>& boxes = boxesOf(country);
    GamePlan p;
    p.country = country;
    p.keep = boxHolding(boxes, kept);
    const int left = p.keep == 1 ? 2 : 1;
    p.opens = openingOrder(country, p.keep, left, {}, {});
    p.devuRound = devuRound;
    p.tail = "wait 100\n" + tail;
    return p;
  }

  GameRun run() const {
    RunSetup setup;
    setup.settings = quietSettings(country);
    setup.scoresUSBytes = scoresUS;
    setup.scoresUKBytes = scoresUK;
    return runGame(scriptFor(plan()), setup);
  }
};

std::vector<uint8_t> fileOf(const ScoreTable& table) {
  std::vector<uint8_t> bytes(kScoreFileSize);
  scoreTableToBytes(table, bytes.data());
  return bytes;
}

ScoreTable tableOf(const std::vector<uint8_t>& bytes) {
  return scoreTableFromBytes(bytes.data(), bytes.size());
}

std::string nameOf(const ScoreEntry& entry) {
  char text[17];
  scoreNameText(entry, text);
  return text;
}

// The texts of the name at (65, 190), in order, repeats dropped.
std::vector<std::string> namesShown(const Timeline& timeline) {
  std::vector<std::string> names;
  for (const Frame& f : timeline.frames) {
    const std::string name = f.textAt(65, 190);
    if (!name.empty() && (names.empty() || names.back() != name)) names.push_back(name);
  }
  return names;
}

// The last frame of the summary screen.
const Frame* lastSummaryFrame(const Timeline& timeline) {
  const Frame* last = nullptr;
  for (const Frame& f : timeline.frames) {
    if (f.has(kSummaryTitle)) last = &f;
  }
  return last;
}

double highestOfferOf(const Timeline& timeline, size_t firstCall = 0) {
  const std::vector<BankerCall> calls = bankerCallsIn(timeline);
  double highest = 0;
  for (size_t i = firstCall; i < calls.size(); ++i) {
    highest = std::max(highest, parseMoney(calls[i].offerText));
  }
  return highest;
}

std::string repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

}  // namespace

TEST(GameSummary, CompleteGameSavesTheEnteredNameInItsOwnTable) {
  // No devu, keeping the million: every offer is a whole thousand.
  SummaryGame game;
  game.kept = 1000000;
  game.tail =
      "press Up\npress X\npress Down\nwait 300\n"
      "press Start\nwait 300\npress X\nwait 100\n";
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Timeline timeline(run.trace);
  const double highest = highestOfferOf(timeline);
  ASSERT_GE(highest, 1000);

  // Two lines without a devu, then the entry texts and the name.
  const Frame* summary = lastSummaryFrame(timeline);
  ASSERT_NE(summary, nullptr);
  // The headline says what the game won, large and in gold.
  EXPECT_EQ(summary->textAtHeight(68, 20), "You won $1,000,000");
  EXPECT_TRUE(summary->hasPrefix("text 20 ") &&
              std::any_of(summary->draws.begin(), summary->draws.end(), [](const std::string& d) {
                return d.find(" 68 255 214 90 \"You won ") != std::string::npos;
              }));
  EXPECT_TRUE(summary->has(white12(55, 96, "Your case was worth $1,000,000")));
  EXPECT_TRUE(summary->has(white12(55, 108, "Your highest offer was " + moneyText(1, highest))));
  EXPECT_EQ(summary->textAt(55, 120), "");
  for (const auto& [y, text] :
       std::vector<std::pair<int, std::string>>{{138, "You have a new high score. Please"},
                                                {149, "enter your name by pressing UP and"},
                                                {160, "DOWN. X to choose and B to delete."},
                                                {171, "Press START to save."}}) {
    EXPECT_TRUE(summary->has(white12(55, y, text))) << text;
  }
  EXPECT_TRUE(summary->has("image menubox_US.png 45 40"));
  EXPECT_TRUE(summary->has("image logolarge.png 10 0"));
  EXPECT_FALSE(summary->hasPrefix("image controlbar_"));
  EXPECT_EQ(namesShown(timeline),
            (std::vector<std::string>{"A" + std::string(15, ' '), "BA" + std::string(14, ' ')}));

  // The US file alone, with the new row on top: the UK table is not
  // touched (another copy of the game may be saving it).
  EXPECT_EQ(run.matching("save "), (std::vector<std::string>{"save bankora/scoresUS.dat 480"}));
  ScoreTable expected = defaultScoreTable();
  ScoreEntry& row = expected.rows[0];
  std::memcpy(row.name, "BA              ", 16);
  row.winnings = 1000000;
  row.highestOffer = highest;
  row.boxValue = 1000000;
  row.dealt = 0;
  EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), fileOf(expected));
  EXPECT_TRUE(run.fileBytes("bankora/scoresUK.dat").empty());

  // Then the table, on the US side, with the new name first.
  bool tableShown = false;
  for (const Frame& f : timeline.frames) {
    if (!f.has("text 20 90 39 255 255 255 \"US Highscores\"")) continue;
    tableShown = true;
    EXPECT_EQ(f.textAt(60, 75), "BA              ");
    EXPECT_EQ(f.textAt(60, 85), "VANTORELL");
  }
  EXPECT_TRUE(tableShown);
  // And back to the main menu.
  EXPECT_TRUE(timeline.frames.back().has(kMainMenuTitle) ||
              timeline.frames.back().hasPrefix("image controlbar_US.png"));
}

TEST(GameSummary, DealtGameShowsThreeLinesAndStartAtOnceSavesA) {
  // A UK game with a devu in round 3: START straight away.
  SummaryGame game;
  game.country = 2;
  game.kept = 0.01;
  game.devuRound = 3;
  game.tail = "press Start\nwait 300\npress X\nwait 100\n";
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Timeline timeline(run.trace);
  const std::vector<BankerCall> calls = bankerCallsIn(timeline);
  ASSERT_EQ(calls.size(), 6u);
  const double dealt = parseMoney(calls[2].offerText);
  const double highest = highestOfferOf(timeline);

  const Frame* summary = lastSummaryFrame(timeline);
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->has("image menubox_UK.png 45 40"));
  EXPECT_EQ(summary->textAtHeight(68, 20), "You won " + moneyText(2, dealt));
  EXPECT_EQ(summary->textAt(55, 96), "Your box was worth 1p");
  EXPECT_EQ(summary->textAt(55, 108), "You dealt at " + moneyText(2, dealt));
  EXPECT_EQ(summary->textAt(55, 120), "Your highest offer was " + moneyText(2, highest));

  const ScoreTable uk = tableOf(run.fileBytes("bankora/scoresUK.dat"));
  EXPECT_EQ(std::string(uk.rows[0].name, 16), "A" + std::string(15, ' '));
  EXPECT_EQ(uk.rows[0].winnings, dealt);
  EXPECT_EQ(uk.rows[0].boxValue, 0.01);
  EXPECT_EQ(uk.rows[0].dealt, 1);
  EXPECT_TRUE(run.fileBytes("bankora/scoresUS.dat").empty()) << "only the UK table is saved";
  const Frame* table = nullptr;
  for (const Frame& f : timeline.frames) {
    if (f.has("text 20 90 39 255 255 255 \"UK Highscores\"")) table = &f;
  }
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->textAt(210, 75), moneyText(2, dealt));
}

TEST(GameSummary, WaysOfEnteringAName) {
  struct Case {
    const char* what;
    std::string steps;  // before START
    std::string name;
  } cases[] = {
      // Sixteen letters: the cursor stops at the last place, which keeps
      // the letter selected.
      {"sixteen X", repeat("press Up\npress X\n", 16), "BCDEFGHIJKLMNOPQ"},
      // B clears the letter under the cursor and steps back onto the
      // previous letter, which stays as it was.
      {"B at 0", "press B\npress Up\npress X\npress Up\npress key:d\n", "A" + std::string(15, ' ')},
      {"CX and B",
       "press Up\npress Up\npress X\nwait 100\n" + repeat("press Down\n", 5) + "press B\n",
       "C" + std::string(15, ' ')},
      // The keyboard alone: arrows turn and move on, Backspace deletes.
      {"keyboard",
       "press key:up\npress key:right\npress key:down\npress key:space\npress key:backspace\n"
       "press key:up\n",
       "BB" + std::string(14, ' ')},
      // Up from A: 36 times the second space, then the first space, then A.
      {"Up 36, 37, 38", repeat("press key:up\n", 36) + "press X\npress Up\npress X\npress Up\n",
       "  A" + std::string(13, ' ')},
      // Down from A: the first space, the second, then 9.
      {"Down 3", "press Down\npress key:down\npress Down\n", "9" + std::string(15, ' ')},
      // The keys: s chooses, x saves (after the last letter is written).
      {"keys", "press key:up\npress key:s\npress key:up\npress key:up\n",
       "BD" + std::string(14, ' ')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SummaryGame game;
    game.kept = 100;
    game.tail = c.steps + "wait 100\npress key:return\nwait 300\npress X\nwait 100\n";
    const GameRun run = game.run();
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const ScoreTable us = tableOf(run.fileBytes("bankora/scoresUS.dat"));
    EXPECT_EQ(std::string(us.rows[0].name, 16), c.name);
    // What was saved is what the screen showed last.
    EXPECT_EQ(namesShown(Timeline(run.trace)).back(), c.name);
  }
}

TEST(GameSummary, AHeldKeyActsAtOnceThenRepeatsAfterAPause) {
  // Acts at once, again at 350 ms, then every 125 ms: a 100 ms press moves
  // one letter, a held second seven (at 0, 350, 475, 600, 725, 850, 975).
  for (const auto& [hold, name] : std::vector<std::pair<int, std::string>>{
           {100, "B" + std::string(15, ' ')}, {1000, "H" + std::string(15, ' ')}}) {
    SCOPED_TRACE(hold);
    SummaryGame game;
    game.kept = 100;
    game.tail = "hold key:up\nwait " + std::to_string(hold) +
                "\nrelease key:up\nwait 500\npress key:return\nwait 300\npress X\nwait 100\n";
    const GameRun run = game.run();
    ASSERT_EQ(run.status, 0) << run.stderrText;
    const ScoreTable us = tableOf(run.fileBytes("bankora/scoresUS.dat"));
    EXPECT_EQ(std::string(us.rows[0].name, 16), name);
    // On the keyboard the texts name its keys.
    bool keyTexts = false;
    for (const Frame& f : Timeline(run.trace).frames) {
      keyTexts = keyTexts || (f.has(white12(55, 171, "deletes. Press Enter to save.")) &&
                              f.has(white12(55, 160, "letter, Right moves on, Backspace")));
    }
    EXPECT_TRUE(keyTexts);
  }
}

TEST(GameSummary, EqualToTheTenthRowQualifiesAndLandsBelowIt) {
  // A table full of games won with the same 100 the player's box holds.
  ScoreTable full = defaultScoreTable();
  for (int i = 0; i < 10; ++i) {
    std::snprintf(full.rows[i].name, 16, "OLD%d", i);
    full.rows[i].winnings = 100;
  }
  SummaryGame game;
  game.kept = 100;
  game.scoresUS = fileOf(full);
  game.tail = "press Start\nwait 300\npress X\nwait 100\n";
  const GameRun run = game.run();
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const ScoreTable us = tableOf(run.fileBytes("bankora/scoresUS.dat"));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(nameOf(us.rows[i]), "OLD" + std::to_string(i)) << i;
  EXPECT_EQ(nameOf(us.rows[9]), "A" + std::string(15, ' '));

  // One cent more on every row: no entry, a hint, and every select key
  // (and Start) leaves.
  for (ScoreEntry& row : full.rows) row.winnings = 100.01;
  game.scoresUS = fileOf(full);
  for (const char* key : {"X", "Start", "key:s", "key:return", "key:space", "key:x"}) {
    SCOPED_TRACE(key);
    game.tail = std::string("press ") + key + "\nwait 300\n";
    const GameRun left = game.run();
    ASSERT_EQ(left.status, 0) << left.stderrText;
    const Timeline t(left.trace);
    const Frame* shown = lastSummaryFrame(t);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->textAt(55, 138), "Press X to continue.");  // after the button A
    EXPECT_TRUE(t.frames.back().has(kMainMenuTitle) ||
                t.frames.back().hasPrefix("image controlbar_US.png"));
  }
  game.tail = "press Up\nwait 300\npress X\nwait 300\n";
  const GameRun out = game.run();
  ASSERT_EQ(out.status, 0) << out.stderrText;
  const Timeline timeline(out.trace);
  const Frame* summary = lastSummaryFrame(timeline);
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->textAt(65, 190), "");
  EXPECT_TRUE(out.matching("save ").empty());
  EXPECT_EQ(out.fileBytes("bankora/scoresUS.dat"), fileOf(full));
  EXPECT_TRUE(timeline.frames.back().has(kMainMenuTitle) ||
              timeline.frames.back().hasPrefix("image controlbar_US.png"));
}

TEST(GameSummary, EscapeOrClosingTheWindowKeepsWhatIsTyped) {
  for (const auto& [leave, closes] : std::vector<std::pair<std::string, bool>>{
           {"press key:escape\n", false}, {"close\n", true}}) {
    SCOPED_TRACE(leave);
    SummaryGame game;
    game.kept = 100;
    game.tail = "press Up\nwait 100\n" + leave + "wait 300\npress X\nwait 100\n";
    const GameRun run = game.run();
    EXPECT_EQ(run.status, 0) << run.stderrText;
    const ScoreTable us = tableOf(run.fileBytes("bankora/scoresUS.dat"));
    EXPECT_EQ(std::string(us.rows[0].name, 16), "B" + std::string(15, ' '));
    // Escape goes on to the table; closing the window ends the program.
    EXPECT_EQ(run.matching("handover ").empty(), !closes);
    bool table = false;
    for (const Frame& f : Timeline(run.trace).frames)
      table = table || f.has("text 20 90 39 255 255 255 \"US Highscores\"");
    EXPECT_EQ(table, !closes);
  }
}

TEST(GameSummary, UkGameAfterAUsGameCountsOnlyItsOwnOffers) {
  // A US game keeping the million: its last offers are far above any UK
  // offer, and they stay in rounds 7 to 9 for the UK game that follows.
  SummaryGame us;
  us.kept = 1000000;
  us.tail =
      "press Start\nwait 300\npress X\nwait 300\n"
      // Options, General Settings, the country to UK, and back to Play.
      "press Down\nwait 100\npress X\nwait 600\npress X\nwait 600\n"
      "press Right\nwait 100\npress key:up\nwait 100\npress X\nwait 600\n"
      "press key:up\nwait 100\npress X\nwait 600\npress Up\nwait 100\n";
  GamePlan uk;
  uk.country = 2;
  uk.opens = openingOrder(2, uk.keep, 1, {}, {});
  uk.tail = "wait 300\n";
  std::string ukScript = scriptFor(uk);
  const std::string notice = "press X\nwait 100\n";
  ASSERT_EQ(ukScript.rfind(notice, 0), 0u);
  ukScript.erase(0, notice.size());  // no notice page the second time

  RunSetup setup;
  setup.settings = quietSettings(1);
  const GameRun run = runGame(scriptFor(us.plan()) + ukScript, setup);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const Timeline timeline(run.trace);
  ASSERT_EQ(bankerCallsIn(timeline).size(), 9u + 6u);
  const double usHighest = highestOfferOf(timeline);
  const double ukHighest = highestOfferOf(timeline, 9);
  ASSERT_GT(usHighest, ukHighest);
  const Frame* summary = lastSummaryFrame(timeline);
  ASSERT_NE(summary, nullptr);
  EXPECT_TRUE(summary->has("image menubox_UK.png 45 40"));
  EXPECT_EQ(summary->textAt(55, 108), "Your highest offer was " + moneyText(2, ukHighest));
}
