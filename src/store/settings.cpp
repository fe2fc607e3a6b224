#include "store/settings.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "store/atomic_file.h"
#include "store/locations.h"

Settings settings;

Settings defaultSettings() {
  Settings defaults{};
  defaults.music = 1;
  defaults.sfx = 1;
  defaults.speech = 1;
  defaults.country = US;
  defaults.skipIntro = 0;
  defaults.volume = 10;
  defaults.gender = 1;
  return defaults;
}

namespace {

uint8_t withinOr(uint8_t value, uint8_t low, uint8_t high, uint8_t fallback) {
  return value >= low && value <= high ? value : fallback;
}

}  // namespace

Settings settingsFromBytes(const uint8_t* bytes, std::size_t length) {
  Settings read{};
  if (bytes) std::memcpy(&read, bytes, length < sizeof read ? length : sizeof read);

  // A damaged or hand-edited file must not reach screens that cannot show
  // its values: each field outside its range falls back to its default on
  // its own, and the rest of the record is kept.
  const Settings defaults = defaultSettings();
  Settings repaired{};
  repaired.music = withinOr(read.music, 0, 1, defaults.music);
  repaired.sfx = withinOr(read.sfx, 0, 1, defaults.sfx);
  repaired.speech = withinOr(read.speech, 0, 1, defaults.speech);
  repaired.country = withinOr(read.country, US, UK, defaults.country);
  repaired.skipIntro = withinOr(read.skipIntro, 0, 1, defaults.skipIntro);
  repaired.volume = withinOr(read.volume, 1, 10, defaults.volume);
  repaired.gender = withinOr(read.gender, 1, 5, defaults.gender);
  return repaired;
}

void loadSettings() {
  std::vector<uint8_t> bytes;
  platform::FileProblem problem;
  const std::string path = store::saveFile(kSettingsFile);
  if (platform::readFileStart(path.c_str(), kSettingsFileSize, bytes, problem)) {
    settings = settingsFromBytes(bytes.data(), bytes.size());
  } else {
    // No file yet: the defaults, and nothing is written until the player
    // leaves the Options menu. A file that is there but cannot be read (no
    // permission, a directory or a FIFO in its place) is no file at all,
    // not a file of zeros that would switch the sound off; it is said, as
    // the next save will replace it.
    if (!problem.missing) {
      std::fprintf(stderr, "bankora: cannot read %s (%s); the default settings are used\n",
                   path.c_str(), problem.text.c_str());
    }
    settings = defaultSettings();
  }
  changeVolume(3);
}

bool saveSettings() {
  uint8_t bytes[kSettingsFileSize] = {};
  std::memcpy(bytes, &settings, sizeof settings);
  const std::string path = store::saveFile(kSettingsFile);
  const DirectoryLock lock(store::locations().saves.c_str());
  if (lock.busy()) {
    warnNotSaved(path.c_str());
    return false;
  }
  return writeFileAtomically(path.c_str(), bytes, sizeof bytes);
}

int mixerVolumeForLevel(int level) {
  if (level == 10) return MIX_MAX_VOLUME;  // full volume, not 13 x 9
  if (level >= 2 && level <= 9) return 13 * (level - 1);
  return 0;  // level 1 is silence ("Off"); anything else is silent too
}

void changeVolume(uint8_t direction) {
  if (direction == 0 && settings.volume > 1) --settings.volume;
  if (direction == 1 && settings.volume <= 9) ++settings.volume;
  platform::setVolume(settings.volume, mixerVolumeForLevel(settings.volume));
}
