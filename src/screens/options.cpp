#include "screens/options.h"

#include <algorithm>
#include <cstdio>

#include "platform/platform.h"
#include "render/context.h"
#include "render/text.h"
#include "screens/hints.h"
#include "screens/input.h"
#include "screens/menu_frame.h"
#include "screens/menu_list.h"
#include "screens/save_notice.h"
#include "screens/session.h"
#include "store/scores.h"
#include "store/settings.h"

namespace {

// Where the value of an item is written, on the item's own line.
constexpr int kValueX = 186;
// Where the items start (as drawMenuItems writes them), and the least room
// between an item and its value.
constexpr int kItemX = 76;
constexpr int kValueGap = 6;

// Draws the parts of an options screen that come before the hint bar: the
// frame, the title, the items with their values (nullptr for none) and the
// marker. Returns true in the pass in which the opening animation ends.
bool drawOptionsScreen(const char* title, int titleX, const char* const* items,
                       const char* const* values, MenuList& menu) {
  drawMenuBackdrop();
  drawTextMedium(screen, title, titleX, 39, 255, 255, 255);
  drawMenuItems(items, menu.itemCount);
  for (int k = 1; values && k <= menu.itemCount; ++k) {
    if (!values[k - 1]) continue;
    // A long item pushes its value right, so that the two never touch.
    const int x = std::max(kValueX, kItemX + textWidth(20, items[k - 1]) + kValueGap);
    drawTextMedium(screen, values[k - 1], x, 45 + 20 * k, 255, 255, 255);
  }
  return drawMenuMarker(menu);
}

void finishFrame() {
  drawControlHints();
  platform::flip(screen);
}

// Inputs every options screen treats alike: the window's close button
// (which saves the settings before the program ends), the volume buttons,
// the quit keys (which leave the screen) and moving the selection. On the Options menu itself the
// joystick stops at the ends of the list and does nothing during the opening animation, while the
// arrow keys wrap; the sub-menus wrap either way. Returns true when the event was one of these.
bool handleCommonInput(const SDL_Event& event, MenuList& menu, bool& leave,
                       bool joystickStops = false) {
  // Closing the window keeps the settings, as leaving Options does.
  if (event.type == SDL_QUIT) saveSettings();
  const SharedInput shared = takeSharedInput(event, Pausing::Never);
  if (shared == SharedInput::QuitKey) leave = true;
  if (shared != SharedInput::Other) return true;
  if (joystickStops && isButton(event, Up)) {
    selectPreviousStopping(menu);
    return true;
  }
  if (joystickStops && isButton(event, Down)) {
    selectNextStopping(menu);
    return true;
  }
  if (isMoveUp(event)) {
    moveMenuUp(menu);
    return true;
  }
  if (isMoveDown(event)) {
    moveMenuDown(menu);
    return true;
  }
  return false;
}

const char* onOff(uint8_t value) { return value ? "On" : "Off"; }

void toggle(uint8_t& value) { value = value ? 0 : 1; }

}  // namespace

void showOptions() {
  enum Item { General = 1, Sound, SaveData, Exit };
  static const char* const items[] = {"General Settings", "Sound Settings", "Save Data Settings",
                                      "Exit Options"};
  MenuList menu;
  menu.itemCount = 4;
  bool leave = false;
  while (!leave) {
    if (drawOptionsScreen("Options", 123, items, nullptr, menu)) {
      switch (menu.selected) {
        case General:
          showGeneralSettings();
          continue;
        case Sound:
          showSoundSettings();
          continue;
        case SaveData:
          showSaveSettings();
          continue;
        case Exit:
          leave = true;
          break;
      }
    }
    finishFrame();
    if (leave) break;

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      if (handleCommonInput(event, menu, leave, true)) continue;
      if (isSelect(event)) menu.chosen = true;
    }
  }
  // However the menu is left, the settings are kept.
  if (!saveSettings()) showSaveFailure("The settings");
}

