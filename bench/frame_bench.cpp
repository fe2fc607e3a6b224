// The cost of the game's drawing: one redraw of the lit background (beside a
// plain copy of the whole screen), one full board frame, one main-menu frame
// and one 12-point text, each with the real data directory loaded exactly as
// the game loads it; the kept frames, and each pass of the board settling
// until it is kept; and of its music: one second of it decoded.
//
//   frame_bench --data DIR [benchmark options]   times every case
//   frame_bench --data DIR --instructions        runs every case once between
//                                                callgrind client requests
//   frame_bench --data DIR --marks               runs every case once between
//                                                two marks for qemu_count.c
//
// DIR holds bankora/. The second form is meant for
//   valgrind --tool=callgrind --collect-atstart=no frame_bench ... --instructions
// which writes one dump per case, named after it; the third for the ARM
// build under qemu-arm with the counting plugin (bench/qemu_count.c), and
// it prints the cases' names in order (scripts/bench.sh reads both). Every
// form runs each case a few times first, so the figures are those of a
// frame in a running game, not of the first one. Timing needs Google
// Benchmark; without it (the ARM build) only the counting forms are there.
#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>
#ifdef BANKORA_TIMING
#include <benchmark/benchmark.h>
#endif
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_TOGGLE_COLLECT
#define CALLGRIND_DUMP_STATS_AT(name) static_cast<void>(name)
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/loading.h"
#include "platform/platform.h"
#include "render/context.h"
#include "render/emboss.h"
#include "render/pass_cache.h"
#include "render/text.h"
#include "rules/game_state.h"
#include "screens/assets.h"
#include "screens/board.h"
#include "screens/hints.h"
#include "screens/menu_frame.h"
#include "screens/menu_list.h"
#include "screens/session.h"
#include "screens/startup_screens.h"
#include "store/settings.h"

namespace {

// The background redraws at most once per 33 ms: every case that draws it
// first moves the virtual clock past the next redraw. The light is put where
// it lies wholly on the screen, the dearest place for a redraw.
void nextRedrawDue() {
  platform::delay(34);
  lightX = 56;  // the redraw moves it to 60
}

void plainCopy() { SDL_BlitSurface(assets.bg, nullptr, screen, nullptr); }

void backgroundRedraw() {
  nextRedrawDue();
  drawEmbossedBackground();
}

// A fresh game: every box in the grid and every value row lit.
void boardFrame(Country country) {
  settings.country = country;
  newGame();
  nextRedrawDue();
  drawBoard(country == US ? "Choose your case to keep." : "Choose your box to keep.",
            "Press X to choose.", 1, 1);
}

// One pass of the main menu with the first item selected.
void mainMenuFrame() {
  static const char* const kItems[] = {"Play", "Options", "Highscores", "Help", "Credits", "Quit"};
  settings.country = US;
  MenuList menu;
  menu.itemCount = 6;
  nextRedrawDue();
  drawEmbossedBackground();
  drawImage(assets.logoLarge, 10, 0);
  drawImage(assets.menuBoxUS, 45, 40);
  drawTextMedium(screen, "Main Menu", 110, 38, 255, 255, 255);
  drawMenuItems(kItems, 6);
  drawMenuMarker(menu);
  drawControlHints();
}

const char* const kLine = "Choose selected Option";

void textDraw() { drawText(screen, kLine, 17, 225, 0, 0, 0); }

// The same text with the font library rendering it anew, as every draw did
// before rendered texts were kept.
void textDrawRenderedAnew() {
  SDL_Color black = {0, 0, 0, 0};
  SDL_Surface* rendered = TTF_RenderText_Blended(fontSmall, kLine, black);
  SDL_Rect where = {17, 225, 0, 0};
  SDL_BlitSurface(rendered, nullptr, screen, &where);
  SDL_FreeSurface(rendered);
}

// The worst case of the background: a height map of noise bends every
// pixel's light its own way. The real map is restored afterwards.
std::vector<int16_t> noiseMap() {
  std::mt19937 random(1);
  SDL_Surface* height =
      SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
  for (int y = 0; y < 240; ++y) {
    Uint32* row =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(height->pixels) + y * height->pitch);
    for (int x = 0; x < 320; ++x) row[x] = random() & 0xFF;
  }
  std::vector<int16_t> map(320 * 240);
  computeEmbossMap(height, map.data());
  SDL_FreeSurface(height);
  return map;
}

void backgroundRedrawNoisyMap() {
  static const std::vector<int16_t> noise = noiseMap();
  static EmbossPlan* plan = planEmbossed(noise.data(), lightImage, lightY);
  renderPlanned(*plan, screen, assets.bg, 60);
}

