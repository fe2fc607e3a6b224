// Bad input to the real program: malformed and random scripts, key codes and
// button numbers far outside the game's tables, thousands of presses in one
// frame. Nothing may crash, hang or write outside a table; in the sanitized
// build any such write fails the run.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "script_pieces.h"
#include "support/run_game.h"

namespace {

struct BadScript {
  const char* what;
  std::string text;
  int line;  // the line the message names
};

std::vector<BadScript> badScripts() {
  std::mt19937 rng(7);
  std::string garbage(4000, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  garbage[0] = 'X';  // not a step, whatever follows
  return {
      {"bytes that are no text", garbage, 1},
      {"a zero byte in a step", std::string("press X\npress\0X\n", 15), 2},
      {"a line of a megabyte", "wait 10\n" + std::string(1 << 20, 'a') + "\n", 2},
      {"a key code past the largest", "press key:65536\n", 1},
      {"a button number past a byte", "wait 5\npress 256\n", 2},
      {"a negative wait", "wait -1\n", 1},
      {"a wait longer than a day", "wait 86400001\n", 1},
      {"a number past any int", "wait 99999999999999999999\n", 1},
      {"a picture name leaving the directory", "shot ../../etc/x\n", 1},
      {"a step with no input", "\n\n\nhold\n", 4},
      {"a step with two", "release X Y\n", 1},
  };
}

TEST(BadInput, MalformedScriptsStopBeforeStartUpNamingTheLine) {
  for (const BadScript& bad : badScripts()) {
    SCOPED_TRACE(bad.what);
    const GameRun run = runGame(bad.text);
    EXPECT_EQ(run.status, 2);
    const std::string where = "/script.txt:" + std::to_string(bad.line) + ": ";
    EXPECT_NE(run.stderrText.find(where), std::string::npos) << run.stderrText;
    EXPECT_LT(run.stderrText.size(), 400u) << "one short message";
    for (char c : run.stderrText) {
      EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << "no control codes";
    }
    EXPECT_TRUE(run.trace.empty());
  }
}

struct ScriptUsedUp {};
void throwAtScriptEnd() { throw ScriptUsedUp{}; }

// A key event carries an SDLKey, which holds 0..511 only: a larger number
// from a script must not be forced into it (undefined behaviour wherever
// the game reads the key), but arrive as SDL's unknown key.
TEST(BadInput, KeyNumbersPastWhatSdlCanHoldArriveAsTheUnknownKey) {
  platform::Options options;
  options.headless = true;
  options.virtualClock = true;
  options.hasInput = true;
  options.inputText = "press key:511\npress key:512\npress key:65535\npress 255\n";
  std::string error;
  ASSERT_TRUE(platform::configure(options, error)) << error;
  platform::setScriptEndHandler(throwAtScriptEnd);
  std::vector<int> downs;
  try {
    for (;;) {
      SDL_Event event;
      if (!platform::pollEvent(&event)) continue;
      if (event.type == SDL_KEYDOWN) downs.push_back(event.key.keysym.sym);
      if (event.type == SDL_JOYBUTTONDOWN) downs.push_back(1000 + event.jbutton.button);
    }
  } catch (const ScriptUsedUp&) {
  }
  platform::reset();
  EXPECT_EQ(downs, (std::vector<int>{511, SDLK_UNKNOWN, SDLK_UNKNOWN, 1255}));
}

// Every key code of the held-state table and past it, and every button
// number, pressed in name entry, where they index that table. Escape and
// the two that save (Start and x, also as the numbers 8 and 120) come last.
TEST(BadInput, EveryCodeInNameEntryStaysInsideItsTable) {
  std::string sweep;
  const auto skip = [](int code) { return code == 8 || code == 27 || code == 120; };
  for (int key = 0; key <= 400; ++key) {
    if (skip(key)) continue;
    sweep += "press key:" + std::string(key < 10 ? "0" : "") + std::to_string(key) + "\n";
  }
  for (int key : {511, 4096, 32767, 65534, 65535})
    sweep += "press key:" + std::to_string(key) + "\n";
  for (int button = 0; button <= 255; ++button) {
    if (!skip(button)) sweep += "press " + std::to_string(button) + "\n";
  }
  // Held, then let go much later.
  sweep += "hold key:322\nhold key:323\nhold 255\nwait 500\n";
  sweep += "release key:322\nrelease key:323\nrelease 255\nwait 100\n";

  RunSetup setup;
  setup.settings = testSettings();
  const GameRun run = runGame(wholeGameToNameEntry() + sweep + kSaveName, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("save bankora/scoresUS.dat 480")) << "name entry went on to the save";
}

// Many thousands of presses delivered together, on the main menu, on the
// board and in name entry; the game works them off and goes on.
TEST(BadInput, ThousandsOfPressesInOneFrame) {
  const auto burst = [](const std::vector<std::string>& names, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "press " + names[i % names.size()] + "\n";
    return text + "wait 200\n";
  };
  const std::vector<std::string> stray = {"key:65535", "255", "key:323", "19", "key:400", "200"};
  std::string script = std::string(kToMainMenu) + burst(stray, 5000);
  // Play; on the board stray presses and real moves together.
  script +=
      "press X\nwait 500\n" + burst({"key:65535", "Right", "255", "Left", "Down", "Up"}, 3000);
  std::string game = wholeGameToNameEntry();
  script +=
      game.substr(std::string(kToMainMenu).size() + std::string("press X\nwait 500\n").size());
  // In name entry one event is taken per frame.
  script += burst({"Up", "key:down", "key:65535", "B", "254"}, 2000) + kSaveName;
  script += burst({"VolUp", "VolDown", "key:c", "key:v"}, 2000);

  RunSetup setup;
  setup.settings = testSettings();
  setup.timeoutSeconds = 300;
  const GameRun run = runGame(script, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("save bankora/scoresUS.dat 480"));
}

// Scripts of random steps: any input name or number, in bursts and with
// waits, the window closed now and then. The game may end anywhere (Escape
// on the main menu, its Quit, the close); it must end normally.
std::string randomScript(uint32_t seed, int steps) {
  static const char* const kNames[] = {"Up",         "UpLeft",     "Left",      "DownLeft",
                                       "Down",       "DownRight",  "Right",     "UpRight",
                                       "Start",      "Select",     "L",         "R",
                                       "A",          "B",          "Y",         "X",
                                       "VolUp",      "VolDown",    "Click",     "key:s",
                                       "key:x",      "key:a",      "key:d",     "key:c",
                                       "key:v",      "key:up",     "key:down",  "key:left",
                                       "key:right",  "key:return", "key:space", "key:backspace",
                                       "key:escape", "key:clear"};
  std::mt19937 rng(seed);
  const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string script = kToMainMenu;
  for (int i = 0; i < steps; ++i) {
    const int roll = below(100);
    std::string name;
    if (roll < 70) {
      name = kNames[below(sizeof kNames / sizeof kNames[0])];
    } else if (roll < 85) {
      name = std::to_string(below(256));
    } else {
      name = "key:" + std::to_string(10 + below(65526));
    }
    // Escape and the window's close end the run; keep them rare.
    if ((name == "key:escape" || name == "key:clear") && below(4) != 0) name = "X";
    const int kind = below(20);
    if (kind == 0) {
      script += "hold " + name + "\n";
    } else if (kind == 1) {
      script += "release " + name + "\n";
    } else if (kind == 2 && below(50) == 0) {
      script += "close\n";
    } else {
      script += "press " + name + "\n";
    }
    if (below(3) != 0) script += "wait " + std::to_string(below(400)) + "\n";
  }
  return script;
}

TEST(BadInput, RandomScriptsEndNormally) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RunSetup setup;
    setup.settings = testSettings();
    const GameRun run = runGame(randomScript(seed, 1500), setup);
    EXPECT_EQ(run.status, 0) << run.stderrText;
    EXPECT_TRUE(run.has("exit 0"));
  }
}

}  // namespace
