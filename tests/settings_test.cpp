/*
 * Tests the settings record: its defaults, its 256-byte file with the 16-byte record at the front,
 * loading and saving through the global settings inside a scoped work directory, the repair of
 * each out-of-range field on reading, the volume level table and volume steps. Records are
 * compared byte by byte, so every field and every reserved byte counts. loadSettings, saveSettings
 * and changeVolume work on the global settings, while settingsFromBytes and mixerVolumeForLevel
 * are checked directly.
 */
#include "store/settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/work_dir.h"

namespace {

// Raw bytes of the record as it lies in memory; the tests treat this as 16 bytes, with the fields
// at offsets 8 to 14 and the other bytes reserved.
std::vector<uint8_t> recordBytes(const Settings& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

// A file as the game writes it: the record padded with zeros up to kSettingsFileSize, which is 256
// bytes.
std::vector<uint8_t> fileOf(const Settings& record) {
  std::vector<uint8_t> bytes = recordBytes(record);
  bytes.resize(kSettingsFileSize, 0);
  return bytes;
}

void expectSame(const Settings& actual, const Settings& expected) {
  EXPECT_EQ(recordBytes(actual), recordBytes(expected));
}

Settings sample() {
  Settings s = defaultSettings();
  s.music = 0;
  s.sfx = 1;
  s.speech = 0;
  s.country = UK;
  s.skipIntro = 1;
  s.volume = 4;
  s.gender = 5;
  return s;
}

}  // namespace

TEST(Settings, DefaultsAreTheFreshGame) {
  const Settings d = defaultSettings();
  // Bytes 8 to 14 are music, sfx, speech, country, skipIntro, volume and gender: sounds on,
  // country 1, intro not skipped, volume 10, gender 1.
  const uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 10, 1, 0};
  EXPECT_EQ(recordBytes(d), std::vector<uint8_t>(expected, expected + 16));
}

TEST(Settings, NoFileGivesTheDefaultsAndWritesNothing) {
  ScopedWorkDir dir;
  // The global is set to non-default values first, so a load that left it untouched would fail the
  // check.
  settings = sample();
  loadSettings();
  expectSame(settings, defaultSettings());
  EXPECT_TRUE(dir.list("bankora").empty());
}

TEST(Settings, SavedFileIsTheRecordAndZeros) {
  ScopedWorkDir dir;
  settings = sample();
  saveSettings();
  const std::vector<uint8_t> file = dir.read("bankora/settings.dat");
  ASSERT_EQ(file.size(), 256u);
  // The sample's fields sit at offsets 8 to 14 (UK is 2), and the reserved bytes are written as
  // zero.
  const uint8_t expected[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 4, 5, 0};
  EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 16),
            std::vector<uint8_t>(expected, expected + 16));
  EXPECT_EQ(std::vector<uint8_t>(file.begin() + 16, file.end()), std::vector<uint8_t>(240, 0));
  // Only the file itself is left: no temporary file beside it.
  EXPECT_EQ(dir.list("bankora"), std::vector<std::string>{"settings.dat"});

  settings = defaultSettings();
  loadSettings();
  expectSame(settings, sample());
}

TEST(Settings, BytesAfterTheRecordAreIgnored) {
  ScopedWorkDir dir;
  std::vector<uint8_t> file = fileOf(sample());
  // Byte 16 gets 113, byte 17 gets 120, and so on, so that any read past the record would change
  // the result.
  for (size_t i = 16; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 7 + 1);
  file.resize(300, 0xFF);  // longer than it should be, too
  dir.write("bankora/settings.dat", file);
  loadSettings();
  expectSame(settings, sample());
}

TEST(Settings, EachBadFieldFallsBackToItsDefaultAlone) {
  struct Case {
    size_t offset;
    uint8_t bad;
    uint8_t repaired;
  };
  // Each case puts one bad byte into the sample, and only that byte is repaired to its default:
  // for example, volume 11 becomes 10 while gender stays 5.
  const Case cases[] = {
      {8, 2, 1},   {8, 255, 1},                  // music
      {9, 2, 1},                                 // sfx
      {10, 7, 1},                                // speech
      {11, 0, 1},  {11, 3, 1},                   // country
      {12, 2, 0},                                // skipIntro
      {13, 0, 10}, {13, 11, 10}, {13, 200, 10},  // volume
      {14, 0, 1},  {14, 6, 1},                   // gender
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "byte " << c.offset << " = " << int(c.bad));
    std::vector<uint8_t> file = fileOf(sample());
    file[c.offset] = c.bad;
    Settings expected = sample();
    // Writes the repaired value at the same offset in the expected record, relying on the byte
    // layout that recordBytes exposes.
    reinterpret_cast<uint8_t*>(&expected)[c.offset] = c.repaired;
    expectSame(settingsFromBytes(file.data(), file.size()), expected);
  }
  // Reserved bytes are not kept.
  std::vector<uint8_t> file = fileOf(sample());
  file[0] = 9;
  file[15] = 9;
  expectSame(settingsFromBytes(file.data(), file.size()), sample());
}

TEST(Settings, ShortFileLeavesMissingFieldsZeroThenRepairs) {
  ScopedWorkDir dir;
  std::vector<uint8_t> file = recordBytes(sample());
  // Twelve bytes reach only through country at offset 11, so skipIntro, volume and gender are read
  // as zero.
  file.resize(12);  // music, sfx, speech and country only
  dir.write("bankora/settings.dat", file);
  loadSettings();
  Settings expected = sample();
  expected.skipIntro = 0;  // zero is a valid value
  expected.volume = 10;    // zero is not: the default
  expected.gender = 1;
  expectSame(settings, expected);

  // An empty file: everything zero, then the fields that cannot be zero.
  Settings empty = settingsFromBytes(nullptr, 0);
  // Country, volume and gender read as 0 are repaired to 1, 10 and 1, while the on/off fields stay
  // at 0.
  const uint8_t expectedEmpty[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 10, 1, 0};
  EXPECT_EQ(recordBytes(empty), std::vector<uint8_t>(expectedEmpty, expectedEmpty + 16));
}

TEST(Settings, VolumeTable) {
  // Levels 2 to 9 give 13 per step above 1 (level 5 gives 52), level 10 gives 128, and level 1 and
  // anything outside 1 to 10 give 0.
  const int expected[] = {0, 0, 13, 26, 39, 52, 65, 78, 91, 104, 128, 0};
  for (int level = 0; level <= 11; ++level) {
    EXPECT_EQ(mixerVolumeForLevel(level), expected[level]) << "level " << level;
  }
  EXPECT_EQ(mixerVolumeForLevel(255), 0);
  EXPECT_EQ(mixerVolumeForLevel(-1), 0);
}

TEST(Settings, VolumeStepsStopAtBothEnds) {
  struct Case {
    uint8_t from, direction, to;
  };
  // Direction 1 raises and 0 lowers, while any other value does nothing; steps stop at 1 and 10,
  // though 0 can still rise to 1 and 11 can drop to 10.
  const Case cases[] = {
      {10, 1, 10}, {9, 1, 10}, {1, 0, 1}, {2, 0, 1},   {5, 3, 5},   {5, 0, 4},
      {5, 1, 6},   {0, 0, 0},  {0, 1, 1}, {11, 1, 11}, {11, 0, 10},
  };
  for (const Case& c : cases) {
    settings = defaultSettings();
    settings.volume = c.from;
    changeVolume(c.direction);
    EXPECT_EQ(settings.volume, c.to) << int(c.from) << " direction " << int(c.direction);
  }
}