// The straightforward per-pixel loop, as every redraw ran before.
void backgroundRedrawReferenceLoop() {
  lightX = 60;
  renderEmbossed(screen, assets.bg, lightImage);
}

// The same frames while passes are kept (as the game draws them): after the
// first few with the same draws, a frame with the light moved draws only
// what the light reaches, and one without a redraw only what changed; a
// frame whose draws differ in one place, the kept frame and that place.
void keepPasses() {
  static bool started = false;
  if (!started) startKeepingPasses();
  started = true;
}

void keptBoardFrame(bool lightMoved) {
  keepPasses();
  settings.country = US;
  if (lightMoved) nextRedrawDue();
  drawBoard("Choose your case to keep.", "Press X to choose.", 1, 1);
  finishScreenPass();
}

// The kept board with the hand a step further on at every pass (a picture
// moving: an animation's frame), the light moved.
void boardWithHand(int x, bool lightMoved) {
  settings.country = US;
  if (lightMoved) nextRedrawDue();
  drawBoard("Choose your case to keep.", "Press X to choose.", 1, 1);
  drawImage(assets.hand, x, 60);
  finishScreenPass();
}

// The board settling after the main menu as the game draws it: a pass with
// the light moved, then one over its picture, and so on, from the board's
// first pass until it is kept; each pass counted on its own.
constexpr int kSettlingPasses = 14;

template <typename Before, typename After>
void settleBoard(Before before, After after) {
  keepPasses();
  mainMenuFrame();
  finishScreenPass();
  for (int pass = 0; pass < kSettlingPasses; ++pass) {
    before();
    keptBoardFrame(pass % 2 == 0);
    after(pass);
  }
}

void changedBoardFrame() {
  static int step = 0;
  keepPasses();
  if (step == 0) {  // first the board with the hand still, until kept
    for (int i = 0; i < 12; ++i) boardWithHand(100, i % 2 == 0);
  }
  boardWithHand(102 + (step++ % 8) * 2, true);
}

// A help page as the game draws it: the menu frame's backdrop, a title,
// fourteen lines of text and the control bar with its hint.
void helpPage() {
  static const char* const kLines[] = {"The game starts with 26 cases, each holding",
                                       "a sum of money from $0.01 to $1,000,000.",
                                       "",
                                       "First choose the case you want to keep. It",
                                       "stays closed until the end of the game.",
                                       "",
                                       "Then open the other cases, a few in each",
                                       "round. Each case you open shows a sum that",
                                       "is not in your own case.",
                                       "",
                                       "After each round the Banker calls with an",
                                       "offer for your case. Say Devu to take the",
                                       "offer and end the game, or No Devu to play",
                                       "on to the next round."};
  drawMenuBackdrop();
  drawTextMedium(screen, "How to Play", 112, 39, 255, 255, 255);
  int y = 64;
  for (const char* line : kLines) {
    drawText(screen, line, 53, y, 255, 255, 255);
    y += 11;
  }
  drawImage(assets.controlBarUS, 0, 228);
  drawText(screen, "Press X to continue", 112, 226, 0, 0, 0);
}

// The two passes the game draws over a kept help page for each step of the
// light: one with the light moved, one over its picture.
void keptHelpPagePair() {
  keepPasses();
  settings.country = US;
  nextRedrawDue();
  helpPage();
  finishScreenPass();
  helpPage();
  finishScreenPass();
}

void keptMainMenuFrame() {
  keepPasses();
  mainMenuFrame();
  finishScreenPass();
}

// One second of the game's music decoded the way the sound library's Ogg
// player decodes it (16-bit signed little-endian samples, 4096 bytes at a
// time), from where the last second ended. The music plays under every
// screen of a game, so this is what the sound thread does for each sixty
// frames besides mixing.
void musicSecond() {
  static OggVorbis_File music;
  static bool opened = false;
  if (!opened) {
    if (ov_fopen("bankora/sfx/background1.ogg", &music) != 0) {
      std::fprintf(stderr, "frame_bench: cannot decode bankora/sfx/background1.ogg\n");
      std::exit(1);
    }
    opened = true;
  }
  const vorbis_info* info = ov_info(&music, -1);
  long left = info->rate * info->channels * 2L;
  char data[4096];
  while (left > 0) {
    int section = 0;
    const long got = ov_read(&music, data, static_cast<int>(std::min<long>(left, sizeof data)), 0,
                             2, 1, &section);
    if (got <= 0) {
      ov_raw_seek(&music, 0);  // the music loops
      continue;
    }
    left -= got;
  }
}

// Runs of each case before the one measured: enough for a kept screen to
// have worked out all it keeps (a few passes after it settles).
constexpr int kWarmUpRuns = 8;

