// Every text the game draws fits: on the screen, and inside the panel it is
// drawn on (the pop-up, the board's text strip, the menu frame's title band
// or body, the hint bar). Each text of a set of scripted tours, every screen
// of both variants, is measured with the game's own font.
#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/game_trace.h"
#include "support/run_game.h"

namespace {

struct Rect {
  int x, y, w, h;
  bool contains(const Rect& r) const {
    return r.x >= x && r.y >= y && r.x + r.w <= x + w && r.y + r.h <= y + h;
  }
  bool containsPoint(int px, int py) const {
    return px >= x && py >= y && px < x + w && py < y + h;
  }
};

// A panel an image draws: texts that start within `area` belong to it and
// must stay inside one of its `zones` (inside the border; the menu frame has
// a title band and a body). Both relative to the image's top-left corner.
struct Panel {
  const char* imagePrefix;
  Rect area;
  std::vector<Rect> zones;
};

const Panel kPanels[] = {
    {"boxpopup_", {0, 0, 124, 128}, {{4, 4, 116, 120}}},
    {"menubox_", {0, 0, 250, 186}, {{4, 3, 242, 19}, {4, 24, 242, 158}}},
    // The hint bar, its top edge included: the bar is 12 pixels high and
    // ends with the screen.
    {"controlbar_", {0, 0, 320, 12}, {{0, 0, 320, 12}}},
    // The board's text strip, left of the portrait.
    {"bg_US.png", {95, 200, 186, 40}, {{96, 204, 184, 32}}},
    {"bg_UK.png", {95, 200, 186, 40}, {{96, 204, 184, 32}}},
};

const Rect kScreen = {0, 0, 320, 240};

// The images a screen starts its picture with: the boards, the menu
// backdrop's logo (over the embossed background), the full-screen pictures.
bool isBackdrop(const std::string& image) {
  for (const char* prefix : {"bg", "logolarge", "zentriklogo", "intro-cases"}) {
    if (image.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The game's font at the sizes the game draws with.
class Fonts {
 public:
  Fonts() {
    if (!TTF_WasInit()) TTF_Init();
    const std::string file = runDataSource() + "/ArialBold.ttf";
    for (int size : {12, 20, 30}) fonts_[size] = TTF_OpenFont(file.c_str(), size);
  }
  ~Fonts() {
    for (auto& [size, font] : fonts_)
      if (font) TTF_CloseFont(font);
  }
  TTF_Font* at(int size) const {
    auto found = fonts_.find(size);
    return found == fonts_.end() ? nullptr : found->second;
  }

  // The inked box of `text` (UTF-8, as the trace writes it) drawn with its
  // top-left corner at (x, y): the rendered width, and from the tallest
  // glyph's top to the lowest glyph's bottom.
  bool inkOf(int size, const std::string& text, int x, int y, Rect& ink) const {
    TTF_Font* font = at(size);
    if (!font) return false;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return false;
    int top = 1 << 20, bottom = -(1 << 20);
    for (Uint16 ch : codePoints(text)) {
      int minx, maxx, miny, maxy, advance;
      if (ch == ' ' || TTF_GlyphMetrics(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0)
        continue;
      top = std::min(top, TTF_FontAscent(font) - maxy);
      bottom = std::max(bottom, TTF_FontAscent(font) - miny);
    }
    if (top > bottom) return false;  // only spaces
    ink = {x, y + top, w, bottom - top};
    return true;
  }

 private:
  static std::vector<Uint16> codePoints(const std::string& text) {
    std::vector<Uint16> out;
    for (size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0xC0 && i + 1 < text.size()) {
        out.push_back(static_cast<Uint16>(((c & 0x1F) << 6) | (text[i + 1] & 0x3F)));
        ++i;
      } else {
        out.push_back(c);
      }
    }
    return out;
  }
  std::map<int, TTF_Font*> fonts_;
};

std::vector<std::string> splitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

std::string quotedText(const std::string& draw) {
  const size_t open = draw.find('"');
  const size_t close = draw.rfind('"');
  return open == std::string::npos || close <= open ? "" : draw.substr(open + 1, close - open - 1);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A whole game of Left-or-Right and X in turns: Left takes the first offer
// (then the deal, the "OK" calls), Right turns every offer down and keeps the
// box; the rest of the presses run through the summary's name entry.
std::string wholeGame(const char* direction) {
  std::string script = "press X\nwait 300\npress X\nwait 500\n";
  for (int i = 0; i < 400; ++i)
    script += std::string("press ") + direction + "\nwait 60\npress X\nwait 60\n";
  return script + "press Start\nwait 600\npress X\nwait 300\n";
}

struct Tour {
  std::string name;
  std::string script;
};

std::vector<Tour> tours() {
  std::vector<Tour> all;
  for (const char* name : {"menus_and_pause", "uk_devu", "uk_switch", "us_no_devu"}) {
    all.push_back(
        {name, readFile(std::string(BANKORA_SOURCE_DIR) + "/tests/golden/" + name + ".txt")});
  }
  all.push_back({"game with a devu", wholeGame("Left")});
  all.push_back({"game turned down", wholeGame("Right")});
  return all;
}

TEST(TextFits, EveryTextOfEveryScreenFitsItsPanelInBothVariants) {
  const Fonts fonts;
  ASSERT_NE(fonts.at(12), nullptr) << "the game's font did not open";
  for (const Tour& tour : tours()) {
    for (uint8_t country : {US, UK}) {
      Settings settings = testSettings();
      settings.country = country;
      settings.music = settings.sfx = settings.speech = 1;
      RunSetup setup;
      setup.settings = settings;
      const GameRun run = runGame(tour.script, setup);
      ASSERT_EQ(run.status, 0) << tour.name << ": " << run.stderrText;
      const Timeline timeline(run.trace);
      std::set<std::string> reported;  // each fault once per tour and variant
      int texts = 0;
      for (const Frame& frame : timeline.frames) {
        std::vector<std::pair<const Panel*, Rect>> drawn;  // panels so far in this frame
        for (const std::string& draw : frame.draws) {
          const std::vector<std::string> w = splitWords(draw);
          // A new backdrop starts a new picture: a screen may draw over the
          // last one's draws before the flip.
          if (w.size() >= 2 && (w[0] == "fill" || isBackdrop(w[1]))) drawn.clear();
          if (w.size() >= 4 && w[0] == "image") {
            for (const Panel& panel : kPanels) {
              if (w[1].rfind(panel.imagePrefix, 0) == 0)
                drawn.push_back({&panel, {std::stoi(w[2]), std::stoi(w[3]), 0, 0}});
            }
            continue;
          }
          if (w.size() < 8 || w[0] != "text") continue;
          const int size = std::stoi(w[1]), x = std::stoi(w[2]), y = std::stoi(w[3]);
          const std::string text = quotedText(draw);
          Rect ink{};
          if (!fonts.inkOf(size, text, x, y, ink)) continue;
          ++texts;
          std::string fault;
          if (!kScreen.contains(ink)) fault = "leaves the screen";
          // The panel drawn last under the text's starting point owns it.
          for (auto it = drawn.rbegin(); fault.empty() && it != drawn.rend(); ++it) {
            const Panel& panel = *it->first;
            const int ox = it->second.x, oy = it->second.y;
            const Rect area = {ox + panel.area.x, oy + panel.area.y, panel.area.w, panel.area.h};
            if (!area.containsPoint(x, ink.y + ink.h / 2)) continue;
            bool inside = false;
            for (const Rect& z : panel.zones) {
              inside = inside || Rect{ox + z.x, oy + z.y, z.w, z.h}.contains(ink);
            }
            if (!inside) fault = std::string("leaves its panel ") + panel.imagePrefix;
            break;
          }
          if (fault.empty()) continue;
          std::ostringstream where;
          where << "\"" << text << "\" (" << size << " pt at " << x << "," << y << ", inked "
                << ink.x << ".." << ink.x + ink.w << " x " << ink.y << ".." << ink.y + ink.h << ") "
                << fault;
          if (reported.insert(where.str()).second) {
            ADD_FAILURE() << tour.name << (country == UK ? " (UK): " : " (US): ") << where.str();
          }
        }
      }
      EXPECT_GT(texts, 100) << tour.name << ": the tour drew hardly any text";
    }
  }
}

}  // namespace
