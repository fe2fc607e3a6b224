// Script pieces for the tests of saving, loading and bad input: the way from
// start-up to the main menu, the menu paths that save (each leaves the game
// on the main menu with the cursor where it found it), and a whole game.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "store/scores.h"
#include "store/settings.h"
#include "support/run_game.h"
#include "trace_frames.h"

// The notice page passed (the intro skipped): the main menu.
inline const char kToMainMenu[] = "press X\nwait 300\n";

// From the main menu with the cursor on Play: Options, then Exit Options
// (the arrow key wraps up to it), which saves the settings.
inline const char kSaveSettings[] =
    "press Down\nwait 100\npress X\nwait 400\n"
    "press key:up\nwait 100\npress X\nwait 400\n"
    "press Up\nwait 100\n";

// From the main menu with the cursor on Play: Options, Save Data Settings,
// Reset Highscores, Exit Save Settings (both score files saved), then Exit
// Options (the settings saved).
inline const char kResetScores[] =
    "press Down\nwait 100\npress X\nwait 400\n"
    "press Down\nwait 100\npress Down\nwait 100\npress X\nwait 400\n"
    "press Down\nwait 100\npress X\nwait 400\n"
    "press Down\nwait 100\npress X\nwait 400\n"
    "press Down\nwait 100\npress X\nwait 400\n"
    "press Up\nwait 100\n";

// From the main menu with the cursor on Play: the high-score table of the
// current variant, shown for a moment and left.
inline const char kShowScores[] =
    "press Down\nwait 100\npress Down\nwait 100\npress X\nwait 1000\n"
    "press X\nwait 300\npress Up\nwait 100\npress Up\nwait 100\n";

// From start-up, a whole game of the variant in the settings: every pick,
// every banker's call turned down, the final stage, and on into the name
// entry (the game makes the table while the tables are the default ones).
// Right and X in turns move on whatever screen the game is on (a pick tries
// the boxes from the middle of the board on, one by one, so the late picks
// take many turns); those left over type the name.
inline std::string wholeGameToNameEntry() {
  std::string script = std::string(kToMainMenu) + "press X\nwait 500\n";
  for (int i = 0; i < 500; ++i) script += "press Right\nwait 60\npress X\nwait 60\n";
  return script;
}

// In name entry: Start saves the name and shows the table, X leaves it.
inline const char kSaveName[] = "press Start\nwait 400\npress X\nwait 300\n";

inline std::vector<uint8_t> settingsFileBytes(const Settings& settings) {
  std::vector<uint8_t> bytes(kSettingsFileSize, 0);
  std::memcpy(bytes.data(), &settings, sizeof settings);
  return bytes;
}

inline std::vector<uint8_t> scoreFileBytes(const ScoreTable& table) {
  std::vector<uint8_t> bytes(kScoreFileSize);
  scoreTableToBytes(table, bytes.data());
  return bytes;
}

// A table whose top row is `name` with `winnings`, the rest default rows.
inline ScoreTable tableTopped(const char* name, double winnings) {
  ScoreTable table = defaultScoreTable();
  ScoreEntry& row = table.rows[0];
  std::fill(std::begin(row.name), std::end(row.name), '\0');
  for (int i = 0; i < 16 && name[i]; ++i) row.name[i] = name[i];
  row.winnings = winnings;
  row.highestOffer = winnings;
  row.boxValue = winnings;
  row.dealt = 1;
  return table;
}

// The names the high-score table showed, top row first, as the trace has
// them (quoted), from the first frame of the table in the run.
inline std::vector<std::string> shownScoreNames(const GameRun& run) {
  std::vector<std::string> names;
  for (const TraceFrame& frame : framesOf(run)) {
    if (!frame.has("text 12 60 65 255 255 255 \"NAME\"")) continue;
    for (int row = 0; row < 10; ++row) {
      const std::string prefix = "text 12 60 " + std::to_string(75 + 10 * row) + " 255 255 255 ";
      for (const std::string& draw : frame.draws) {
        if (draw.rfind(prefix, 0) == 0) names.push_back(draw.substr(prefix.size()));
      }
    }
    break;
  }
  return names;
}

// A Latin-1 text of the game as the trace quotes it.
inline std::string traced(const char* latin1) {
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(latin1); *p; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    if (*p < 0x80) {
      out += static_cast<char>(*p);
    } else {
      out += static_cast<char>(0xC0 | (*p >> 6));
      out += static_cast<char>(0x80 | (*p & 0x3F));
    }
  }
  return out + "\"";
}

// The names of a table as the high-score screen shows them, traced.
inline std::vector<std::string> namesOf(const ScoreTable& table) {
  std::vector<std::string> names;
  for (const ScoreEntry& row : table.rows) {
    char name[17];
    scoreNameText(row, name);
    names.push_back(traced(name));
  }
  return names;
}

// The trace's line for the first line of the notice of a failed save.
inline std::string noticeLine(const char* text) {
  return std::string("text 12 40 2 255 220 64 \"") + text + "\"";
}

// The trace's line for a volume level being applied.
inline std::string volumeLine(int level) {
  return "volume " + std::to_string(level) + " " + std::to_string(mixerVolumeForLevel(level));
}
