// The high-score table, help and credits screens, played through scripts
// from the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

const char* const kWhite = " 255 255 255 ";

// Leaves the notice page and opens main-menu item `item` (1 Play .. 6 Quit).
std::string openMenuItem(int item) {
  std::string script = "press X\nwait 100\n";
  for (int i = 1; i < item; ++i) script += "press Down\n";
  return script + "wait 100\npress X\nwait 600\n";
}
constexpr int kHighscores = 3, kHelp = 4, kCredits = 5;

Settings inCountry(uint8_t country) {
  Settings s = testSettings();
  s.country = country;
  return s;
}

std::string text12(int x, int y, const std::string& text) {
  return "text 12 " + std::to_string(x) + " " + std::to_string(y) + kWhite + "\"" + text + "\"";
}
std::string text20(int x, int y, const std::string& text) {
  return "text 20 " + std::to_string(x) + " " + std::to_string(y) + kWhite + "\"" + text + "\"";
}

// The frames that draw `draw`.
std::vector<TraceFrame> framesWith(const GameRun& run, const std::string& draw) {
  std::vector<TraceFrame> found;
  for (const TraceFrame& f : framesOf(run)) {
    if (f.has(draw)) found.push_back(f);
  }
  return found;
}

// Index of the first frame drawing `draw` at or after `from`, or -1.
int findFrame(const std::vector<TraceFrame>& frames, const std::string& draw, size_t from = 0) {
  for (size_t i = from; i < frames.size(); ++i) {
    if (frames[i].has(draw)) return static_cast<int>(i);
  }
  return -1;
}

std::vector<uint8_t> scoreFile(const std::vector<ScoreEntry>& rows) {
  ScoreTable table = defaultScoreTable();
  for (size_t i = 0; i < rows.size(); ++i) table.rows[i] = rows[i];
  std::vector<uint8_t> bytes(kScoreFileSize);
  scoreTableToBytes(table, bytes.data());
  return bytes;
}

ScoreEntry entry(const char* name, double winnings, double offer, uint8_t dealt) {
  ScoreEntry e{};
  std::strncpy(e.name, name, sizeof e.name);
  e.winnings = winnings;
  e.highestOffer = offer;
  e.boxValue = 0;
  e.dealt = dealt;
  return e;
}

// How many draws of a frame start with `prefix`.
int countStarting(const TraceFrame& frame, const std::string& prefix) {
  int count = 0;
  for (const std::string& d : frame.draws) count += d.rfind(prefix, 0) == 0;
  return count;
}

const std::string kMainMenuTitle = text20(110, 39, "Main Menu");

}  // namespace

TEST(HighScoreScreen, DefaultTablesInBothVariants) {
  // Neither file: ten default rows; Right shows the UK table, Left the US one.
  const GameRun run = runGame(openMenuItem(kHighscores) +
                                  "press Left\nwait 100\n"  // already on the US table
                                  "press Right\nwait 100\npress Right\nwait 100\n"
                                  "press Left\nwait 100\npress X\nwait 100\n",
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int us = findFrame(frames, text20(90, 39, "US Highscores"));
  ASSERT_GE(us, 0);
  const TraceFrame& f = frames[us];
  EXPECT_TRUE(f.has("image logolarge.png 10 0"));
  EXPECT_TRUE(f.has("image menubox_US.png 45 40"));
  EXPECT_TRUE(f.has(text12(60, 65, "NAME")));
  EXPECT_TRUE(f.has(text12(210, 65, "WINNINGS")));
  for (int i = 0; i < 10; ++i) {
    const int y = 75 + 10 * i;
    EXPECT_TRUE(f.has(text12(60, y, "VANTORELL"))) << i;
    EXPECT_TRUE(f.has(text12(210, y, "$0.00"))) << i;
  }
  EXPECT_TRUE(f.has("text 12 17 226 0 0 0 \"Return to Main Menu\""));

  // Left on the US table changes nothing; then UK, then US again.
  std::vector<std::string> titles;
  for (const TraceFrame& frame : frames) {
    for (const char* t : {"US Highscores", "UK Highscores"}) {
      if (frame.has(text20(90, 39, t)) && (titles.empty() || titles.back() != t)) {
        titles.push_back(t);
      }
    }
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"US Highscores", "UK Highscores", "US Highscores"}));
  const int uk = findFrame(frames, text20(90, 39, "UK Highscores"));
  // Each table in its own variant's money, as the board writes it.
  EXPECT_TRUE(frames[uk].has(text12(210, 165, "0p")));
  // X goes back to the main menu, whose hints are those of the menus again.
  const int back = findFrame(frames, kMainMenuTitle, uk);
  ASSERT_GE(back, 0);
  EXPECT_EQ(findFrame(frames, "text 12 17 226 0 0 0 \"Return to Main Menu\"", back), -1);
  EXPECT_TRUE(run.matching("save ").empty());  // looking writes nothing
}

