#include "soak/script_writer.h"

#include <random>
#include <sstream>
#include <vector>

namespace {

enum MainItem { Play = 1, OptionsItem, Highscores, Help, Credits, Quit };
constexpr int kMainItems = 6;
constexpr uint8_t US = 1, UK = 2;

// Waits that keep every press on the screen it is meant for: the menus run
// an opening animation of eleven frames after a choice, during which the
// next press must not arrive.
constexpr int kAfterMenuChoice = 400;
constexpr int kAfterPick = 100;

class Writer {
 public:
  Writer(uint32_t seed, const SoakStart& start, SoakStats& stats)
      : rng_(seed), stats_(stats), country_(start.country), skipIntro_(start.skipIntro) {
    if (start.countryTableFull) rowsSinceReset_[start.country] = 10;
  }

  std::string text() const { return out_.str(); }

  // The notice page, then the intro unless it is skipped: the main menu.
  // Then every page of Help and Credits and both tables, whose many long
  // texts fill much of the store of rendered texts: memory after the first
  // game is then a level to hold the later games to, whenever the plan
  // next visits those pages.
  void startUp() {
    press("X", 300);
    if (!skipIntro_) press("X", 300);
    help(true);
    credits(true);
    goToMainItem(Highscores, kAfterMenuChoice);
    press(country_ == UK ? left() : right());
    press(select(), 300);
  }

  void betweenGames() {
    if (chance(0.15)) switchVariant();
    if (chance(0.3)) options(false);
    if (chance(0.12)) highScores();
    if (chance(0.06)) help();
    if (chance(0.06)) credits();
    noise();
  }

  void game() {
    ++stats_.games;
    ++(country_ == UK ? stats_.ukGames : stats_.usGames);
    note("game " + std::to_string(stats_.games) + (country_ == UK ? " UK" : " US") +
         ", rows since the tables' reset: US " + std::to_string(rowsSinceReset_[US]) + ", UK " +
         std::to_string(rowsSinceReset_[UK]));
    goToMainItem(Play, 500);
    inGame_ = true;
    boxCount_ = country_ == UK ? 22 : 26;
    onBoard_.assign(boxCount_ + 1, true);
    onBoard_[0] = false;
    dealt_ = false;

    // The schedule after the keep pick: 0 for a pick, else a banker's round.
    static const int kUsRounds[] = {6, 5, 4, 3, 2, 1, 1, 1, 1};
    static const int kUkRounds[] = {5, 3, 3, 3, 3, 3};
    std::vector<int> schedule;
    const int* rounds = country_ == UK ? kUkRounds : kUsRounds;
    const int roundCount = country_ == UK ? 6 : 9;
    for (int r = 0; r < roundCount; ++r) {
      for (int p = 0; p < rounds[r]; ++p) schedule.push_back(0);
      schedule.push_back(r + 1);
    }
    // A quarter of the games are left before their end, at any step.
    const int quitAt = chance(0.25) ? uniform(-1, static_cast<int>(schedule.size()) - 1) : -2;

    const int kept = pickBox(quitAt == -1);
    if (kept < 0) return endQuitGame();
    onBoard_[kept] = false;
    for (int i = 0; i < static_cast<int>(schedule.size()); ++i) {
      const bool quit = quitAt == i;
      if (schedule[i] > 0) {
        if (!banker(quit)) return endQuitGame();
        continue;
      }
      const bool quitAtReveal = quit && chance(0.5);
      const int box = pickBox(quit && !quitAtReveal);
      if (box < 0) return endQuitGame();
      onBoard_[box] = false;
      if (!reveal(quitAtReveal)) return endQuitGame();
    }
    finalStage();
    summary();
    inGame_ = false;
  }

  // The end of the run: Quit on the menu, Escape, the window's close button,
  // or the script simply running out.
  void leave() {
    switch (uniform(0, 3)) {
      case 0:
        goToMainItem(Quit, 300);
        break;
      case 1:
        press("key:escape", 300);
        break;
      case 2:
        line("close");
        break;
      default:
        break;
    }
  }

