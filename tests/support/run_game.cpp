/*
 * Runs the program under test as a child process and collects what it leaves behind. Each run gets
 * a fresh temporary directory whose "bankora" data folder symlinks every file of a data source:
 * the build's data directory when it holds every catalogue file, or else a fixture made once from
 * placeholder PNGs, a short tone WAV and a copied system font. Settings and score files are then
 * written into that folder, the script is saved, and the program is started with a virtual clock,
 * the script as input and a trace file. The caller gets the exit status, stderr and trace lines,
 * and sanitizer output is reported as a test failure. Temporary directories are removed at process
 * exit unless BANKORA_KEEP_RUNS says otherwise.
 */
#include "support/run_game.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/catalogue.h"
#include "support/work_dir.h"

#ifndef BANKORA_BINARY
#error "BANKORA_BINARY must name the program under test"
#endif
#ifndef BANKORA_DATA_DIR
#error "BANKORA_DATA_DIR must name the build's data directory"
#endif
#ifndef BANKORA_SOURCE_DIR
#error "BANKORA_SOURCE_DIR must name the source directory"
#endif

namespace {

// The fixture copies this font under kFontName; if it cannot be read, building the fixture throws.
const char* const kFontSource = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
const char* const kFontName = "ArialBold.ttf";

// Appends the text for the current errno, so the message is only meaningful right after a failing
// system call.
[[noreturn]] void fail(const std::string& what) {
  throw std::runtime_error("runGame: " + what + ": " + std::strerror(errno));
}

// ---- temporary directories, removed when the test process ends ----

std::vector<std::string>& temporaryDirs() {
  // A function-local static, so the list exists before the first directory is recorded, whatever
  // the order of static initialisation.
  static std::vector<std::string> dirs;
  return dirs;
}

void removeTemporaryDirs() {
  const char* keep = std::getenv("BANKORA_KEEP_RUNS");
  // Any non-empty value other than "0" keeps the directories: "1" keeps them, while "" or "0"
  // removes them.
  if (keep && *keep && std::strcmp(keep, "0") != 0) return;
  for (const std::string& dir : temporaryDirs()) removeTree(dir);
}

std::string makeTemporaryDir(const char* prefix) {
  const char* base = std::getenv("TMPDIR");
  // mkdtemp replaces the six X's, for example "/tmp/bankora-run-XXXXXX" becomes a unique
  // "/tmp/bankora-run-…".
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + prefix + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) fail("cannot make a directory " + pattern);
  // The exit hook is registered only once, when the first directory is recorded.
  if (temporaryDirs().empty()) std::atexit(removeTemporaryDirs);
  temporaryDirs().push_back(buffer.data());
  return buffer.data();
}

void makeDirs(const std::string& path) {
  // The search starts at index 1 so that an absolute path's leading slash gives no empty prefix:
  // "/tmp/r/gfx" makes "/tmp", "/tmp/r", then the whole path (substr with npos). A directory that
  // already exists is accepted.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) fail("cannot make " + prefix);
    if (slash == std::string::npos) break;
  }
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + path);
}

bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Returns false only when the file cannot be opened; an empty file gives true with no bytes.
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool fileExists(const std::string& path) {
  struct stat st;
  // stat follows symlinks, so a link to a regular file counts, but a directory does not.
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// ---- the asset fixture ----

}  // namespace

// Fonts sit at the top of the data directory and images under gfx/. Sounds, music and any kind not
// listed in the switch end up under sfx/.
std::string dataFileOf(const CatalogueEntry& entry) {
  switch (entry.kind) {
    case CatalogueEntry::Kind::Font:
      return entry.file;
    case CatalogueEntry::Kind::Image:
    case CatalogueEntry::Kind::EmbossImage:
    case CatalogueEntry::Kind::SplashImage:
      return std::string("gfx/") + entry.file;
    case CatalogueEntry::Kind::Sound:
    case CatalogueEntry::Kind::Music:
    case CatalogueEntry::Kind::SplashMusic:
      break;
  }
  return std::string("sfx/") + entry.file;
}