void showGeneralSettings() {
  enum Item { Country = 1, SkipIntro, Gender, Exit };
  static const char* const items[] = {"Country -", "Skip Intro -", "Voice -",
                                      "Exit General Settings"};
  static const char* const genders[] = {"Male", "Female", "Robot", "Alien", "Rover"};
  MenuList menu;
  menu.itemCount = 4;

  // Left, Right and X make the same change. The other voices are reached
  // with A alone: Left and Right only swap between the two human voices.
  const auto changeSelected = [&menu]() {
    switch (menu.selected) {
      case Country:
        // The variant cannot change in the middle of a game.
        if (!gameInProgress) settings.country = settings.country == US ? UK : US;
        break;
      case SkipIntro:
        toggle(settings.skipIntro);
        break;
      case Gender:
        settings.gender = settings.gender == 1 ? 2 : 1;
        break;
    }
  };

  bool leave = false;
  while (!leave) {
    const bool knownGender = settings.gender >= 1 && settings.gender <= 5;
    const char* values[] = {currentVariant().name, settings.skipIntro ? "Yes" : "No",
                            knownGender ? genders[settings.gender - 1] : nullptr, nullptr};
    if (drawOptionsScreen("General", 123, items, values, menu) && menu.selected == Exit) {
      leave = true;
    }
    finishFrame();
    if (leave) break;

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      if (handleCommonInput(event, menu, leave)) continue;
      if (isMoveLeft(event) || isMoveRight(event)) {
        changeSelected();
      } else if (isSelect(event)) {
        changeSelected();
        menu.chosen = true;
      } else if (isButton(event, A) || isKey(event, SDLK_a)) {
        if (menu.selected == Gender)
          settings.gender = settings.gender >= 5 ? 1 : settings.gender + 1;
        menu.chosen = true;
      }
    }
  }
}

void showSoundSettings() {
  enum Item { Music = 1, Speech, Sfx, Volume, Exit };
  static const char* const items[] = {"Music -", "Speech -", "SFX -", "Volume -",
                                      "Exit Sound Settings"};
  MenuList menu;
  menu.itemCount = 5;

  const auto toggleSelected = [&menu]() {
    if (menu.selected == Music) toggle(settings.music);
    if (menu.selected == Speech) toggle(settings.speech);
    if (menu.selected == Sfx) toggle(settings.sfx);
  };

  bool leave = false;
  while (!leave) {
    char volume[4];
    std::snprintf(volume, sizeof volume, "%d", settings.volume);
    // Level 1 is silence.
    const char* values[] = {onOff(settings.music), onOff(settings.speech), onOff(settings.sfx),
                            settings.volume == 1 ? "Off" : volume, nullptr};
    if (drawOptionsScreen("Sound", 130, items, values, menu) && menu.selected == Exit) {
      leave = true;
    }
    drawControlHints();
    // Switching the music off silences it at once; switching it on waits for
    // the next screen that starts the music.
    if (settings.music == 0) platform::pauseMusic();
    platform::flip(screen);
    if (leave) break;

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      if (handleCommonInput(event, menu, leave)) continue;
      if (isMoveLeft(event)) {
        toggleSelected();
        if (menu.selected == Volume) changeVolume(0);
      } else if (isMoveRight(event)) {
        toggleSelected();
        if (menu.selected == Volume) changeVolume(1);
      } else if (isSelect(event)) {
        toggleSelected();
        menu.chosen = true;
      }
    }
  }
}

void showSaveSettings() {
  enum Item { ResetSettings = 1, ResetScores, Exit };
  static const char* const items[] = {"Reset Settings", "Reset Highscores", "Exit Save Settings"};
  MenuList menu;
  menu.itemCount = 3;
  bool resetSettingsChosen = false;
  bool resetScoresChosen = false;
  bool leave = false;
  while (!leave) {
    if (drawOptionsScreen("Save", 137, items, nullptr, menu)) {
      if (menu.selected == ResetSettings) resetSettingsChosen = true;
      if (menu.selected == ResetScores) resetScoresChosen = true;
      if (menu.selected == Exit) leave = true;
    }
    finishFrame();
    if (leave) break;

    SDL_Event event;
    while (platform::pollEvent(&event)) {
      if (handleCommonInput(event, menu, leave)) continue;
      if (isSelect(event)) menu.chosen = true;
    }
  }

  // The resets take effect when the screen is left, whichever way.
  if (resetSettingsChosen) {
    const uint8_t country = settings.country;
    settings = defaultSettings();
    if (gameInProgress) settings.country = country;  // the game goes on in its variant
    changeVolume(3);
    if (!saveSettings()) showSaveFailure("The settings");
  }
  if (resetScoresChosen) {
    scoresUS = defaultScoreTable();
    scoresUK = defaultScoreTable();
    if (!saveScores()) showSaveFailure("The high scores");
  }
}