 private:
  // ---- random choices ----
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p; }
  template <size_t N>
  const char* oneOf(const char* const (&names)[N]) {
    return names[uniform(0, static_cast<int>(N) - 1)];
  }

  // ---- script lines ----
  void line(const std::string& text) {
    out_ << text << '\n';
    ++stats_.steps;
  }
  void wait(int ms) { line("wait " + std::to_string(ms)); }
  // What the writer expects at this point, for whoever reads the script.
  void note(const std::string& text) { out_ << "# " << text << '\n'; }
  void press(const std::string& name, int waitAfter = -1) {
    line("press " + name);
    wait(waitAfter >= 0 ? waitAfter : uniform(40, 150));
  }

  // Input names: the console's button or the key that stands in for it.
  const char* up() { return chance(0.5) ? "Up" : "key:up"; }
  const char* down() { return chance(0.5) ? "Down" : "key:down"; }
  const char* left() { return chance(0.5) ? "Left" : "key:left"; }
  const char* right() { return chance(0.5) ? "Right" : "key:right"; }
  const char* select() {
    static const char* const kSelect[] = {"X", "key:s", "key:return", "key:space"};
    return oneOf(kSelect);
  }
  const char* escape() { return chance(0.7) ? "key:escape" : "key:clear"; }
  // Any press, for the screens that wait for one.
  const char* anyPress() {
    static const char* const kAny[] = {"X",     "Right", "Left",       "B",        "A",
                                       "Y",     "L",     "R",          "Select",   "Click",
                                       "key:s", "key:z", "key:return", "key:65000"};
    return oneOf(kAny);
  }

  // A press no screen reads: a key code past the key table, or a button
  // number past the console's. (Name entry keeps keys and buttons apart, so
  // a button numbered like the s or x key is still nothing to it.)
  std::string strayPress() {
    if (chance(0.5)) return "key:" + std::to_string(uniform(400, 65535));
    return std::to_string(uniform(19, 255));
  }

  // Volume presses and stray presses, on screens where they change nothing
  // else; now and then a burst of hundreds of them in one frame.
  void noise(bool burstsAllowed = true) {
    if (burstsAllowed && chance(0.02)) {
      ++stats_.bursts;
      const int count = uniform(50, 600);
      for (int i = 0; i < count; ++i) line("press " + strayPress());
      wait(100);
    }
    while (chance(0.2)) {
      static const char* const kVolume[] = {"VolUp", "VolDown", "key:c", "key:v"};
      press(chance(0.5) ? std::string(oneOf(kVolume)) : strayPress());
    }
  }

  // ---- main menu ----
  // Moves the cursor to `item`.
  void goToMainItemCursor(int item) {
    // The menu wraps around both ways; take either way round.
    const int downSteps = (item - mainCursor_ + kMainItems) % kMainItems;
    if (downSteps != 0 && (chance(0.5) ? downSteps <= kMainItems / 2 : chance(0.5))) {
      for (int i = 0; i < downSteps; ++i) press(down());
    } else {
      for (int i = 0; i < (kMainItems - downSteps) % kMainItems; ++i) press(up());
    }
    mainCursor_ = item;
  }

  void goToMainItem(int item, int waitAfterChoice) {
    goToMainItemCursor(item);
    noise();
    press(select(), waitAfterChoice);
  }

  void highScores() {
    goToMainItem(Highscores, kAfterMenuChoice);
    for (int i = uniform(0, 3); i > 0; --i) press(chance(0.5) ? left() : right());
    noise();
    press(chance(0.8) ? select() : escape(), 300);
  }

  void help(bool allPages = false) {
    // Six pages (each variant's rules on three pages of fourteen lines):
    // the sixth X leaves. A change to the rules' text may change this.
    constexpr int kHelpPages = 6;
    goToMainItem(Help, kAfterMenuChoice);
    const int pages = allPages ? kHelpPages : uniform(0, kHelpPages);
    for (int i = 1; i <= pages; ++i) press(select(), i < kHelpPages ? 100 : 300);
    if (pages < kHelpPages) press(escape(), 300);
  }