namespace {

// True only when the font and every catalogue file are present; one missing file makes the fixture
// be used instead.
bool holdsWholeCatalogue(const std::string& dir) {
  if (!fileExists(dir + "/" + kFontName)) return false;
  for (const CatalogueEntry& entry : catalogue()) {
    if (!fileExists(dir + "/" + dataFileOf(entry))) return false;
  }
  return true;
}

// An opaque RGB picture with a simple pattern, so that a misplaced copy shows.
void writePng(const std::string& path, int width, int height) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) fail("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on any encoding error; the structures and file are released before
  // throwing.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    fail("cannot encode " + path);
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red rises left to right and green top to bottom, each from 0 to 255. Blue alternates 0 and
      // 160 in 8-pixel squares. The guard avoids dividing by zero when the width or height is 1.
      row[x * 3 + 0] = static_cast<png_byte>(x * 255 / (width > 1 ? width - 1 : 1));
      row[x * 3 + 1] = static_cast<png_byte>(y * 255 / (height > 1 ? height - 1 : 1));
      row[x * 3 + 2] = static_cast<png_byte>(((x / 8 + y / 8) % 2) * 160);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// 100 ms of a quiet 440 Hz tone: 16-bit, 22050 Hz, stereo.
std::vector<uint8_t> toneWav() {
  // 22050 / 10 = 2205 frames; at 2 channels × 2 bytes that is 8820 data bytes, and the RIFF size
  // field is 36 + 8820 = 8856.
  const int rate = 22050, channels = 2, frames = rate / 10;
  const uint32_t dataBytes = frames * channels * 2;
  std::vector<uint8_t> wav;
  for (char c : std::string("RIFF")) wav.push_back(static_cast<uint8_t>(c));
  putLittleEndian(wav, 36 + dataBytes, 4);
  for (char c : std::string("WAVEfmt ")) wav.push_back(static_cast<uint8_t>(c));
  putLittleEndian(wav, 16, 4);
  putLittleEndian(wav, 1, 2);  // PCM
  putLittleEndian(wav, channels, 2);
  putLittleEndian(wav, rate, 4);
  // Byte rate 22050 × 4 = 88200, then block align 4 bytes and 16 bits per sample.
  putLittleEndian(wav, rate * channels * 2, 4);
  putLittleEndian(wav, channels * 2, 2);
  putLittleEndian(wav, 16, 2);
  for (char c : std::string("data")) wav.push_back(static_cast<uint8_t>(c));
  putLittleEndian(wav, dataBytes, 4);
  for (int i = 0; i < frames; ++i) {
    // An amplitude of 2000 out of 32767 keeps the tone quiet; the same sample goes to both
    // channels.
    int16_t sample = static_cast<int16_t>(2000 * std::sin(2 * 3.14159265358979 * 440.0 * i / rate));
    for (int c = 0; c < channels; ++c) putLittleEndian(wav, static_cast<uint16_t>(sample), 2);
  }
  return wav;
}

std::string makeFixture() {
  std::string dir = makeTemporaryDir("bankora-fixture");
  makeDirs(dir + "/gfx");
  makeDirs(dir + "/sfx");
  std::vector<uint8_t> font;
  if (!readFile(kFontSource, font)) fail(std::string("cannot read ") + kFontSource);
  writeFile(dir + "/" + kFontName, font);
  const std::vector<uint8_t> wav = toneWav();
  for (const CatalogueEntry& entry : catalogue()) {
    std::string path = dir + "/" + dataFileOf(entry);
    switch (entry.kind) {
      case CatalogueEntry::Kind::Image:
      case CatalogueEntry::Kind::EmbossImage:
      case CatalogueEntry::Kind::SplashImage:
        // A catalogue size of 0 or less falls back to 16×16.
        writePng(path, entry.width > 0 ? entry.width : 16, entry.height > 0 ? entry.height : 16);
        break;
      case CatalogueEntry::Kind::Sound:
        writeFile(path, wav);
        break;
      case CatalogueEntry::Kind::Font:
        writeFile(path, font);
        break;
      case CatalogueEntry::Kind::Music:
      case CatalogueEntry::Kind::SplashMusic:
        break;  // left out: the runs play without music
    }
  }
  return dir;
}

// Every file under `from` (except saved data) linked into `to`, leaving out
// the files named in `leaveOut` (relative to `from`).
void linkTree(const std::string& from, const std::string& to, const std::string& relative,
              const std::vector<std::string>& leaveOut) {
  // `relative` starts empty and gains "/name" at each level, so `rel` looks like "/gfx/a.png" and
  // mirrors `from` under `to`.
  DIR* dir = opendir((from + relative).c_str());
  if (!dir) fail("cannot read " + from + relative);
  makeDirs(to + relative);
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string rel = relative + "/" + name;
    std::string source = from + rel;
    struct stat st;
    // Entries that cannot be stat'd, such as dangling links, are skipped silently.
    if (stat(source.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      linkTree(from, to, rel, leaveOut);
      continue;
    }
    // Saved data (*.dat) is never linked, so each run starts from only the settings and score
    // files this run writes. A file named exactly ".dat" is still linked.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0) continue;
    bool skip = false;
    // Entries of leaveOut have no leading slash: "gfx/logo.png" matches rel "/gfx/logo.png".
    for (const std::string& left : leaveOut) skip = skip || ("/" + left) == rel;
    if (!skip && symlink(source.c_str(), (to + rel).c_str()) != 0) fail("cannot link " + rel);
  }
  closedir(dir);
}

std::vector<uint8_t> settingsFile(const Settings& settings) {
  // The struct's raw bytes fill the start and the rest up to kSettingsFileSize stays zero, so
  // sizeof(Settings) must not exceed kSettingsFileSize.
  std::vector<uint8_t> bytes(kSettingsFileSize, 0);
  std::memcpy(bytes.data(), &settings, sizeof settings);
  return bytes;
}

std::vector<std::string> readLines(const std::string& path) {
  std::vector<std::string> lines;
  // A missing trace file yields no lines rather than an error.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string readText(const std::string& path) {
  std::vector<uint8_t> bytes;
  readFile(path, bytes);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

const std::string& runDataSource() {
  static const std::string source =
      holdsWholeCatalogue(BANKORA_DATA_DIR) ? std::string(BANKORA_DATA_DIR) : makeFixture();
  return source;
}

Settings testSettings() {
  Settings settings = defaultSettings();
  settings.skipIntro = 1;
  return settings;
}

// Drops everything up to the first space (the clock); a line without a space is kept whole.
std::vector<std::string> GameRun::events() const {
  std::vector<std::string> result;
  for (const std::string& line : trace) {
    size_t space = line.find(' ');
    result.push_back(space == std::string::npos ? line : line.substr(space + 1));
  }
  return result;
}

bool GameRun::has(const std::string& event) const {
  for (const std::string& line : events()) {
    if (line == event) return true;
  }
  return false;
}

std::vector<std::string> GameRun::matching(const std::string& prefix) const {
  std::vector<std::string> result;
  for (const std::string& line : events()) {
    // An empty prefix matches every event.
    if (line.compare(0, prefix.size(), prefix) == 0) result.push_back(line);
  }
  return result;
}

std::vector<uint8_t> GameRun::fileBytes(const std::string& relative) const {
  std::vector<uint8_t> bytes;
  // A missing or unreadable file gives an empty vector.
  readFile(workDir + "/" + relative, bytes);
  return bytes;
}

void setSanitizerOptions() {
  // Ours first, so that options already in the environment win.
  const std::string suppressions = std::string(BANKORA_SOURCE_DIR) + "/tests/lsan.supp";
  const struct {
    const char* name;
    std::string options;
  } settings[] = {
      {"ASAN_OPTIONS", "detect_leaks=1:halt_on_error=1:exitcode=86:verify_asan_link_order=0"},
      {"LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0:exitcode=86"},
      {"UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1:exitcode=86"},
  };
  for (const auto& setting : settings) {
    const char* existing = std::getenv(setting.name);
    std::string value = setting.options;
    if (existing && *existing) value += std::string(":") + existing;
    setenv(setting.name, value.c_str(), 1);
  }
}

// Checks the text for any of five sanitizer headings or "runtime error:"; the first hit is enough.
bool hasSanitizerReport(const std::string& text) {
  for (const char* mark : {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                           "ERROR: UndefinedBehaviorSanitizer", "WARNING: AddressSanitizer"}) {
    if (text.find(mark) != std::string::npos) return true;
  }
  return false;
}

std::string makeRunDir(const RunSetup& setup) {
  const std::string workDir = makeTemporaryDir("bankora-run");
  const std::string data = workDir + "/bankora";
  linkTree(runDataSource(), data, "", setup.removeFiles);

  // Raw settings bytes take precedence over a Settings value; with neither, no settings.dat
  // exists, since linkTree skips the source's .dat files.
  if (setup.settingsBytes) {
    writeFile(data + "/settings.dat", *setup.settingsBytes);
  } else if (setup.settings) {
    writeFile(data + "/settings.dat", settingsFile(*setup.settings));
  }
  if (setup.scoresUSBytes) writeFile(data + "/scoresUS.dat", *setup.scoresUSBytes);
  if (setup.scoresUKBytes) writeFile(data + "/scoresUK.dat", *setup.scoresUKBytes);
  return workDir;
}

GameRun runGame(const std::string& script, const RunSetup& setup) {
  GameRun run;
  run.workDir = makeRunDir(setup);
  // The prepare hook sees the finished directory before the script is written and the program
  // starts.
  if (setup.prepare) setup.prepare(run.workDir);

  const std::string scriptPath = run.workDir + "/script.txt";
  const std::string tracePath = run.workDir + "/trace.txt";
  const std::string stderrPath = run.workDir + "/stderr.txt";
  writeFile(scriptPath, std::vector<uint8_t>(script.begin(), script.end()));

  std::vector<std::string> args = {setup.program.empty() ? BANKORA_BINARY : setup.program};
  if (setup.headless) args.push_back("--headless");
  args.insert(args.end(), {"--virtual-clock", "--input", scriptPath, "--trace", tracePath});
  args.insert(args.end(), setup.extraArgs.begin(), setup.extraArgs.end());
  std::vector<char*> argv;
  // The pointers point into `args`, which must stay alive and unchanged until execv.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  // Flushing before fork keeps buffered output from being written twice, once by each process.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) fail("cannot start the program");
  if (pid == 0) {
    // Never outlive the test (a test killed by its own time limit).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    int err = open(stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int out = open("/dev/null", O_WRONLY);
    // Any setup failure in the child ends it with 127, the same code as a failed execv.
    if (err < 0 || out < 0 || chdir(run.workDir.c_str()) != 0) _exit(127);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    setSanitizerOptions();
    // putenv keeps the pointer it is given, so each string is duplicated to outlive the loop.
    for (const std::string& variable : setup.environment) putenv(strdup(variable.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }

  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(setup.timeoutSeconds);
  // killAfterMs > 0 ends the run early on purpose; the deadline applies either way, and whichever
  // comes first sends SIGKILL.
  const auto killAt = started + std::chrono::milliseconds(setup.killAfterMs);
  int waitStatus = 0;
  for (;;) {
    pid_t done = waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) fail("cannot wait for the program");
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline || (setup.killAfterMs > 0 && now >= killAt)) {
      kill(pid, SIGKILL);
      waitpid(pid, &waitStatus, 0);
      break;
    }
    // Polls every 1 ms when a deliberate kill time is set, so the kill lands close to it, and
    // otherwise every 5 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(setup.killAfterMs > 0 ? 1 : 5));
  }
  // A run ended by a signal, including the kills above, reports status -1.
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  run.stderrText = readText(stderrPath);
  run.trace = readLines(tracePath);
  if (hasSanitizerReport(run.stderrText)) {
    // A non-fatal failure: the test still gets the run back and can check it further.
    ADD_FAILURE() << "sanitizer report from the program (" << run.workDir << "):\n"
                  << run.stderrText;
  }
  return run;
}
