#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/context.h"
#include "screens/session.h"
#include "platform/platform.h"
#include "screens/input.h"
#include "store/settings.h"

namespace {

SDL_Event buttonEvent(Uint8 type, int button) {
  SDL_Event event{};
  event.type = type;
  event.jbutton.type = type;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = type == SDL_JOYBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  return event;
}

SDL_Event keyEvent(Uint8 type, SDLKey key) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event press(int button) { return buttonEvent(SDL_JOYBUTTONDOWN, button); }
SDL_Event pressKey(SDLKey key) { return keyEvent(SDL_KEYDOWN, key); }

// Which of the shared meanings an event has, as one string ("select up").
std::string meanings(const SDL_Event& event) {
  std::string out;
  auto add = [&](bool yes, const char* name) {
    if (yes) out += out.empty() ? name : std::string(" ") + name;
  };
  add(isSelect(event), "select");
  add(isVolUp(event), "volup");
  add(isVolDown(event), "voldown");
  add(isQuitKey(event), "quit");
  add(isMoveUp(event), "up");
  add(isMoveDown(event), "down");
  add(isMoveLeft(event), "left");
  add(isMoveRight(event), "right");
  return out;
}

}  // namespace

TEST(Controls, SharedMeaningsOfButtonsAndKeys) {
  const struct {
    SDL_Event event;
    const char* meaning;
  } cases[] = {
      {press(Up), "up"},
      {press(Down), "down"},
      {press(Left), "left"},
      {press(Right), "right"},
      {press(X), "select"},
      {press(VolUp), "volup"},
      {press(VolDown), "voldown"},
      // Diagonals and the unused buttons mean nothing.
      {press(UpLeft), ""},
      {press(DownLeft), ""},
      {press(DownRight), ""},
      {press(UpRight), ""},
      {press(Select), ""},
      {press(Y), ""},
      {press(Click), ""},
      {pressKey(SDLK_UP), "up"},
      {pressKey(SDLK_DOWN), "down"},
      {pressKey(SDLK_LEFT), "left"},
      {pressKey(SDLK_RIGHT), "right"},
      {pressKey(SDLK_s), "select"},
      {pressKey(SDLK_RETURN), "select"},
      {pressKey(SDLK_SPACE), "select"},
      {pressKey(SDLK_c), "volup"},
      {pressKey(SDLK_v), "voldown"},
      {pressKey(SDLK_ESCAPE), "quit"},
      {pressKey(SDLK_CLEAR), "quit"},
      {pressKey(SDLK_BACKSPACE), ""},  // not B: name entry reads it as Start
      // Releases never act.
      {buttonEvent(SDL_JOYBUTTONUP, X), ""},
      {keyEvent(SDL_KEYUP, SDLK_s), ""},
      {keyEvent(SDL_KEYUP, SDLK_ESCAPE), ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(meanings(c.event), c.meaning)
        << "type " << int(c.event.type) << " button " << int(c.event.jbutton.button) << " key "
        << int(c.event.key.keysym.sym);
  }
}

TEST(Controls, ButtonsAndKeysWithTheSameNumberStayApart) {
  // Key symbols that share a number with a button, and buttons whose number
  // is a key symbol: each is read by its own kind only.
  EXPECT_FALSE(isButton(pressKey(SDLK_CLEAR), A));          // 12
  EXPECT_FALSE(isButton(pressKey(SDLK_RETURN), B));         // 13
  EXPECT_FALSE(isButton(pressKey(SDLK_BACKSPACE), Start));  // 8
  EXPECT_FALSE(isKey(press(SDLK_CLEAR), SDLK_CLEAR));
  EXPECT_FALSE(isKey(press(SDLK_RETURN), SDLK_RETURN));
  EXPECT_FALSE(isKey(press(SDLK_s), SDLK_s));
  EXPECT_EQ(meanings(press(SDLK_s)), "");                      // button 115
  EXPECT_EQ(meanings(press(SDLK_ESCAPE)), "");                 // button 27
  EXPECT_EQ(meanings(press(SDLK_c)), "");                      // button 99
  EXPECT_EQ(meanings(pressKey(static_cast<SDLKey>(X))), "");   // key 15
  EXPECT_EQ(meanings(pressKey(static_cast<SDLKey>(Up))), "");  // key 0
  EXPECT_TRUE(isButton(press(Start), Start));
  EXPECT_TRUE(isKey(pressKey(SDLK_x), SDLK_x));
}

TEST(Controls, VolumeButtonsStepTheVolume) {
  settings = defaultSettings();
  settings.volume = 5;
  EXPECT_TRUE(handleVolume(press(VolUp)));
  EXPECT_EQ(settings.volume, 6);
  EXPECT_TRUE(handleVolume(pressKey(SDLK_v)));
  EXPECT_TRUE(handleVolume(pressKey(SDLK_v)));
  EXPECT_EQ(settings.volume, 4);
  EXPECT_FALSE(handleVolume(press(X)));
  EXPECT_FALSE(handleVolume(buttonEvent(SDL_JOYBUTTONUP, VolUp)));
  EXPECT_EQ(settings.volume, 4);
}

// The same input as the program gets it: scripted, on the virtual clock.
class ScriptedInput : public testing::Test {
 protected:
  void start(const std::string& script) {
    platform::Options options;
    options.headless = true;
    options.virtualClock = true;
    options.inputText = script;
    options.hasInput = true;
    std::string error;
    ASSERT_TRUE(platform::configure(options, error)) << error;
    scriptEnded = false;
    platform::setScriptEndHandler([] { scriptEnded = true; });
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    screen = platform::setVideoMode(320, 240, 32, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr);
    settings = defaultSettings();
    quitRequested = 0;
  }
  void TearDown() override {
    platform::reset();
    SDL_Quit();
    screen = nullptr;
    quitRequested = 0;
  }

  // The next batch of events: polls until some arrive, then until the queue
  // is empty again.
  std::vector<SDL_Event> nextBatch() {
    std::vector<SDL_Event> batch;
    SDL_Event event;
    for (int polls = 0; polls < 100000 && !scriptEnded; ++polls) {
      if (platform::pollEvent(&event)) {
        if (batch.empty()) batchTicks = platform::ticks();
        batch.push_back(event);
      } else if (!batch.empty()) {
        break;
      }
    }
    return batch;
  }

  Uint32 batchTicks = 0;  // when the latest batch arrived
  static bool scriptEnded;
};

bool ScriptedInput::scriptEnded = false;

TEST_F(ScriptedInput, StepsWithoutWaitArriveInOneBatch) {
  start("wait 10\npress Down\npress Down\npress key:s\nwait 10\npress UpLeft\n");
  std::vector<SDL_Event> batch = nextBatch();
  std::string seen;
  for (const SDL_Event& event : batch) seen += meanings(event) + ",";
  // Each press is a down and an up event; only the downs mean something.
  EXPECT_EQ(seen, "down,,down,,select,,");
  EXPECT_EQ(batchTicks, 10u);

  // The next step waits 10 ms from the delivery of the one before.
  batch = nextBatch();
  ASSERT_EQ(batch.size(), 2u);
  EXPECT_TRUE(isButton(batch[0], UpLeft));
  EXPECT_EQ(meanings(batch[0]), "");  // a diagonal does nothing
  EXPECT_EQ(batchTicks, 20u);
}

TEST_F(ScriptedInput, WaitForButtonEndsOnVolUpWithTheVolumeRaised) {
  start("wait 20\npress VolUp\nwait 50\npress X\n");
  settings.volume = 5;
  waitForButton();
  EXPECT_EQ(settings.volume, 6);
  EXPECT_LT(platform::ticks(), 70u);  // the X press is still to come
  EXPECT_FALSE(scriptEnded);
}

TEST_F(ScriptedInput, WaitForButtonIgnoresReleasesAndOtherEvents) {
  start("wait 10\nrelease X\nrelease key:s\nwait 30\npress key:v\n");
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&mouse);
  waitForButton();
  // Ended by the key press 40 ms in; key v is any key here, not a volume step.
  EXPECT_GE(platform::ticks(), 40u);
  EXPECT_EQ(settings.volume, 10);
  EXPECT_EQ(quitRequested, 0);
}

TEST_F(ScriptedInput, WaitForButtonTakesTheQuitKeys) {
  for (const char* key : {"key:escape", "key:clear"}) {
    SCOPED_TRACE(key);
    start(std::string("press ") + key + "\n");
    waitForButton();
    EXPECT_EQ(quitRequested, 1);
    TearDown();
  }
}