  void credits(bool allPages = false) {
    goToMainItem(Credits, kAfterMenuChoice);
    const int pages = allPages ? 2 : uniform(0, 2);  // two pages
    for (int i = 1; i <= pages; ++i) press(select(), i < 2 ? 100 : 300);
    if (pages < 2) press(escape(), 300);
  }

  // ---- options menus ----
  // Moves a wrapping menu's selection from `cursor` to `item`.
  void goToWrapping(int& cursor, int item, int count) {
    while (cursor != item) {
      if (chance(0.5)) {
        press(down());
        cursor = cursor < count ? cursor + 1 : 1;
      } else {
        press(up());
        cursor = cursor > 1 ? cursor - 1 : count;
      }
    }
  }

  void options(bool inGame) {
    ++stats_.optionVisits;
    if (!inGame) goToMainItem(OptionsItem, kAfterMenuChoice);
    // On the Options menu the joystick stops at the ends; the arrow keys wrap.
    int cursor = 1;
    const auto goTo = [&](int item) {
      while (cursor != item) {
        const bool key = chance(0.5);
        const bool goDown = key ? chance(0.5) : item > cursor;
        press(goDown ? (key ? "key:down" : "Down") : (key ? "key:up" : "Up"));
        if (goDown) cursor = cursor < 4 ? cursor + 1 : (key ? 1 : 4);
        if (!goDown) cursor = cursor > 1 ? cursor - 1 : (key ? 4 : 1);
      }
    };
    for (int visits = uniform(0, 3); visits > 0; --visits) {
      const int item = uniform(1, 3);
      goTo(item);
      press(select(), kAfterMenuChoice);
      if (item == 1) generalSettings(inGame);
      if (item == 2) soundSettings(inGame);
      if (item == 3) saveSettings(inGame);
    }
    noise();
    // Escape leaves Options; opened from the pause menu, it leaves Options
    // only and the game goes on.
    if (chance(0.2)) {
      press(escape(), 300);
    } else {
      goTo(4);
      press(select(), kAfterMenuChoice);
    }
  }

  // Options, General Settings, the country changed with Left or Right, and
  // back to the main menu.
  void switchVariant() {
    ++stats_.optionVisits;
    goToMainItem(OptionsItem, kAfterMenuChoice);
    press(select(), kAfterMenuChoice);  // General Settings, the first item
    press(chance(0.5) ? left() : right());
    country_ = country_ == US ? UK : US;
    ++stats_.countryChanges;
    note(country_ == UK ? "now UK" : "now US");
    int cursor = 1;
    leaveSubMenu(cursor, 4, 4);
    int optionsCursor = 1;
    while (optionsCursor != 4) {
      press("Down");  // the joystick stops at the last item, Exit Options
      ++optionsCursor;
    }
    press(select(), kAfterMenuChoice);
  }

  // Leaves an options sub-menu by its Exit item or by Escape, which in a
  // game leaves the sub-menu only too.
  void leaveSubMenu(int& cursor, int exitItem, int count) {
    noise();
    if (chance(0.2)) {
      press(escape(), 300);
      return;
    }
    goToWrapping(cursor, exitItem, count);
    press(select(), kAfterMenuChoice);
  }

  void generalSettings(bool inGame) {
    enum { Country = 1, SkipIntro, Gender, Exit };
    int cursor = 1;
    for (int actions = uniform(1, 5); actions > 0; --actions) {
      goToWrapping(cursor, uniform(Country, Gender), 4);
      switch (uniform(0, 2)) {
        case 0:
          press(chance(0.5) ? left() : right());
          break;
        case 1:
          press(select(), kAfterMenuChoice);
          break;
        default:
          // A turns through all five voices; elsewhere it only animates.
          press(chance(0.5) ? "A" : "key:a", kAfterMenuChoice);
          continue;
      }
      // The variant cannot change during a game.
      if (cursor == Country && !inGame) {
        country_ = country_ == US ? UK : US;
        note(country_ == UK ? "now UK" : "now US");
        ++stats_.countryChanges;
      }
    }
    leaveSubMenu(cursor, Exit, 4);
  }

