// The options menus, played through scripts from the main menu: the ways the
// selection moves, the values and how they change, the resets, and when the
// settings file is written.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

// Leaves the notice page and opens Options from the main menu.
const std::string kOpenOptions = "press X\nwait 100\npress Down\nwait 100\npress X\nwait 600\n";
// Runs the selected item once its opening animation is over.
const std::string kChoose = "press X\nwait 600\n";

std::string title(int x, const std::string& text) {
  return "text 20 " + std::to_string(x) + " 39 255 255 255 \"" + text + "\"";
}
const std::string kOptionsTitle = title(123, "Options");
const std::string kGeneralTitle = title(123, "General");
const std::string kSoundTitle = title(130, "Sound");
const std::string kSaveTitle = title(137, "Save");

std::string value(int item, const std::string& text) {
  return "text 20 186 " + std::to_string(45 + 20 * item) + " 255 255 255 \"" + text + "\"";
}

// The item the closed marker stands beside in each frame of the screen with
// `screenTitle`, repeats dropped. (A frame in which a screen opens also holds
// what its caller drew before it: the last marker is this screen's.)
std::vector<int> markedItems(const GameRun& run, const std::string& screenTitle) {
  const std::string prefix = "image boxmenuclosed_US.png 53 ";
  std::vector<int> items;
  for (const TraceFrame& f : framesOf(run)) {
    if (!f.has(screenTitle)) continue;
    int item = 0;
    for (const std::string& d : f.draws) {
      if (d.rfind(prefix, 0) == 0) item = (std::stoi(d.substr(prefix.size())) - 50) / 20;
    }
    if (item != 0 && (items.empty() || items.back() != item)) items.push_back(item);
  }
  return items;
}

// The values shown for `item` on the screen with `screenTitle`, in order,
// repeats dropped.
std::vector<std::string> valuesShown(const GameRun& run, const std::string& screenTitle, int item) {
  // A value starts at x 186, or further right after a long item.
  const std::string at = " " + std::to_string(45 + 20 * item) + " 255 255 255 \"";
  std::vector<std::string> values;
  for (const TraceFrame& f : framesOf(run)) {
    if (!f.has(screenTitle)) continue;
    for (const std::string& d : f.draws) {
      if (d.rfind("text 20 ", 0) != 0 || d.find(at) == std::string::npos) continue;
      if (std::atoi(d.c_str() + 8) < 186) continue;
      const std::string prefix = d.substr(0, d.find(at) + at.size());
      const std::string v = d.substr(prefix.size(), d.size() - prefix.size() - 1);
      if (values.empty() || values.back() != v) values.push_back(v);
    }
  }
  return values;
}

