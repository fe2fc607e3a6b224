// Gamepads: the mapping files, the choice of mapping by the pad's name, the
// dead zone and held sticks, and whole scripted runs driven by a pad.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_game.h"
#include "trace_frames.h"

namespace {

using platform::PadMapping;
using platform::PadTranslator;

constexpr int kUp = 0, kLeft = 2, kDown = 4, kRight = 6, kStart = 8, kX = 15, kB = 13, kA = 12;

TEST(PadMappingFile, KeepsGoodLinesAndNamesEachBadOneByFileAndLine) {
  const std::string text =
      "# my pad\n"
      "button 1 X\n"                // 2: before any pad line
      "pad  Odd Pad Deluxe \n"      // 3
      "pad Other Name\n"            // 4: a second name of the same entry
      "button 7 X\n"                // 5
      "button 8 Q\n"                // 6: no such console button
      "button 256 X\n"              // 7: past a byte
      "button x Start\n"            // 8
      "axis 2 - Down\n"             // 9
      "axis 3 Up\n"                 // 10: one end missing
      "hat 1\n"                     // 11
      "hat\n"                       // 12
      "deadzone 0\n"                // 13: no dead zone at all
      "deadzone 12000\n"            // 14
      "jump 1 A\n"                  // 15
      "pad\n"                       // 16: no name
      "pad *\n"                     // 17: a second entry
      "button 0 Start # comment\n"  // 18
      "button \x01\x1b[2J B\n";     // 19: control bytes are not echoed
  std::vector<PadMapping> pads;
  std::vector<std::string> errors;
  platform::parsePadMappings(text, "pads.txt", pads, errors);

  ASSERT_EQ(pads.size(), 2u);
  EXPECT_EQ(pads[0].names, (std::vector<std::string>{"Odd Pad Deluxe", "Other Name"}));
  EXPECT_EQ(pads[0].buttons[7], kX);
  EXPECT_EQ(pads[0].buttons[8], -1);
  EXPECT_EQ(pads[0].axes[2][0], -1);
  EXPECT_EQ(pads[0].axes[2][1], kDown);
  EXPECT_EQ(pads[0].axes[3][0], -1);
  EXPECT_TRUE(pads[0].hats[1]);
  EXPECT_EQ(pads[0].deadZone, 12000);
  EXPECT_EQ(pads[1].names, (std::vector<std::string>{"*"}));
  EXPECT_EQ(pads[1].buttons[0], kStart);

  const std::vector<int> badLines = {2, 6, 7, 8, 10, 12, 13, 15, 16, 19};
  ASSERT_EQ(errors.size(), badLines.size());
  for (size_t k = 0; k < badLines.size(); ++k) {
    const std::string where = "pads.txt:" + std::to_string(badLines[k]) + ": ";
    EXPECT_EQ(errors[k].compare(0, where.size(), where), 0) << errors[k];
    EXPECT_NE(errors[k].find("left out"), std::string::npos) << errors[k];
    for (char c : errors[k]) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << errors[k];
  }
  EXPECT_NE(errors[1].find("unknown console button 'Q'"), std::string::npos) << errors[1];
  EXPECT_NE(errors[9].find("\\x01\\x1B[2J"), std::string::npos) << errors[9];
}

TEST(PadMappingFile, TheBuiltInTableReadsWithoutAWord) {
  std::vector<PadMapping> pads;
  std::vector<std::string> errors;
  platform::parsePadMappings(platform::builtInPadMappingText(), "built-in", pads, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(pads.size(), platform::builtInPadMappings().size());
  // Every entry gives the console's select, back, pause and the arrows.
  for (const PadMapping& pad : pads) {
    SCOPED_TRACE(pad.names.front());
    std::vector<int> given;
    for (int b : pad.buttons) given.push_back(b);
    for (int b : {kX, kB, kA, kStart})
      EXPECT_NE(std::find(given.begin(), given.end(), b), given.end()) << b;
    EXPECT_EQ(pad.axes[0], (std::array<int, 2>{kLeft, kRight}));
    EXPECT_EQ(pad.axes[1], (std::array<int, 2>{kUp, kDown}));
    EXPECT_TRUE(pad.hats[0]);
  }
}

TEST(PadMappingChoice, ByNameThenDefaultWithThePlayersFileFirst) {
  std::vector<PadMapping> own;
  std::vector<std::string> errors;
  platform::parsePadMappings("pad Shiny\nbutton 5 X\n", "own", own, errors);
  struct Case {
    const char* name;
    int buttons, axes, hats;
    const char* which;
    int selectButton;  // the pad button that is the console's X
  } cases[] = {
      {"Microsoft X-Box 360 pad", 11, 8, 1, "X-Box 360", 0},
      {"Xbox 360 Controller", 11, 6, 1, "Xbox 360", 0},
      {"Xbox Wireless Controller", 11, 6, 1, "Xbox Wireless", 0},
      {"Sony Interactive Entertainment Wireless Controller", 13, 6, 1,
       "Sony Interactive Entertainment Wireless Controller", 0},
      {"PS4 Controller", 13, 6, 1, "PS4 Controller", 0},
      {"usb gamepad", 10, 2, 0, "USB Gamepad", 2},
      {"Shiny Pad (own file)", 6, 2, 1, "Shiny", 5},
      {"Nameless Thing", 12, 4, 1, "default", 0},
      {"", 4, 2, 0, "default", 0},
      {"Buttons only", 19, 0, 0, "console", kX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string which;
    const PadMapping pad =
        platform::choosePadMapping(own, c.name, c.buttons, c.axes, c.hats, which);
    EXPECT_EQ(which, c.which);
    EXPECT_EQ(pad.buttons[c.selectButton], kX);
  }
}

class Translator : public testing::Test {
 protected:
  void SetUp() override {
    std::string which;
    translator.setMapping(platform::choosePadMapping({}, "Xbox 360 Controller", 11, 6, 1, which));
  }
  // The console events one pad event turns into: "+N" a press, "-N" a release.
  std::vector<std::string> feed(const SDL_Event& event) {
    std::vector<SDL_Event> out;
    EXPECT_TRUE(translator.translate(event, out));
    std::vector<std::string> shown;
    for (const SDL_Event& e : out) {
      EXPECT_EQ(e.jbutton.which, 0);
      shown.push_back((e.type == SDL_JOYBUTTONDOWN ? "+" : "-") + std::to_string(e.jbutton.button));
    }
    return shown;
  }
  std::vector<std::string> axis(int number, int value) {
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = static_cast<Uint8>(number);
    e.jaxis.value = static_cast<Sint16>(value);
    return feed(e);
  }
  std::vector<std::string> hat(Uint8 value) {
    SDL_Event e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.value = value;
    return feed(e);
  }
  std::vector<std::string> button(int number, bool down) {
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.button = static_cast<Uint8>(number);
    return feed(e);
  }
  PadTranslator translator;
};

using Events = std::vector<std::string>;

TEST_F(Translator, AStickPressesOncePastTheDeadZoneAndLetsGoNearTheMiddle) {
  struct Step {
    int value;
    Events expected;
  } steps[] = {
      {3000, {}},             // within the dead zone
      {7999, {}},             // just short of it
      {8000, {"+6"}},         // Right
      {32767, {}},            // held further: no second press
      {9000, {}},             // wobbling back and forth past the edge
      {7000, {}},             // ... and just inside it: still held
      {30000, {}},            //
      {4001, {}},             // above half the dead zone: still held
      {4000, {"-6"}},         // let go
      {7999, {}},             // inside again: nothing until the edge
      {-32768, {"+2"}},       // full left
      {32767, {"-2", "+6"}},  // swung across: left lets go first
      {0, {"-6"}},            //
  };
  for (const Step& s : steps) EXPECT_EQ(axis(0, s.value), s.expected) << "at " << s.value;
  // The other stick and the triggers (axes 2 to 5) stand for nothing.
  for (int a = 2; a < 6; ++a) EXPECT_EQ(axis(a, -32768), Events{}) << a;
}

TEST_F(Translator, TheHatGivesArrowsAndSharesThemWithTheStick) {
  EXPECT_EQ(hat(SDL_HAT_UP), (Events{"+0"}));
  EXPECT_EQ(hat(SDL_HAT_RIGHTUP), (Events{"+6"}));  // Up stays down
  EXPECT_EQ(hat(SDL_HAT_RIGHT), (Events{"-0"}));
  // The stick takes Right too: one press in all, released by the last.
  EXPECT_EQ(axis(0, 20000), Events{});
  EXPECT_EQ(hat(SDL_HAT_CENTERED), Events{});
  EXPECT_EQ(axis(0, 0), (Events{"-6"}));
  EXPECT_EQ(hat(SDL_HAT_LEFTDOWN), (Events{"+4", "+2"}));
  EXPECT_EQ(hat(SDL_HAT_CENTERED), (Events{"-4", "-2"}));
}

TEST_F(Translator, ButtonsTakeTheirConsoleNumbersAndUnmappedOnesNothing) {
  EXPECT_EQ(button(0, true), (Events{"+15"}));  // bottom face button: X
  EXPECT_EQ(button(0, true), Events{});         // a repeated press is not a new one
  EXPECT_EQ(button(0, false), (Events{"-15"}));
  EXPECT_EQ(button(1, true), (Events{"+13"}));  // right: B
  EXPECT_EQ(button(2, true), (Events{"+12"}));  // left: A
  EXPECT_EQ(button(7, true), (Events{"+8"}));   // Start
  EXPECT_EQ(button(10, true), Events{});        // the right stick's click
  EXPECT_EQ(button(255, false), Events{});
  SDL_Event key = {};
  key.type = SDL_KEYDOWN;
  std::vector<SDL_Event> out;
  EXPECT_FALSE(translator.translate(key, out));
  EXPECT_TRUE(out.empty());
}

// ---- whole runs ----

const char* const kMarker = "image boxmenuclosed_US.png 53 ";

TEST(PadPlay, APadFindsItsWayRoundTheMainMenu) {
  const GameRun run = runGame(
      "pad Microsoft X-Box 360 pad\n"
      "press pad:0\nwait 100\n"    // X: past the notice page
      "hat 0 down\nwait 100\n"     // Play -> Options
      "hat 0 centre\nwait 100\n"   //
      "axis 1 20000\nwait 100\n"   // the stick: Options -> Highscores
      "axis 1 32767\nwait 500\n"   // held: the cursor stays
      "axis 1 6000\nwait 100\n"    // eased off, not let go
      "axis 1 0\nwait 100\n"       //
      "axis 1 -5000\nwait 100\n"   // a nudge within the dead zone
      "axis 1 -32768\nwait 100\n"  // up: -> Options
      "axis 1 0\nwait 100\n"       //
      "press pad:1\nwait 100\n"    // B means nothing on the menu
      "press key:escape\nwait 100\n",
      {testSettings()});
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("pad 'Microsoft X-Box 360 pad' as 'X-Box 360'"));
  EXPECT_EQ(numbersAfter(framesOf(run), kMarker), (std::vector<int>{70, 90, 110, 90}));
}

TEST(PadPlay, ThePlayersFileMapsAnUnknownPadAndItsBadLinesAreNamed) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.prepare = [](const std::string& dir) {
    std::ofstream(dir + "/bankora/gamepads.txt") << "pad Odd Pad\n"
                                                    "button 7 X\n"
                                                    "button 9 Q\n"
                                                    "axis 5 Down Up\n"
                                                    "axis 300 Up Down\n";
  };
  const GameRun run = runGame(
      "pad Odd Pad 2000\n"
      "press pad:7\nwait 100\n"
      "axis 5 -20000\nwait 100\n"  // the negative end is Down here
      "axis 5 0\nwait 100\n"
      "press key:escape\nwait 100\n",
      setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("pad 'Odd Pad 2000' as 'Odd Pad'"));
  EXPECT_NE(run.stderrText.find("bankora/gamepads.txt:3: unknown console button 'Q'"),
            std::string::npos)
      << run.stderrText;
  EXPECT_NE(run.stderrText.find("bankora/gamepads.txt:5: bad axis number '300'"), std::string::npos)
      << run.stderrText;
  EXPECT_EQ(numbersAfter(framesOf(run), kMarker), (std::vector<int>{70, 90}));
}

}  // namespace
