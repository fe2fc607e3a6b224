// The check every sound file passes before the mixer sees it.
#include "app/wav_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Little-endian, low byte first, as RIFF stores every number.
void put32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Exactly four bytes, no terminator.
void putId(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

// The defaults describe a valid mono 22050 Hz 16-bit PCM file with 100 bytes of samples; each test
// changes only the fields it is about.
struct Header {
  uint32_t tag = 1, channels = 1, rate = 22050, bits = 16;
  uint32_t formatSize = 16;
  std::string before;      // whole chunks ahead of the format chunk
  std::string between;     // whole chunks between format and samples
  uint32_t samples = 100;  // bytes of samples present
  int64_t declared = -1;   // what the data chunk says (-1: the truth)
  bool dataChunk = true;
};

std::vector<uint8_t> wav(const Header& h) {
  std::vector<uint8_t> out;
  putId(out, "RIFF");
  put32(out, 0);  // the RIFF size is not relied on
  putId(out, "WAVE");
  out.insert(out.end(), h.before.begin(), h.before.end());
  putId(out, "fmt ");
  put32(out, h.formatSize);
  std::vector<uint8_t> format;
  put16(format, h.tag);
  put16(format, h.channels);
  put32(format, h.rate);
  // Byte rate and block align follow from the fields: at 44100 Hz, stereo 8-bit gives 88200 bytes
  // a second and 2 bytes a frame.
  put32(format, h.rate * h.channels * h.bits / 8);
  put16(format, h.channels * h.bits / 8);
  put16(format, h.bits);
  // Pads to formatSize, plus one byte when that is odd, as RIFF chunks are word-aligned. A
  // formatSize below 16 cuts the fields short instead, which is what the case with 2 needs.
  format.resize(h.formatSize + (h.formatSize & 1), 0);
  out.insert(out.end(), format.begin(), format.end());
  out.insert(out.end(), h.between.begin(), h.between.end());
  if (h.dataChunk) {
    putId(out, "data");
    put32(out, h.declared >= 0 ? static_cast<uint32_t>(h.declared) : h.samples);
    // Byte i holds i*7 modulo 256, so a sample's position can be checked: byte 1 is 7.
    for (uint32_t i = 0; i < h.samples; ++i) out.push_back(static_cast<uint8_t>(i * 7));
  }
  return out;
}

// The same layout as wav's chunks: id, little-endian size, body, and a pad byte after an odd body,
// so "INFOabc" takes 8 bytes.
std::string chunk(const char* id, const std::string& body) {
  std::string out(id, 4);
  for (int i = 0; i < 4; ++i) out += static_cast<char>(body.size() >> (8 * i));
  out += body;
  if (body.size() & 1) out += '\0';
  return out;
}

// Stereo 8-bit frames are 2 bytes, so 101 bytes hold 50 whole frames and 100 bytes are expected.
// The LIST and fact chunks must be skipped on the way.
TEST(WavFile, PlainPcmIsAcceptedAndHandedOnInItsPlainForm) {
  Header h;
  h.channels = 2;
  h.bits = 8;
  h.rate = 44100;
  h.samples = 101;  // a stray byte past the last whole frame is dropped
  h.before = chunk("LIST", "INFOabc");
  h.between = chunk("fact", "1234");
  const std::vector<uint8_t> file = wav(h);
  WavSound sound;
  ASSERT_EQ(checkWav(file.data(), file.size(), sound), "");
  EXPECT_EQ(sound.channels, 2);
  EXPECT_EQ(sound.rate, 44100);
  EXPECT_EQ(sound.bits, 8);
  EXPECT_EQ(sound.dataBytes, 100u);
  EXPECT_EQ(file[sound.dataOffset + 1], 7);

  // The rewritten file has the standard 44-byte header and the samples alone, and must itself pass
  // the check.
  const std::vector<uint8_t> plain = plainWav(file.data(), sound);
  ASSERT_EQ(plain.size(), 44u + 100u);
  WavSound again;
  ASSERT_EQ(checkWav(plain.data(), plain.size(), again), "");
  EXPECT_EQ(again.dataOffset, 44u);
  EXPECT_EQ(again.dataBytes, 100u);
  EXPECT_TRUE(std::equal(plain.begin() + 44, plain.end(), file.begin() + sound.dataOffset));
}

TEST(WavFile, DamagedHeadersAreRefusedSayingWhy) {
  struct Case {
    const char* what;
    Header header;
    std::string expected;
  };
  // Starts from the default Header and applies one change, so each case differs from a valid file
  // in one way.
  auto with = [](auto change) {
    Header h;
    change(h);
    return h;
  };
  // With 16-bit mono frames of 2 bytes, one byte of samples holds no whole frame. 0xFFFFFFF0 is a
  // declared size near the 32-bit limit.
  const Case cases[] = {
      {"no channels", with([](Header& h) { h.channels = 0; }), "it has 0 channels"},
      {"six channels", with([](Header& h) { h.channels = 6; }), "it has 6 channels"},
      {"no sample rate", with([](Header& h) { h.rate = 0; }), "its sample rate is 0 Hz"},
      {"absurd sample rate", with([](Header& h) { h.rate = 4000000000u; }),
       "its sample rate is 4000000000 Hz"},
      {"24-bit", with([](Header& h) { h.bits = 24; }), "it has 24-bit samples"},
      {"compressed", with([](Header& h) { h.tag = 2; }), "it is not plain PCM (format 2)"},
      {"short format chunk", with([](Header& h) { h.formatSize = 2; }),
       "its format chunk is cut short"},
      {"samples cut short", with([](Header& h) { h.declared = 100000; }),
       "its samples are cut short"},
      {"samples of 4 GiB", with([](Header& h) { h.declared = 0xFFFFFFF0u; }),
       "its samples are cut short"},
      {"no samples", with([](Header& h) { h.samples = 1; }), "it holds no samples"},
      {"no data chunk", with([](Header& h) { h.dataChunk = false; }), "it has no data chunk"},
      {"a chunk past the end", with([](Header& h) {
         // A LIST chunk declaring 65535 bytes with nothing after it. The explicit length keeps the
         // zero bytes, where a plain conversion from the literal would stop.
         h.between = std::string("LIST") + std::string("\xFF\xFF\x00\x00", 4);
         h.dataChunk = false;
       }),
       "a chunk runs past the end of the file"},
      {"samples before format", with([](Header& h) { h.before = chunk("data", "abcd"); }),
       "its samples come before their format"},
  };
  for (const Case& c : cases) {
    const std::vector<uint8_t> file = wav(c.header);
    WavSound sound;
    EXPECT_EQ(checkWav(file.data(), file.size(), sound), c.expected) << c.what;
  }

  WavSound sound;
  const std::string text = "RIFF\x10\0\0\0AVI LIST";
  EXPECT_EQ(checkWav(reinterpret_cast<const uint8_t*>(text.data()), text.size(), sound),
            "it is not a WAV file");
  EXPECT_EQ(checkWav(nullptr, 0, sound), "it is not a WAV file");
  // Every cut of a good file is refused or describes samples inside the cut.
  Header h;
  const std::vector<uint8_t> good = wav(h);
  // Tries every shorter prefix of the 144-byte default file: the 12-byte RIFF header, the 24-byte
  // format chunk, the 8-byte data header and 100 bytes of samples.
  for (std::size_t size = 0; size < good.size(); ++size) {
    if (checkWav(good.data(), size, sound).empty()) {
      EXPECT_LE(sound.dataOffset + sound.dataBytes, size);
    }
  }
}

// 8-bit mono at 4000 Hz is 4000 bytes a second, so these samples run one byte past the limit.
TEST(WavFile, ASoundLongerThanTheLimitIsRefused) {
  Header h;
  h.rate = 4000;
  h.bits = 8;
  h.samples = 4000 * kMaxWavSeconds + 1;
  const std::vector<uint8_t> file = wav(h);
  WavSound sound;
  EXPECT_EQ(checkWav(file.data(), file.size(), sound),
            "it is longer than " + std::to_string(kMaxWavSeconds) + " s");
}

}  // namespace