TEST(HighScoreScreen, ColumnsTakeTurnsEveryThreeSeconds) {
  RunSetup setup{testSettings()};
  setup.scoresUSBytes = scoreFile({entry("ANNA", 250000, 300000.9, 1), entry("BO", 0.5, 0.75, 0)});
  const GameRun run = runGame(openMenuItem(kHighscores) + "wait 12500\npress X\nwait 100\n", setup);
  ASSERT_EQ(run.status, 0) << run.stderrText;

  // What the first two rows show in each column.
  struct Column {
    std::string heading;
    std::string first, second;
  };
  const Column columns[] = {
      {"WINNINGS", text12(210, 75, "$250,000"), text12(210, 85, "$0.50")},
      {"OFFERED", text12(210, 75, "$300,000"), text12(210, 85, "$0.75")},
      {"DEALT", text12(210, 75, "YES"), text12(210, 85, "NO")},
  };
  // The heading of each table frame ("" for none) and when it first showed.
  std::vector<std::string> headings;
  std::vector<long> times;
  for (const TraceFrame& f : framesOf(run)) {
    if (!f.has(text20(90, 39, "US Highscores"))) continue;
    EXPECT_TRUE(f.has(text12(60, 75, "ANNA")));
    EXPECT_TRUE(f.has(text12(60, 85, "BO")));
    std::string heading;
    for (const Column& c : columns) {
      if (!f.has(text12(210, 65, c.heading))) continue;
      heading = c.heading;
      EXPECT_TRUE(f.has(c.first) && f.has(c.second)) << c.heading;
    }
    if (heading.empty()) {
      EXPECT_TRUE(std::none_of(f.draws.begin(), f.draws.end(), [](const std::string& d) {
        return d.rfind("text 12 210 75 ", 0) == 0;
      }));
    }
    if (headings.empty() || headings.back() != heading) {
      headings.push_back(heading);
      times.push_back(f.time);
    }
  }
  const std::vector<std::string> expected = {"WINNINGS", "OFFERED",  "DEALT",
                                             "",         "WINNINGS", "OFFERED"};
  ASSERT_GE(headings.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(headings.begin(), headings.begin() + expected.size()),
            expected);
  // Three seconds each; the empty pass is a single frame.
  EXPECT_NEAR(times[1] - times[0], 3000, 40);
  EXPECT_NEAR(times[2] - times[1], 3000, 40);
  EXPECT_NEAR(times[3] - times[2], 3000, 40);
  EXPECT_LT(times[4] - times[3], 40);
  EXPECT_NEAR(times[5] - times[4], 3000, 40);
}

TEST(HighScoreScreen, OpensOnTheSettingsTableAndKeepsItsMenuBox) {
  const GameRun run =
      runGame(openMenuItem(kHighscores) + "press key:left\nwait 100\n", {inCountry(UK)});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int uk = findFrame(frames, text20(90, 39, "UK Highscores"));
  const int us = findFrame(frames, text20(90, 39, "US Highscores"));
  ASSERT_GE(uk, 0);
  ASSERT_GT(us, uk);
  EXPECT_TRUE(frames[uk].has("image menubox_UK.png 45 40"));
  EXPECT_TRUE(frames[us].has("image menubox_UK.png 45 40"));
  EXPECT_TRUE(frames[us].has(text12(210, 75, "$0.00")));
}

TEST(HighScoreScreen, DamagedFilesShowTheirGoodRowsOnly) {
  std::vector<uint8_t> us =
      scoreFile({entry("GOOD", 500, 600, 0), entry("BAD", 400, 0, 0), entry("ZERO", 0, 0, 1)});
  // The second row's winnings become NaN (exponent all ones, mantissa set).
  const uint8_t nan[8] = {0x00, 0x00, 0xF8, 0x7F, 0, 0, 0, 1};
  std::memcpy(us.data() + 48 + 20, nan, 8);
  // The first row's name has a control byte and a printable byte from
  // outside the name-entry letters.
  us[1] = 0x07;
  us[2] = '*';
  // The UK file is cut short after one and a half rows.
  std::vector<uint8_t> uk = scoreFile({entry("KEPT", 7, 7, 0), entry("CUT", 6, 6, 0)});
  uk.resize(72);
  RunSetup setup{testSettings()};
  setup.scoresUSBytes = us;
  setup.scoresUKBytes = uk;
  const GameRun run =
      runGame(openMenuItem(kHighscores) + "press Right\nwait 100\npress X\nwait 100\n", setup);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int usFrame = findFrame(frames, text20(90, 39, "US Highscores"));
  const int ukFrame = findFrame(frames, text20(90, 39, "UK Highscores"));
  ASSERT_GE(usFrame, 0);
  ASSERT_GE(ukFrame, 0);
  const std::vector<std::string> usNames = {"G *D", "ZERO", "VANTORELL"};
  for (size_t i = 0; i < usNames.size(); ++i) {
    EXPECT_TRUE(frames[usFrame].has(text12(60, 75 + 10 * static_cast<int>(i), usNames[i])))
        << usNames[i];
  }
  EXPECT_TRUE(frames[usFrame].has(text12(60, 165, "VANTORELL")));
  EXPECT_TRUE(frames[ukFrame].has(text12(60, 75, "KEPT")));
  EXPECT_TRUE(frames[ukFrame].has(text12(60, 85, "VANTORELL")));
  EXPECT_TRUE(run.matching("save ").empty());  // repairs live in memory until a save
}

