// Stand-in until this module lands.
#include "save/settings.h"

Settings settings;
Settings defaultSettings() { return Settings{}; }
void loadSettings() {}
void saveSettings() {}
void changeVolume(uint8_t) {}
// Every level maps to mixer volume 0.
int mixerVolumeForLevel(int) { return 0; }
// Any bytes give the same result as defaultSettings().
Settings settingsFromBytes(const uint8_t*, std::size_t) { return Settings{}; }
