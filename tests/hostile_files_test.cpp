// A machine that hands the game damaged or strange files: sounds with
// impossible headers, FIFOs and directories in place of data files, an
// enormous picture, a font cut short, command-line files that cannot serve,
// and a display that is set but cannot be reached. Each ends at once, either
// with the game playing on (a sound stays silent) or with one clear line.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "script_pieces.h"
#include "support/run_game.h"

namespace {

// Reads a whole file from the data source as bytes. If the file cannot be opened, the vector comes
// back empty, which is why callers check its size.
std::vector<uint8_t> dataFile(const std::string& relative) {
  std::ifstream in(runDataSource() + "/" + relative, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The old path is removed first, so the write creates a new regular file and does not open
// whatever stood at that path.
void replaceFile(const std::string& workDir, const std::string& relative,
                 const std::vector<uint8_t>& bytes) {
  const std::string path = workDir + "/bankora/" + relative;
  std::remove(path.c_str());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// mkfifo fails when the path already exists, hence the remove. An ASSERT here returns only from
// this helper, so the calling code carries on after a failure.
void fifoInPlaceOf(const std::string& workDir, const std::string& relative) {
  const std::string path = workDir + "/bankora/" + relative;
  std::remove(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

// Gathers every line of text that contains part. Callers use it to count how often a file is named
// in stderr.
std::vector<std::string> linesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.find(part) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// Writes low byte first, the little-endian order of WAV headers. For example, put16(b, 22, 0)
// zeroes bytes 22 and 23.
void put16(std::vector<uint8_t>& bytes, std::size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}
// For example, 0xFFFFFFF0 becomes the bytes F0 FF FF FF at offsets 40 to 43.
void put32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A PNG file of the given size whose pixels are all black (it compresses to
// almost nothing, however large it claims to be).
std::vector<uint8_t> blackPng(uint32_t width, uint32_t height, uint32_t rowsGiven) {
  // A PNG chunk is a 4-byte big-endian body length, then the type, then the body, then a
  // big-endian CRC-32 computed over the type and body.
  auto chunk = [](std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(body.size() >> (8 * i)));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    const uLong crc = crc32(0, typed.data(), static_cast<uInt>(typed.size()));
    for (int i = 3; i >= 0; --i) out.push_back(static_cast<uint8_t>(crc >> (8 * i)));
  };
  auto big = [](uint32_t v) {
    return std::vector<uint8_t>{static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                                static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  };
  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header = big(width);
  const std::vector<uint8_t> h = big(height);
  header.insert(header.end(), h.begin(), h.end());
  // Bit depth 8 and colour type 2 (RGB), followed by zero compression, filter and interlace
  // methods.
  header.insert(header.end(), {8, 2, 0, 0, 0});
  chunk(out, "IHDR", header);
  // Each row is one filter byte plus 3 bytes per pixel, but only rowsGiven rows are stored. For
  // 16000 wide with 16 rows that is 48001 × 16 zero bytes, far fewer than the header's height
  // claims.
  const std::vector<uint8_t> raw(static_cast<std::size_t>(width * 3 + 1) * rowsGiven, 0);
  // compressBound gives the worst-case output size. The buffer is then cut down to the size
  // actually written.
  std::vector<uint8_t> packed(compressBound(raw.size()));
  uLongf packedSize = packed.size();
  compress(packed.data(), &packedSize, raw.data(), raw.size());
  packed.resize(packedSize);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

TEST(HostileFiles, DamagedSoundsStaySilentWithOneWarningEachAndTheGamePlaysOn) {
  struct Damage {
    const char* file;
    std::function<void(std::vector<uint8_t>&)> change;
  };
  // The plain 44-byte header of the game's sounds: format at 20, channels
  // at 22, rate at 24, bits at 34, samples' size at 40.
  const Damage damages[] = {
      {"sfx/heartbeat.wav", [](std::vector<uint8_t>& b) { put16(b, 22, 0); }},
      {"sfx/phonering_US.wav", [](std::vector<uint8_t>& b) { put32(b, 24, 0); }},
      {"sfx/openbox1_US.wav", [](std::vector<uint8_t>& b) { put32(b, 16, 2); }},
      {"sfx/crowd_cheer1.wav", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
      {"sfx/crowd_gasp1.wav", [](std::vector<uint8_t>& b) { put32(b, 40, 0xFFFFFFF0u); }},
      {"sfx/choosefirst_US.wav", [](std::vector<uint8_t>& b) { put16(b, 34, 12); }},
      {"sfx/number_1.wav", [](std::vector<uint8_t>& b) { b.assign(b.size(), 0xEE); }},
  };
  RunSetup setup;
  setup.settings = testSettings();
  // The lambda takes damages by reference and writes each altered sound into the work directory.
  setup.prepare = [&](const std::string& workDir) {
    for (const Damage& damage : damages) {
      std::vector<uint8_t> bytes = dataFile(damage.file);
      // At least 44 bytes are needed so that every header offset written by the changes exists.
      ASSERT_GE(bytes.size(), 44u) << damage.file;
      damage.change(bytes);
      replaceFile(workDir, damage.file, bytes);
    }
    // A FIFO opened for reading blocks until a writer appears, so these two sounds can never be
    // read normally.
    fifoInPlaceOf(workDir, "sfx/bankora.wav");
    fifoInPlaceOf(workDir, "sfx/background1.ogg");
  };
  const GameRun run = runGame(wholeGameToNameEntry() + kSaveName, setup);
  EXPECT_EQ(run.status, 0) << run.stderrText;
  EXPECT_TRUE(run.has("save bankora/scoresUS.dat 480")) << "the game reached its end";
  std::vector<std::string> silent;
  for (const Damage& damage : damages) silent.push_back(damage.file);
  silent.push_back("sfx/bankora.wav");
  silent.push_back("sfx/background1.ogg");
  for (const std::string& file : silent) {
    const std::vector<std::string> lines = linesWith(run.stderrText, file);
    // Exactly one line per file shows that each damaged sound warns once, not on every attempt to
    // play it.
    ASSERT_EQ(lines.size(), 1u) << file << "\n" << run.stderrText;
    EXPECT_NE(lines[0].find("that sound stays silent"), std::string::npos) << lines[0];
    // substr(4) drops "sfx/", so play lines are searched for the bare name set between spaces.
    const std::string name = file.substr(4);
    for (const std::string& play : run.matching("play ")) {
      EXPECT_EQ(play.find(" " + name + " "), std::string::npos) << play;
    }
  }
  int heard = 0;
  // Lines containing " - " are not counted as heard.
  for (const std::string& play : run.matching("play "))
    heard += play.find(" - ") == std::string::npos;
  EXPECT_GT(heard, 10) << "the sounds that are whole are still played";
}

// The 20-second bound under a 30-second timeout turns a blocking open of a FIFO into a failure
// rather than a hang. stderr must be exactly one line with status 1.
TEST(HostileFiles, SpecialFilesInPlaceOfPicturesOrTheFontStopAtOnce) {
  for (const char* file : {"gfx/hand.png", "gfx/zentriklogo.png", "gfx/bgh.png", "ArialBold.ttf"}) {
    SCOPED_TRACE(file);
    RunSetup setup;
    setup.settings = testSettings();
    setup.timeoutSeconds = 30;
    setup.prepare = [file](const std::string& workDir) { fifoInPlaceOf(workDir, file); };
    const auto started = std::chrono::steady_clock::now();
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderrText,
              "bankora: cannot read file bankora/" + std::string(file) + " (not a regular file)\n");
  }
  // A directory of the same name must give its own reason text.
  RunSetup directory;
  directory.settings = testSettings();
  directory.prepare = [](const std::string& workDir) {
    const std::string path = workDir + "/bankora/gfx/hand.png";
    std::remove(path.c_str());
    ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  };
  const GameRun run = runGame("press X\nwait 100\n", directory);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText,
            "bankora: cannot read file bankora/gfx/hand.png (a directory, not a file)\n");
}

TEST(HostileFiles, PicturesAreBoundedBeforeTheyAreDecoded) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::string why;
  };
  // The first picture claims 16000 × 16000 but carries only 16 rows, so it can only be turned away
  // by checking the header's size before decoding. 1025 × 1 is one past the 1024 limit.
  const Case cases[] = {
      {"16000 x 16000", blackPng(16000, 16000, 16), "16000 x 16000 pixels; at most 1024 each way"},
      {"wide", blackPng(1025, 1, 1), "1025 x 1 pixels; at most 1024 each way"},
      {"not a PNG", std::vector<uint8_t>(300, 'B'), "not a PNG picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSetup setup;
    setup.settings = testSettings();
    setup.prepare = [&c](const std::string& workDir) {
      replaceFile(workDir, "gfx/bg_UK.png", c.bytes);
    };
    const auto started = std::chrono::steady_clock::now();
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.stderrText, "bankora: cannot read file bankora/gfx/bg_UK.png (" + c.why + ")\n");
  }
  // A picture as large as allowed, but cut short, is damaged, not fatal to
  // the machine.
  RunSetup cut;
  cut.settings = testSettings();
  cut.prepare = [](const std::string& workDir) {
    // 1024 × 1024 is within the limit, but only 3 rows are present.
    replaceFile(workDir, "gfx/bg_UK.png", blackPng(1024, 1024, 3));
  };
  const GameRun run = runGame("press X\nwait 100\n", cut);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(linesWith(run.stderrText, "bankora/gfx/bg_UK.png (damaged picture").size(), 1u)
      << run.stderrText;
}

TEST(HostileFiles, AFontThatDrawsNothingStopsTheGameNamingIt) {
  const std::vector<uint8_t> font = dataFile("ArialBold.ttf");
  ASSERT_GT(font.size(), 1000u);
  // The font is cut to half, to an eighth, and to 12 bytes. Each cut must end the run naming the
  // font on one line and must draw no text.
  for (std::size_t keep : {font.size() / 2, font.size() / 8, std::size_t{12}}) {
    SCOPED_TRACE(keep);
    RunSetup setup;
    setup.settings = testSettings();
    setup.prepare = [&](const std::string& workDir) {
      replaceFile(workDir, "ArialBold.ttf",
                  std::vector<uint8_t>(font.begin(), font.begin() + keep));
    };
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = linesWith(run.stderrText, "bankora/ArialBold.ttf");
    ASSERT_EQ(lines.size(), 1u) << run.stderrText;
    // rfind with position 0 succeeds only when the line starts with the prefix.
    EXPECT_EQ(lines[0].rfind("bankora: cannot read file bankora/ArialBold.ttf (", 0), 0u)
        << lines[0];
    EXPECT_TRUE(run.matching("text ").empty()) << "nothing was written in invisible letters";
  }
}

TEST(HostileFiles, CommandLineFilesAreBoundedAndChecked) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::string message;  // a part of the one line said
  };
  const Case cases[] = {
      {"script from a device",
       {"--input", "/dev/zero"},
       "/dev/zero: cannot read the input script (not a regular file)"},
      {"script is a directory",
       {"--input", "/"},
       "/: cannot read the input script (a directory, not a file)"},
      {"trace over a save",
       {"--trace", "bankora/scoresUS.dat"},
       "bankora: --trace bankora/scoresUS.dat: that is in the game's data directory"},
      {"trace among the pictures",
       {"--trace", "bankora/gfx/new.txt"},
       "bankora: --trace bankora/gfx/new.txt: that is in the game's data directory"},
      {"memory log over a save",
       {"--memory-log", "bankora/settings.dat"},
       "bankora: --memory-log bankora/settings.dat: that is in the game's data directory"},
      {"shots to nowhere",
       {"--shots", "no-such-dir"},
       "bankora: --shots no-such-dir: No such file or directory"},
      {"shots to a file",
       {"--shots", "script.txt"},
       "bankora: --shots script.txt: not a directory"},
      {"shots among the pictures",
       {"--shots", "bankora/gfx"},
       "bankora: --shots bankora/gfx: that is in the game's data directory"},
  };
  // A known score table is written in beforehand, so it can be compared byte for byte after each
  // refused run.
  const std::vector<uint8_t> scores = scoreFileBytes(tableTopped("KEEPME", 500));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunSetup setup;
    setup.settings = testSettings();
    setup.scoresUSBytes = scores;
    setup.extraArgs = c.args;
    const GameRun run = runGame("press X\nwait 100\n", setup);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.stderrText.find(c.message), std::string::npos) << run.stderrText;
    // Exactly one newline means stderr holds exactly one line.
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << run.stderrText;
    EXPECT_EQ(run.fileBytes("bankora/scoresUS.dat"), scores);
    // settings.dat must still be 256 bytes, so a refused argument does not cut the settings file
    // short.
    EXPECT_EQ(run.fileBytes("bankora/settings.dat").size(), 256u);
  }
}

TEST(HostileFiles, AScriptInAFifoDoesNotHang) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.extraArgs = {"--input", "fifo"};
  setup.timeoutSeconds = 30;
  // With no writer on the FIFO, opening it for reading would block, so the script must be refused
  // before it is opened for reading.
  setup.prepare = [](const std::string& workDir) {
    ASSERT_EQ(mkfifo((workDir + "/fifo").c_str(), 0644), 0);
  };
  const GameRun run = runGame("", setup);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.stderrText, "fifo: cannot read the input script (not a regular file)\n");
}

TEST(HostileFiles, AnUnreachableDisplayIsNotReplacedByTextArt) {
  RunSetup setup;
  setup.settings = testSettings();
  setup.headless = false;
  // DISPLAY names an address where nothing serves a display. SDL_VIDEODRIVER is set empty, and the
  // run must end with one message and no frame lines.
  setup.environment = {"DISPLAY=127.0.0.1:77", "SDL_VIDEODRIVER="};
  const GameRun run = runGame("press X\nwait 100\n", setup);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.stderrText,
            "bankora: cannot open the display 127.0.0.1:77; run with --headless for no window\n");
  EXPECT_TRUE(run.matching("frame").empty());
}

}  // namespace