TEST(HighScoreScreen, EscapeLeavesForTheMainMenu) {
  const GameRun run =
      runGame(openMenuItem(kHighscores) + "press key:escape\nwait 100\n", {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int table = findFrame(frames, text20(90, 39, "US Highscores"));
  ASSERT_GE(table, 0);
  EXPECT_GE(findFrame(frames, kMainMenuTitle, table), 0);
}

namespace {

// The help page titles (20 points, in the menu frame's title band).
bool isHelpTitle(const std::string& draw, std::string& title) {
  if (draw.rfind("text 20 ", 0) != 0 || draw.find(" 39 255 255 255 \"") == std::string::npos)
    return false;
  const size_t open = draw.find('"');
  title = draw.substr(open + 1, draw.size() - open - 2);
  return title.rfind("UK Game", 0) == 0 || title.rfind("US Game", 0) == 0;
}

// Each help page shown, in order, repeats dropped: its title and its text
// lines joined by spaces.
struct HelpPageShown {
  std::string title, text;
  int frame;
};
std::vector<HelpPageShown> helpPagesShown(const std::vector<TraceFrame>& frames) {
  std::vector<HelpPageShown> shown;
  for (size_t i = 0; i < frames.size(); ++i) {
    std::string title, text;
    for (const std::string& d : frames[i].draws) {
      std::string t;
      if (isHelpTitle(d, t)) title = t;
      if (!title.empty() && d.rfind("text 12 53 ", 0) == 0) {
        const size_t open = d.find('"');
        text += (text.empty() ? "" : " ") + d.substr(open + 1, d.size() - open - 2);
      }
    }
    if (title.empty()) continue;
    if (shown.empty() || shown.back().title != title || shown.back().text != text)
      shown.push_back({title, text, static_cast<int>(i)});
  }
  return shown;
}

}  // namespace

TEST(HelpScreen, PagesInTheMenuFrameWithTheRulesWordForWordThenOneBlackFrame) {
  std::string turns;
  for (int i = 0; i < 6; ++i) turns += "press X\nwait 100\n";
  const GameRun run = runGame(openMenuItem(kHelp) + "press VolDown\nwait 100\n" +  // the volume
                                  turns,
                              {testSettings()});  // the US game: the help still starts with the UK
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("volume 9 104"));
  const std::vector<TraceFrame> frames = framesOf(run);
  const std::vector<HelpPageShown> pages = helpPagesShown(frames);
  std::vector<std::string> titles;
  std::string uk, us;
  for (const HelpPageShown& page : pages) {
    titles.push_back(page.title);
    (page.title.rfind("UK", 0) == 0 ? uk : us) += " " + page.text;
    const TraceFrame& f = frames[page.frame];
    EXPECT_TRUE(f.has("image logolarge.png 10 0")) << page.title;
    EXPECT_TRUE(f.has("image menubox_US.png 45 40")) << page.title;
    EXPECT_TRUE(f.has("image controlbar_US.png 0 228")) << page.title;
  }
  EXPECT_EQ(titles,
            (std::vector<std::string>{"UK Game", "UK Game continued", "UK Game continued",
                                      "US Game", "US Game continued", "US Game continued"}));
  // The wording is the rules' own, the US page saying "case" throughout.
  EXPECT_NE(uk.find("The game starts with 22 identical sealed boxes. In the first round the "
                    "player must choose five boxes before the first offer from the Banker."),
            std::string::npos);
  EXPECT_NE(uk.find("The player may decline or accept the swap."), std::string::npos);
  EXPECT_NE(uk.find("whether the player has made the best devu."), std::string::npos);
  EXPECT_NE(us.find("Four cases are opened in the third, three in the fourth"), std::string::npos);
  EXPECT_EQ(us.find("box"), std::string::npos);
  EXPECT_NE(us.find("whether the player has made the best devu."), std::string::npos);

  // After the last page: one black frame, then the main menu.
  ASSERT_FALSE(pages.empty());
  const int last = pages.back().frame;
  ASSERT_LT(last + 2, static_cast<int>(frames.size()));
  EXPECT_EQ(frames[last + 1].draws, std::vector<std::string>{"fill 0 0 0"});
  EXPECT_GE(findFrame(frames, kMainMenuTitle, last + 1), last + 2);
}

TEST(HelpScreen, TwoPressesInOneFrameSkipAPageAndEscapeLeavesAtOnce) {
  const GameRun run = runGame(openMenuItem(kHelp) +
                                  "press X\npress key:return\nwait 100\n"  // page 1 -> page 3
                                  "press key:escape\nwait 100\n",
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const std::vector<HelpPageShown> pages = helpPagesShown(frames);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].title, "UK Game");
  EXPECT_EQ(pages[1].title, "UK Game continued");
  const int page3 = pages[1].frame;
  // After a key the page names the key that turns it.
  EXPECT_TRUE(
      std::any_of(frames[page3].draws.begin(), frames[page3].draws.end(), [](const std::string& d) {
        return d.find(" 226 0 0 0 \"Press Enter to continue.\"") != std::string::npos;
      }));
  // No black frame on the way out: the next picture is the main menu (its
  // hint after the key cap).
  ASSERT_LT(page3 + 1, static_cast<int>(frames.size()));
  EXPECT_TRUE(frames[page3 + 1].has(kMainMenuTitle) ||
              frames[page3 + 1].has("text 12 21 226 0 0 0 \"Choose selected Option\""));
  EXPECT_NE(frames[page3 + 1].draws, std::vector<std::string>{"fill 0 0 0"});
}