  void soundSettings(bool inGame) {
    enum { Exit = 5 };
    int cursor = 1;
    for (int actions = uniform(1, 5); actions > 0; --actions) {
      goToWrapping(cursor, uniform(1, 4), 5);
      if (chance(0.6)) {
        press(chance(0.5) ? left() : right());
      } else {
        press(select(), kAfterMenuChoice);
      }
    }
    leaveSubMenu(cursor, Exit, 5);
  }

  void saveSettings(bool inGame) {
    enum { ResetSettings = 1, ResetScores, Exit };
    int cursor = 1;
    bool resetSettings = false, resetScores = false;
    if (chance(0.15)) {
      goToWrapping(cursor, ResetSettings, 3);
      press(select(), kAfterMenuChoice);
      resetSettings = true;
    }
    if (chance(0.08)) {
      goToWrapping(cursor, ResetScores, 3);
      press(select(), kAfterMenuChoice);
      resetScores = true;
    }
    leaveSubMenu(cursor, Exit, 3);
    // Carried out on leaving, whichever way.
    if (resetSettings) {
      note("settings reset");
      ++stats_.settingsResets;
      if (!inGame) country_ = US;
    }
    if (resetScores) {
      note("score tables reset");
      ++stats_.scoreResets;
      rowsSinceReset_[US] = rowsSinceReset_[UK] = 0;
    }
  }

  // ---- a game ----
  // The pause menu, opened with Start, Escape or Clear (or x where the
  // screen reads it), left by Resume or Escape, or by Quit, which ends the
  // game: the one way out of a game.
  void pause(bool keyX, bool quit) {
    ++stats_.pauses;
    const double opener = uniform(0, 99) / 100.0;
    if (keyX && opener < 0.2) {
      press("key:x", kAfterMenuChoice);
    } else {
      press(opener < 0.6 ? "Start" : escape(), kAfterMenuChoice);
    }
    int cursor = 1;  // Resume, Options, Quit
    if (chance(0.3)) {
      goToWrapping(cursor, 2, 3);
      press(select(), kAfterMenuChoice);
      options(true);
    }
    noise();
    if (!quit && chance(0.3)) {
      press(escape(), kAfterMenuChoice);  // as Resume
      return;
    }
    goToWrapping(cursor, quit ? 3 : 1, 3);
    press(select(), kAfterMenuChoice);
  }

  // One pick on the board; the box picked, or -1 when the game is left.
  int pickBox(bool quit) {
    int cursor = 13;  // every pick starts in the middle of the board
    const auto move = [&](int direction) {
      switch (direction) {
        case 0:
          press(left());
          cursor = cursor > 1 ? cursor - 1 : boxCount_;
          break;
        case 1:
          press(right());
          cursor = cursor < boxCount_ ? cursor + 1 : 1;
          break;
        case 2:
          press(up());
          cursor = cursor - 5 < 1 ? 1 : cursor - 5;
          break;
        default:
          press(down());
          cursor = cursor + 5 > boxCount_ ? boxCount_ : cursor + 5;
          break;
      }
    };
    for (int extras = chance(0.3) ? uniform(1, 2) : 0; extras > 0; --extras) {
      switch (uniform(0, 4)) {
        case 0:
          noise();
          break;
        case 1:
          ++stats_.valueLists;
          press("key:a", 200);
          press("B", 100);  // any press but Start, x and the quit keys leaves the list
          break;
        case 2:
          pause(true, false);
          break;
        case 3:
          // A box that is open or kept cannot be picked.
          for (int i = uniform(1, boxCount_); i > 0; --i) {
            if (!onBoard_[cursor]) break;
            move(1);
          }
          if (!onBoard_[cursor]) press(select(), kAfterPick);
          break;
        default:
          for (int i = uniform(1, 4); i > 0; --i) move(uniform(0, 3));
          break;
      }
    }
    if (quit) {
      ++stats_.quits;
      pause(true, true);
      return -1;
    }
    std::vector<int> standing;
    for (int box = 1; box <= boxCount_; ++box)
      if (onBoard_[box]) standing.push_back(box);
    const int target = standing[uniform(0, static_cast<int>(standing.size()) - 1)];
    // The shorter way round, along the rows.
    const int rightSteps = (target - cursor + boxCount_) % boxCount_;
    const int direction = rightSteps <= boxCount_ / 2 ? 1 : 0;
    while (cursor != target) move(direction);
    press(select(), kAfterPick);
    return target;
  }