// Titles of the options screens in the order they showed, repeats dropped.
std::vector<std::string> screensShown(const GameRun& run) {
  std::vector<std::string> shown;
  for (const TraceFrame& f : framesOf(run)) {
    for (const std::string& t : {kOptionsTitle, kGeneralTitle, kSoundTitle, kSaveTitle}) {
      if (f.has(t) && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
  }
  return shown;
}

Settings savedSettings(const GameRun& run) {
  const std::vector<uint8_t> bytes = run.fileBytes("bankora/settings.dat");
  EXPECT_EQ(bytes.size(), 256u);
  Settings s{};
  if (bytes.size() >= sizeof s) std::memcpy(&s, bytes.data(), sizeof s);
  return s;
}

std::vector<uint8_t> recordBytes(const Settings& s) {
  const uint8_t* p = reinterpret_cast<const uint8_t*>(&s);
  return std::vector<uint8_t>(p, p + sizeof s);
}

// Position of the first event starting with `prefix` at or after `from`.
size_t eventIndex(const std::vector<std::string>& events, const std::string& prefix,
                  size_t from = 0) {
  for (size_t i = from; i < events.size(); ++i) {
    if (events[i].rfind(prefix, 0) == 0) return i;
  }
  return events.size();
}

}  // namespace

TEST(OptionsMenu, JoystickStopsAtTheEndsWhileTheArrowKeysWrap) {
  const GameRun run = runGame(kOpenOptions +
                                  "press Up\nwait 100\n"        // first item: nothing
                                  "press key:up\nwait 100\n"    // wraps to Exit Options
                                  "press Down\nwait 100\n"      // last item: nothing
                                  "press key:down\nwait 100\n"  // wraps to General Settings
                                  "press Down\nwait 100\n"      // Sound Settings
                                  "press Up\nwait 100\n"        // General Settings
                                  "press key:up\nwait 100\n" +
                                  kChoose,  // Exit Options, without changing anything
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(markedItems(run, kOptionsTitle), (std::vector<int>{1, 4, 1, 2, 1, 4}));
  const std::vector<TraceFrame> frames = framesOf(run);
  const TraceFrame* options = firstFrameWith(frames, kOptionsTitle);
  ASSERT_NE(options, nullptr);
  const char* items[] = {"General Settings", "Sound Settings", "Save Data Settings",
                         "Exit Options"};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_TRUE(options->has("text 20 76 " + std::to_string(45 + 20 * k) + " 255 255 255 \"" +
                             items[k - 1] + "\""));
  }
  EXPECT_TRUE(options->has("image menubox_US.png 45 40"));
  EXPECT_TRUE(options->has("image logolarge.png 10 0"));
  // Leaving writes the settings file even though nothing changed.
  EXPECT_EQ(run.matching("save "), std::vector<std::string>{"save bankora/settings.dat 256"});
  EXPECT_EQ(recordBytes(savedSettings(run)), recordBytes(testSettings()));
}

TEST(OptionsMenu, DuringTheAnimationOnlyTheArrowKeysMoveTheSelection) {
  struct Case {
    const char* steps;
    std::vector<std::string> screens;
  } cases[] = {
      // The joystick does nothing while the box opens: General Settings runs.
      {"press X\nwait 40\npress Down\nwait 600\npress key:escape\nwait 100\n",
       {kOptionsTitle, kGeneralTitle, kOptionsTitle}},
      // The Up arrow selects the last item, which then runs: Options closes.
      {"press X\nwait 40\npress key:up\nwait 600\n", {kOptionsTitle}},
      // From Sound Settings the Down arrow selects the first item.
      {"press Down\nwait 100\npress X\nwait 40\npress key:down\nwait 600\n"
       "press key:escape\nwait 100\n",
       {kOptionsTitle, kGeneralTitle, kOptionsTitle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    const GameRun run =
        runGame(kOpenOptions + c.steps + "press key:escape\nwait 100\n", {testSettings()});
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(screensShown(run), c.screens);
  }
}

TEST(OptionsMenu, EscapeInASubMenuReturnsToOptionsWhichSavesWhenLeft) {
  const GameRun run = runGame(kOpenOptions + kChoose +  // General Settings
                                  "press key:escape\nwait 100\n"
                                  "press key:clear\nwait 100\n",  // leaves Options too
                              {testSettings()});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(screensShown(run),
            (std::vector<std::string>{kOptionsTitle, kGeneralTitle, kOptionsTitle}));
  // The file is written once, when Options itself is left.
  const std::vector<std::string> events = run.events();
  const size_t save = eventIndex(events, "save bankora/settings.dat 256");
  ASSERT_LT(save, events.size());
  EXPECT_EQ(eventIndex(events, "save ", save + 1), events.size());
  size_t lastOptions = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == kOptionsTitle) lastOptions = i;
  }
  EXPECT_GT(save, lastOptions);
}

TEST(GeneralSettings, ValuesAndTheWaysToChangeThem) {
  Settings start = testSettings();
  start.gender = 4;  // Alien
  const GameRun run = runGame(kOpenOptions + kChoose +
                                  // Country: Left and Right switch, X switches and animates.
                                  "press Right\nwait 100\npress key:left\nwait 100\n" + kChoose +
                                  // Skip Intro: X switches it back to No.
                                  "press Down\nwait 100\n" + kChoose +
                                  // Gender: A steps through all five, Left/Right only
                                  // between the human voices.
                                  "press Down\nwait 100\n"
                                  "press A\nwait 600\n"                    // Alien -> Rover
                                  "press key:a\nwait 600\n"                // Rover -> Male
                                  "press A\npress A\npress A\nwait 600\n"  // -> Alien
                                  "press Right\nwait 100\n"                // Alien -> Male
                                  "press Left\nwait 100\n"                 // Male -> Female
                                  "press A\nwait 600\n"                    // Female -> Robot
                                  "press key:right\nwait 100\n"            // Robot -> Male
                                  "press X\nwait 600\n"                    // Male -> Female
                                  // Exit General Settings: Left and Right do nothing.
                                  "press Down\nwait 100\npress Left\npress Right\nwait 100\n" +
                                  kChoose + "press key:up\nwait 100\n" + kChoose,
                              {start});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(valuesShown(run, kGeneralTitle, 1),
            (std::vector<std::string>{"USA", "UK", "USA", "UK"}));
  EXPECT_EQ(valuesShown(run, kGeneralTitle, 2), (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(valuesShown(run, kGeneralTitle, 3),
            (std::vector<std::string>{"Alien", "Rover", "Male", "Alien", "Male", "Female", "Robot",
                                      "Male", "Female"}));
  // The menu box follows the country at once.
  const std::vector<TraceFrame> frames = framesOf(run);
  const TraceFrame* uk = firstFrameWith(frames, value(1, "UK"));
  ASSERT_NE(uk, nullptr);
  EXPECT_TRUE(uk->has("image menubox_UK.png 45 40"));
  EXPECT_TRUE(uk->has("image boxmenuclosed_UK.png 52 70"));
  // General Settings itself writes nothing; Options does, once, at its end.
  EXPECT_EQ(run.matching("save "), std::vector<std::string>{"save bankora/settings.dat 256"});
  const Settings saved = savedSettings(run);
  EXPECT_EQ(saved.country, UK);
  EXPECT_EQ(saved.skipIntro, 0);
  EXPECT_EQ(saved.gender, 2);
}

TEST(SoundSettings, SwitchesVolumeAndTheMusicStoppingAtOnce) {
  Settings start = testSettings();
  start.volume = 2;
  const GameRun run = runGame(kOpenOptions + "press Down\nwait 100\n" + kChoose +
                                  "press Left\nwait 100\n"   // Music Off
                                  "press Right\nwait 100\n"  // On again
                                  "press X\nwait 600\n"      // Off, and the animation
                                  "press key:down\nwait 100\npress key:left\nwait 100\n"
                                  "press Down\nwait 100\npress Right\nwait 100\n"
                                  "press Down\nwait 100\n"     // Volume
                                  "press Left\nwait 100\n"     // level 1: "Off"
                                  "press Left\nwait 100\n"     // stays 1
                                  "press X\nwait 600\n"        // the animation only
                                  "press Right\nwait 100\n" +  // 2
                                  std::string(9, ' ') +
                                  "\n" +
                                  "press Right\npress Right\npress Right\npress Right\n"
                                  "press Right\npress Right\npress Right\npress Right\n"
                                  "press Right\nwait 100\n"  // 10, and one more stays 10
                                  "press Down\nwait 100\n" +
                                  kChoose +
                                  // Options: from Sound Settings to Exit Options.
                                  "press Down\npress Down\nwait 100\n" + kChoose,
                              {start});
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(valuesShown(run, kSoundTitle, 1), (std::vector<std::string>{"On", "Off", "On", "Off"}));
  EXPECT_EQ(valuesShown(run, kSoundTitle, 2), (std::vector<std::string>{"On", "Off"}));
  EXPECT_EQ(valuesShown(run, kSoundTitle, 3), (std::vector<std::string>{"On", "Off"}));
  EXPECT_EQ(valuesShown(run, kSoundTitle, 4), (std::vector<std::string>{"2", "Off", "2", "10"}));
  EXPECT_TRUE(run.has("volume 1 0"));
  EXPECT_TRUE(run.has("volume 10 128"));
  EXPECT_FALSE(run.has("volume 11 0"));

  // The music pauses in the frame after it is switched off, and in every
  // frame while it stays off; switching it on does not start it here.
  const std::vector<std::string> events = run.events();
  // (A frame's draws follow its "frame" line, the pause comes before it.)
  const size_t off = eventIndex(events, value(1, "Off"));
  ASSERT_LT(off, events.size());
  size_t offFrame = off;
  while (events[offFrame] != "frame") --offFrame;
  size_t previousFrame = offFrame - 1;
  while (events[previousFrame] != "frame") --previousFrame;
  const size_t pause = eventIndex(events, "music pause");
  EXPECT_GT(pause, previousFrame);
  EXPECT_LT(pause, offFrame);
  // In every frame until it is switched on again.
  const size_t on = eventIndex(events, value(1, "On"), off);
  size_t frameStart = offFrame;
  for (size_t i = offFrame + 1; i < on; ++i) {
    if (events[i] != "frame") continue;
    EXPECT_LT(eventIndex(events, "music pause - 0", frameStart), i) << i;
    frameStart = i;
  }
  EXPECT_EQ(eventIndex(events, "music play", off), events.size());

  const Settings saved = savedSettings(run);
  EXPECT_EQ(saved.music, 0);
  EXPECT_EQ(saved.speech, 0);
  EXPECT_EQ(saved.sfx, 0);
  EXPECT_EQ(saved.volume, 10);
}

TEST(SaveDataSettings, ResetsHappenWhenTheScreenIsLeft) {
  Settings start = testSettings();
  start.country = UK;
  start.music = 0;
  start.volume = 4;
  start.gender = 5;
  ScoreTable played = defaultScoreTable();
  std::strncpy(played.rows[0].name, "PLAYED", 16);
  played.rows[0].winnings = 500;
  std::vector<uint8_t> scores(kScoreFileSize);
  scoreTableToBytes(played, scores.data());
  std::vector<uint8_t> defaults(kScoreFileSize);
  scoreTableToBytes(defaultScoreTable(), defaults.data());

  struct Case {
    const char* steps;  // on the Save Data Settings screen
    bool settingsReset, scoresReset;
  } cases[] = {
      {"press key:escape\nwait 100\n", false, false},
      {"press X\nwait 600\npress key:up\nwait 100\npress X\nwait 600\n", true, false},
      {"press Down\nwait 100\npress X\nwait 600\npress key:escape\nwait 100\n", false, true},
      // Both, each twice; Escape still carries them out.
      {"press X\nwait 600\npress X\nwait 600\npress Down\nwait 100\npress X\nwait 600\n"
       "press X\nwait 600\npress key:escape\nwait 100\n",
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    RunSetup setup{start};
    setup.scoresUSBytes = scores;
    setup.scoresUKBytes = scores;
    const GameRun run = runGame(kOpenOptions + "press Down\npress Down\nwait 100\n" + kChoose +
                                    c.steps + "press key:escape\nwait 100\n",
                                setup);
    ASSERT_EQ(run.status, 0) << run.stderrText;
    EXPECT_EQ(screensShown(run).at(1), kSaveTitle);
    Settings expected = c.settingsReset ? defaultSettings() : start;
    EXPECT_EQ(recordBytes(savedSettings(run)), recordBytes(expected));
    EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), c.scoresReset ? defaults : scores);
    EXPECT_EQ(run.fileBytes("bankora/scoresUK.dat"), c.scoresReset ? defaults : scores);

    std::vector<std::string> saves = run.matching("save ");
    std::vector<std::string> expectedSaves;
    if (c.settingsReset) expectedSaves.push_back("save bankora/settings.dat 256");
    if (c.scoresReset) {
      expectedSaves.push_back("save bankora/scoresUS.dat 480");
      expectedSaves.push_back("save bankora/scoresUK.dat 480");
    }
    expectedSaves.push_back("save bankora/settings.dat 256");  // leaving Options
    EXPECT_EQ(saves, expectedSaves);
    if (c.settingsReset) {
      // Full volume at once, and the US menu box as soon as Options shows again.
      const std::vector<std::string> events = run.events();
      const size_t save = eventIndex(events, "save bankora/settings.dat");
      EXPECT_LT(eventIndex(events, "volume 10 128"), save);
      EXPECT_LT(save, eventIndex(events, kOptionsTitle, eventIndex(events, kSaveTitle)));
      const std::vector<TraceFrame> frames = framesOf(run);
      const TraceFrame* after = nullptr;
      bool seenSave = false;
      for (const TraceFrame& f : frames) {
        if (f.has(kSaveTitle)) seenSave = true;
        if (seenSave && f.has(kOptionsTitle)) after = &f;
      }
      ASSERT_NE(after, nullptr);
      EXPECT_TRUE(after->has("image menubox_US.png 45 40"));
    }
  }
}