TEST(CreditsScreen, TwoPagesWithTheirHeadingsAndTheOneHint) {
  const GameRun run =
      runGame(openMenuItem(kCredits) + "press X\nwait 100\npress X\nwait 100\n", {inCountry(UK)});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int credits = findFrame(frames, text20(125, 39, "Credits"));
  const int donators = findFrame(frames, text20(105, 39, "Donators"));
  ASSERT_GE(credits, 0);
  ASSERT_GT(donators, credits);
  for (int i = credits; i <= donators; ++i) {
    EXPECT_TRUE(frames[i].has("image menubox_UK.png 45 40"));
    EXPECT_TRUE(frames[i].has("text 12 17 226 0 0 0 \"Return to Main Menu\""));
  }
  // Eight body lines on the first page, seven on the second, all at x = 55.
  const int creditsYs[] = {65, 75, 85, 100, 110, 120, 130, 140};
  const int donatorsYs[] = {65, 75, 85, 95, 115, 125, 135};
  const auto bodyLines = [](const TraceFrame& f, int y) {
    return countStarting(f, "text 12 55 " + std::to_string(y) + kWhite);
  };
  for (int y : creditsYs) EXPECT_EQ(bodyLines(frames[credits], y), 1) << y;
  for (int y : donatorsYs) EXPECT_EQ(bodyLines(frames[donators], y), 1) << y;
  EXPECT_EQ(countStarting(frames[credits], "text 12 55 65 255 255 255 \"Code - "), 1);
  EXPECT_TRUE(frames[donators].has(text12(55, 65, "Thanks to the following people for")));
  EXPECT_TRUE(frames[donators].has(text12(55, 75, "donating towards the game:")));

  // The last pass draws the frame with no text, then the main menu returns
  // with its own hints.
  ASSERT_LT(donators + 1, static_cast<int>(frames.size()));
  const TraceFrame& empty = frames[donators + 1];
  EXPECT_TRUE(empty.has("image menubox_UK.png 45 40"));
  for (const std::string& d : empty.draws) EXPECT_NE(d.rfind("text 20", 0), 0u) << d;
  EXPECT_GE(findFrame(frames, kMainMenuTitle, donators + 1), 0);
}

TEST(CreditsScreen, TwoPressesInOneFrameSkipTheDonators) {
  const GameRun run =
      runGame(openMenuItem(kCredits) + "press X\npress X\nwait 100\n", {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int credits = findFrame(frames, text20(125, 39, "Credits"));
  ASSERT_GE(credits, 0);
  EXPECT_EQ(findFrame(frames, text20(105, 39, "Donators")), -1);
  EXPECT_GE(findFrame(frames, kMainMenuTitle, credits), 0);
}

TEST(CreditsScreen, EscapeLeavesAtOnce) {
  const GameRun run =
      runGame(openMenuItem(kCredits) + "press key:escape\nwait 100\n", {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  const std::vector<TraceFrame> frames = framesOf(run);
  const int credits = findFrame(frames, text20(125, 39, "Credits"));
  ASSERT_GE(credits, 0);
  EXPECT_EQ(findFrame(frames, text20(105, 39, "Donators")), -1);
  EXPECT_GE(findFrame(frames, kMainMenuTitle, credits), 0);
}