  // The opened box's value shows until any press. False when the game is
  // left there.
  bool reveal(bool quit) {
    if (quit) {
      ++stats_.quits;
      pause(false, true);  // the press that opens it also passes the value
      return false;
    }
    if (chance(0.05)) {
      pause(false, false);
    } else {
      press(anyPress());
    }
    return true;
  }

  // Devu or No Devu; after a devu only OK. False when the game is left.
  bool banker(bool quit) {
    int cursor = dealt_ ? 1 : 0;  // 1 Devu (or OK), 2 No Devu
    for (int extras = chance(0.4) ? uniform(1, 2) : 0; extras > 0; --extras) {
      switch (uniform(0, 2)) {
        case 0:
          noise();
          break;
        case 1:
          pause(false, false);
          break;
        default:
          if (chance(0.5)) {
            press(left());
            if (cursor == 0 || (cursor == 2 && !dealt_)) cursor = 1;
          } else {
            press(right());
            if (cursor == 0 || (cursor == 1 && !dealt_)) cursor = 2;
          }
          break;
      }
    }
    if (quit) {
      // After the pause menu's Quit the call still takes its answer: No
      // Devu (or OK after a devu).
      ++stats_.quits;
      pause(false, true);
      if (!dealt_ && cursor != 2) press(right());
      press(select(), kAfterPick);
      return false;
    }
    bool devu = false;
    if (!dealt_ && chance(0.12)) {
      ++stats_.devus;
      if (cursor != 1) press(left());
      dealt_ = devu = true;
    } else if (!dealt_ && cursor != 2) {
      press(right());
    }
    press(select(), kAfterPick);
    if (devu) press(anyPress());  // the deal shows until a press
    return true;
  }

  // The reveal of the player's own box. Without a devu the banker offers a
  // switch on half of the games, at random: the presses work either way.
  void finalStage() {
    press(anyPress());  // "Let's open your box..."
    if (dealt_) {
      press(anyPress());  // the revealed value
      return;
    }
    // With the offer: Left (switch) or Right (keep) and a select key in one
    // batch, then a press that passes the revealed value. Without it the
    // batch passes the value, and the last press lands on the summary,
    // which reads none of these presses.
    const bool take = chance(0.5);
    if (take) ++stats_.switches;
    line(chance(0.5) ? (take ? "press Left" : "press Right")
                     : (take ? "press key:left" : "press key:right"));
    press(select());
    static const char* const kIgnoredBySummary[] = {"Left", "key:left", "Right", "A",
                                                    "Y",    "L",        "R",     "key:z"};
    press(oneOf(kIgnoredBySummary));
  }

