// The settings reader takes whatever bytes are in bankora/settings.dat. Any
// input must give a record whose every field is in its range, and the
// record read back from its own file must be the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "store/settings.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Settings read = settingsFromBytes(data, size);
  check(read.music <= 1 && read.sfx <= 1 && read.speech <= 1 && read.skipIntro <= 1);
  check(read.country == US || read.country == UK);
  check(read.volume >= 1 && read.volume <= 10);
  check(read.gender >= 1 && read.gender <= 5);
  check(mixerVolumeForLevel(read.volume) >= 0 && mixerVolumeForLevel(read.volume) <= 128);

  uint8_t file[kSettingsFileSize] = {};
  std::memcpy(file, &read, sizeof read);
  const Settings again = settingsFromBytes(file, sizeof file);
  check(std::memcmp(&read, &again, sizeof read) == 0);
  return 0;
}