struct Case {
  const char* name;
  std::function<void()> run;
};

const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"plain_copy", plainCopy},
      {"background_redraw", backgroundRedraw},
      {"background_redraw_noisy_map", backgroundRedrawNoisyMap},
      {"background_redraw_reference_loop", backgroundRedrawReferenceLoop},
      {"board_frame_us", [] { boardFrame(US); }},
      {"board_frame_uk", [] { boardFrame(UK); }},
      {"main_menu_frame", mainMenuFrame},
      {"text_12pt", textDraw},
      {"text_12pt_rendered_anew", textDrawRenderedAnew},
      {"music_second", musicSecond},
      // Last: from here on passes are kept.
      {"board_frame_us_kept", [] { keptBoardFrame(true); }},
      {"board_frame_us_kept_unlit", [] { keptBoardFrame(false); }},
      {"main_menu_frame_kept", keptMainMenuFrame},
      {"board_frame_us_changed", changedBoardFrame},
      {"help_page_kept_pair", keptHelpPagePair},
  };
  return all;
}

void ignoreScriptEnd() {}

// Starts the libraries and loads every asset the way the game does; the
// notice page after loading is passed with a scripted X.
bool startGame(const std::string& dataDir) {
  if (chdir(dataDir.c_str()) != 0) {
    std::fprintf(stderr, "frame_bench: cannot enter %s\n", dataDir.c_str());
    return false;
  }
  platform::Options options;
  options.headless = true;
  options.virtualClock = true;
  options.inputText = "press X\n";
  options.hasInput = true;
  std::string error;
  if (!platform::configure(options, error)) {
    std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
    return false;
  }
  platform::setScriptEndHandler(ignoreScriptEnd);
  SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO);
  screen = platform::setVideoMode(320, 240, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
  if (screen == nullptr) return false;
  TTF_Init();
  Mix_OpenAudio(22050, AUDIO_S16, 2, 128);
  loadSettings();
  settings.speech = 0;
  loadAssets();
  showNoticePage();
  endLoading();
  return true;
}

// The board settling's passes, each between `before` and `after`, named
// board_settling_1 and on; the main menu before the first is not counted.
template <typename Before, typename After>
void settlingPasses(Before before, After after) {
  for (int i = 0; i < kWarmUpRuns; ++i) settleBoard([] {}, [](int) {});
  settleBoard(before, [&](int pass) { after("board_settling_" + std::to_string(pass + 1)); });
}

int countInstructions() {
  for (const Case& c : cases()) {
    for (int i = 0; i < kWarmUpRuns; ++i) c.run();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    c.run();
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(c.name);
  }
  settlingPasses(
      [] {
        CALLGRIND_ZERO_STATS;
        CALLGRIND_TOGGLE_COLLECT;
      },
      [](const std::string& name) {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name.c_str());
      });
  return 0;
}

// The marks qemu_count.c watches for: a write to a descriptor that is
// never open, which fails at once and changes nothing.
void mark(long code) {
  if (syscall(SYS_write, -1, nullptr, code) >= 0)
    std::fprintf(stderr, "frame_bench: a mark was written\n");
}

int markCases() {
  for (const Case& c : cases()) {
    for (int i = 0; i < kWarmUpRuns; ++i) c.run();
    mark(0xB4C0001);
    c.run();
    mark(0xB4C0002);
    std::printf("%s\n", c.name);
  }
  settlingPasses([] { mark(0xB4C0001); },
                 [](const std::string& name) {
                   mark(0xB4C0002);
                   std::printf("%s\n", name.c_str());
                 });
  return 0;
}

#ifdef BANKORA_TIMING
int timeCases(int argc, char** argv) {
  for (const Case& c : cases()) {
    benchmark::RegisterBenchmark(c.name, [&c](benchmark::State& state) {
      for (int i = 0; i < kWarmUpRuns; ++i) c.run();
      for (auto _ : state) c.run();
    });
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = ".";
  bool instructions = false;
  bool marks = false;
  std::vector<char*> rest = {argv[0]};
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
      dataDir = argv[++i];
    } else if (std::strcmp(argv[i], "--instructions") == 0) {
      instructions = true;
    } else if (std::strcmp(argv[i], "--marks") == 0) {
      marks = true;
    } else {
      rest.push_back(argv[i]);
    }
  }
  if (!startGame(dataDir)) return 1;
  if (instructions) return countInstructions();
  if (marks) return markCases();
#ifdef BANKORA_TIMING
  int restCount = static_cast<int>(rest.size());
  return timeCases(restCount, rest.data());
#else
  std::fprintf(stderr,
               "frame_bench: built without Google Benchmark: only --instructions and --marks\n");
  return 2;
#endif
}