  // The summary, and name entry when the game makes the table. Until a
  // table holds ten games since it was reset, every game makes it.
  void summary() {
    const bool surelyQualifies = rowsSinceReset_[country_] < 10;
    note(surelyQualifies ? "summary: name entry" : "summary: name entry or not");
    if (surelyQualifies) {
      ++stats_.nameEntries;
      ++rowsSinceReset_[country_];
      for (int letters = uniform(0, 16); letters > 0; --letters) {
        for (int turns = uniform(0, 5); turns > 0; --turns) {
          static const char* const kWheel[] = {"Up", "key:up", "Down", "key:down"};
          press(oneOf(kWheel));
        }
        if (chance(0.1)) {
          const char* held = chance(0.5) ? "Up" : "key:down";
          line(std::string("hold ") + held);
          wait(uniform(50, 400));
          line(std::string("release ") + held);
          wait(60);
        }
        if (chance(0.1)) press(chance(0.5) ? "B" : "key:d");
        if (chance(0.1)) press(strayPress());
        press(chance(0.5) ? "X" : "key:s");
      }
      press(chance(0.5) ? "Start" : "key:x", kAfterMenuChoice);
      for (int i = uniform(0, 2); i > 0; --i) press(chance(0.5) ? left() : right());
      press(select(), 300);
      return;
    }
    ++stats_.openSummaries;
    // Unknown: the presses below end on the main menu, its cursor on
    // Highscores, either way. Up, Down and B change only the name.
    for (int i = uniform(0, 3); i > 0; --i) {
      static const char* const kHarmless[] = {"Up", "Down", "B"};
      press(oneOf(kHarmless));
    }
    // Without a high score a select key leaves for the main menu, which
    // reads neither Start nor x; in name entry it moves on (or saves), and
    // Start or x saves and shows the table.
    press(select(), 300);
    press(chance(0.5) ? "Start" : "key:x", kAfterMenuChoice);
    // The table reads no Up or Down: the main menu's cursor goes from Play,
    // where the game was started, to Highscores without one.
    mainCursor_ = Play;
    goToMainItemCursor(Highscores);
    // Table: back to the menu, cursor on Play. Menu: to the table.
    press(select(), kAfterMenuChoice);
    // And the same again, the other way.
    mainCursor_ = Play;
    goToMainItemCursor(Highscores);
    // Menu: to the table; the second press comes while its box is still
    // opening and changes nothing. Table: back to the menu, where the second
    // press opens the table. Both now show the table.
    press(select(), 60);
    press(select(), kAfterMenuChoice);
    press(select(), 300);
  }

  void endQuitGame() {
    note("the game is left");
    inGame_ = false;
  }

  std::mt19937 rng_;
  SoakStats& stats_;
  std::ostringstream out_;
  uint8_t country_;
  bool skipIntro_;
  int mainCursor_ = 1;
  int rowsSinceReset_[3] = {0, 0, 0};  // by country
  bool inGame_ = false;
  int boxCount_ = 26;
  std::vector<bool> onBoard_;
  bool dealt_ = false;
};

}  // namespace

std::string writeSoakScript(int games, uint32_t seed, const SoakStart& start, SoakStats& stats) {
  stats = SoakStats{};
  Writer writer(seed, start, stats);
  writer.startUp();
  for (int i = 0; i < games; ++i) {
    writer.betweenGames();
    writer.game();
  }
  writer.leave();
  return writer.text();
}

std::string pathsMissed(const SoakStats& stats) {
  const struct {
    int count;
    const char* what;
  } paths[] = {
      {stats.usGames, "US games"},
      {stats.ukGames, "UK games"},
      {stats.quits, "games left early"},
      {stats.devus, "devus"},
      {stats.switches, "switches"},
      {stats.nameEntries, "name entries"},
      {stats.openSummaries, "summaries that may not make the table"},
      {stats.pauses, "pauses"},
      {stats.optionVisits, "option visits"},
      {stats.countryChanges, "country changes"},
      {stats.settingsResets, "settings resets"},
      {stats.scoreResets, "score resets"},
      {stats.valueLists, "value lists"},
      {stats.bursts, "bursts of presses"},
  };
  std::string missed;
  for (const auto& path : paths) {
    if (path.count == 0) missed += std::string(missed.empty() ? "" : ", ") + path.what;
  }
  return missed;
}
