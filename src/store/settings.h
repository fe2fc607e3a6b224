// The player's settings: a 16-byte record kept in bankora/settings.dat.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rules/variant.h"  // the country values

struct Settings {
  uint8_t reserved[8];
  uint8_t music;      // 1 on, 0 off
  uint8_t sfx;        // 1 on, 0 off
  uint8_t speech;     // 1 on, 0 off
  uint8_t country;    // 1 USA, 2 UK
  uint8_t skipIntro;  // 0 the intro plays, 1 it is skipped
  uint8_t volume;     // 1..10; 1 is silence, shown as "Off"
  uint8_t gender;     // 1 Male, 2 Female, 3 Robot, 4 Alien, 5 Rover
  uint8_t reserved2;
};
static_assert(sizeof(Settings) == 16, "the settings record is 16 bytes");

extern Settings settings;

constexpr const char* kSettingsFile = "settings.dat";  // in the save directory (locations.h)
constexpr int kSettingsFileSize = 256;

// The defaults (no file, or "Reset Settings").
Settings defaultSettings();
// Fills the record from the file or the defaults, repairing out-of-range
// fields one by one, then applies the volume. A file that is there but
// cannot be read is said on stderr.
void loadSettings();
// Writes the 256-byte file safely (new file beside the old, then renamed),
// holding the data directory's lock. False when it could not be saved (said
// on stderr; the caller tells the player).
bool saveSettings();
// 0 one step down, 1 one step up, anything else: apply the current level.
void changeVolume(uint8_t direction);
// Mixer volume (0..128) of a level; 0 for a level outside 1..10.
int mixerVolumeForLevel(int level);
// Decodes a file's bytes into a record (missing bytes are zero) and repairs
// bad fields; pure, for tests and fuzzing.
Settings settingsFromBytes(const uint8_t* bytes, std::size_t length);
