#include "render/text.h"

#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/platform.h"
#include "render/context.h"
#include "render/drawing_mode.h"
#include "render/pass_cache.h"

namespace {

// ---- rendered texts kept for reuse ----
//
// The screens redraw every text on every pass, and most texts are the same
// from one pass to the next. A rendered text is kept, keyed by its font, its
// bytes and its colour, and copied again instead of rendered again: the
// copy is pixel for pixel what a new rendering would give. The oldest texts
// are let go beyond a fixed number of texts or bytes of pixels.

constexpr std::size_t kMaxKeptTexts = 1024;
constexpr std::size_t kMaxKeptBytes = 2u << 20;

struct KeptText;
using KeptPlace = std::list<KeptText>::iterator;

struct KeptText {
  std::string key;
  TTF_Font* font;
  SDL_Color colour;
  SDL_Surface* surface;
  // The text drawn right after this one the last time, if it is still kept.
  bool hasNext = false;
  KeptPlace next;
};

std::list<KeptText> keptTexts;  // most recently drawn first
std::unordered_map<std::string, KeptPlace> keptByKey;
std::vector<const TTF_Font*> keptFonts;
std::size_t keptBytes = 0;

// A screen draws its texts in the same order on every pass, so the text
// drawn after the last one is most likely the one drawn after it last time:
// that one is looked at first, without building and hashing a key.
bool hasLastDrawn = false;
KeptPlace lastDrawn;

bool isKeptFont(const TTF_Font* font) {
  return std::find(keptFonts.begin(), keptFonts.end(), font) != keptFonts.end();
}

std::size_t bytesOf(const SDL_Surface* s) { return static_cast<std::size_t>(s->pitch) * s->h; }

// The kept texts go with the program however it ends: not only through the
// shutdown, which closes the fonts, but also at the end of a scripted run or
// on an error, where the store itself is taken down with the surfaces
// still in it.
struct LetGoAtExit {
  ~LetGoAtExit() {
    for (const KeptText& kept : keptTexts) SDL_FreeSurface(kept.surface);
    keptTexts.clear();
    keptByKey.clear();
    keptBytes = 0;
    hasLastDrawn = false;
  }
} letGoAtExit;

void letGo(KeptPlace kept) {
  for (KeptText& other : keptTexts) {
    if (other.hasNext && other.next == kept) other.hasNext = false;
  }
  if (hasLastDrawn && lastDrawn == kept) hasLastDrawn = false;
  keptBytes -= bytesOf(kept->surface);
  SDL_FreeSurface(kept->surface);
  keptByKey.erase(kept->key);
  keptTexts.erase(kept);
}

// The widths of texts in the kept fonts, keyed by font and bytes: the
// screens centre and right-align their texts on every pass too. Forgotten
// all at once when there are more than the texts kept.
std::unordered_map<std::string, int> keptWidths;

// The key of a text in the store. Written into one string kept for the
// purpose, so that looking up the board's texts on every pass allocates
// nothing; a new text's entry takes a copy.
constexpr std::size_t kKeyHeaderBytes = sizeof(TTF_Font*) + 3;

const std::string& keyOf(TTF_Font* font, const char* text, const SDL_Color& colour) {
  static std::string key;
  key.assign(reinterpret_cast<const char*>(&font), sizeof font);
  key += static_cast<char>(colour.r);
  key += static_cast<char>(colour.g);
  key += static_cast<char>(colour.b);
  key += text;
  return key;
}

// Whether a kept text is this text in this font and colour. The key ends with
// the text's bytes.
bool isText(const KeptText& kept, TTF_Font* font, const char* text, const SDL_Color& colour) {
  return kept.font == font && kept.colour.r == colour.r && kept.colour.g == colour.g &&
         kept.colour.b == colour.b && std::strcmp(kept.key.c_str() + kKeyHeaderBytes, text) == 0;
}

// The kept text, found or rendered and kept; false when the font library
// makes none.
bool findOrKeep(TTF_Font* font, const char* text, const SDL_Color& colour, KeptPlace& place) {
  if (hasLastDrawn && lastDrawn->hasNext && isText(*lastDrawn->next, font, text, colour)) {
    place = lastDrawn->next;
    return true;
  }
  const std::string& key = keyOf(font, text, colour);
  const auto found = keptByKey.find(key);
  if (found != keptByKey.end()) {
    place = found->second;
    return true;
  }
  SDL_Surface* rendered = TTF_RenderText_Blended(font, text, colour);
  if (!rendered) return false;
  keptTexts.push_front({key, font, colour, rendered, false, {}});
  keptByKey[keptTexts.front().key] = keptTexts.begin();
  keptBytes += bytesOf(rendered);
  place = keptTexts.begin();
  while (keptTexts.size() > 1 && (keptTexts.size() > kMaxKeptTexts || keptBytes > kMaxKeptBytes)) {
    letGo(std::prev(keptTexts.end()));
  }
  return true;
}

// The rendered text, kept or new; nullptr when the font library makes none.
// A kept text stays owned by the store.
SDL_Surface* renderedText(TTF_Font* font, const char* text, const SDL_Color& colour, bool& kept) {
  kept = isKeptFont(font);
  if (!kept) return TTF_RenderText_Blended(font, text, colour);
  KeptPlace place;
  if (!findOrKeep(font, text, colour, place)) return nullptr;
  keptTexts.splice(keptTexts.begin(), keptTexts, place);
  if (hasLastDrawn) {
    lastDrawn->next = place;
    lastDrawn->hasNext = true;
  }
  lastDrawn = place;
  hasLastDrawn = true;
  return place->surface;
}

// Renders `text` in `font` (given at `size` points) onto `target` with its
// top-left corner at (x, y). Texts are Latin-1; the font library takes them
// as such.
void renderText(SDL_Surface* target, TTF_Font* font, int size, const char* text, int x, int y,
                uint8_t r, uint8_t g, uint8_t b) {
  if (!text || !text[0]) return;  // an empty line draws nothing
  platform::traceText(target, size, x, y, r, g, b, text);
  if (!font || !target) return;
  SDL_Color colour = {r, g, b, 0};
  bool kept = false;
  SDL_Surface* rendered = renderedText(font, text, colour, kept);
  if (!rendered) return;
  putText(rendered, target, x, y);
  if (!kept) SDL_FreeSurface(rendered);
}

void renderNumber(SDL_Surface* target, TTF_Font* font, int size, int n, int x, int y, uint8_t r,
                  uint8_t g, uint8_t b) {
  // std::to_chars, not snprintf: the board numbers its boxes on every pass,
  // and the C library's formatting cost more than drawing the kept texts.
  char text[16];
  *std::to_chars(text, text + sizeof text - 1, n).ptr = '\0';
  renderText(target, font, size, text, x, y, r, g, b);
}

}  // namespace

void keepRenderedTexts(TTF_Font* font) {
  if (font && !referenceDrawing() && !isKeptFont(font)) keptFonts.push_back(font);
}

void dropRenderedTexts(TTF_Font* font) {
  keptFonts.erase(std::remove(keptFonts.begin(), keptFonts.end(), font), keptFonts.end());
  keptWidths.clear();
  for (auto kept = keptTexts.begin(); kept != keptTexts.end();) {
    auto next = std::next(kept);
    if (kept->font == font) letGo(kept);
    kept = next;
  }
}

void drawText(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g,
              uint8_t b) {
  renderText(target, fontSmall, 12, text, x, y, r, g, b);
}

void drawTextMedium(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g,
                    uint8_t b) {
  renderText(target, fontMedium, 20, text, x, y, r, g, b);
}

void drawTextLarge(SDL_Surface* target, const char* text, int x, int y, uint8_t r, uint8_t g,
                   uint8_t b) {
  renderText(target, fontLarge, 30, text, x, y, r, g, b);
}

int textWidth(int size, const char* text) {
  TTF_Font* font = size >= 30 ? fontLarge : size >= 20 ? fontMedium : fontSmall;
  if (!font || !text || !text[0]) return 0;
  const bool keep = isKeptFont(font);
  std::string key;
  if (keep) {
    key.assign(reinterpret_cast<const char*>(&font), sizeof font);
    key += text;
    const auto found = keptWidths.find(key);
    if (found != keptWidths.end()) return found->second;
  }
  int w = 0, h = 0;
  if (TTF_SizeText(font, text, &w, &h) != 0) w = 0;
  if (keep) {
    if (keptWidths.size() >= kMaxKeptTexts) keptWidths.clear();
    keptWidths.emplace(std::move(key), w);
  }
  return w;
}

int centredX(int size, const char* text, int centre) { return centre - textWidth(size, text) / 2; }

void drawNumber(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  renderNumber(target, fontSmall, 12, n, x, y, r, g, b);
}

void drawNumberMedium(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  renderNumber(target, fontMedium, 20, n, x, y, r, g, b);
}

void drawNumberLarge(SDL_Surface* target, int n, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  renderNumber(target, fontLarge, 30, n, x, y, r, g, b);
}

void formatMoney(char* out, std::size_t size, double amount) {
  // Pennies and cents keep their two decimals; from one whole unit on the
  // amount is written whole. Exactly 1.0 passes both steps and ends as "1".
  if (size == 0) return;
  out[0] = '\0';  // a value that is not a number shows nothing
  if (amount <= 1.0) std::snprintf(out, size, "%.2f", amount);
  if (amount >= 1.0) std::snprintf(out, size, "%.0f", amount);
}

void drawMoney(SDL_Surface* target, double amount, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  char text[20];
  formatMoney(text, sizeof text, amount);
  renderText(target, fontSmall, 12, text, x, y, r, g, b);
}

void blitRegion(SDL_Surface* source, SDL_Surface* target, int sx, int sy, int dx, int dy, int w,
                int h) {
  if (!source || !target) return;
  platform::traceImage(source, target, sx, sy, dx, dy, w, h);
  const SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                         static_cast<Uint16>(h)};
  putImage(source, from, target, dx, dy);
}

void drawImage(SDL_Surface* image, int x, int y) {
  if (!image) return;
  blitRegion(image, screen, 0, 0, x, y, image->w, image->h);
}

namespace {

// One colour over the screen, as a full-screen picture for the kept passes.
void fillWith(SDL_Surface* target, int colour, const SDL_Rect* area) {
  SDL_Rect within = area != nullptr ? *area : SDL_Rect{0, 0, 0, 0};
  SDL_FillRect(target, area != nullptr ? &within : nullptr, static_cast<Uint32>(colour));
}

SDL_Rect nowhere(int) { return SDL_Rect{0, 0, 0, 0}; }

}  // namespace

void fillScreen(uint8_t r, uint8_t g, uint8_t b) {
  if (!screen) return;
  platform::traceFill(screen, r, g, b);
  const Uint32 colour = SDL_MapRGB(screen->format, r, g, b);
  const int arg = static_cast<int>(colour);
  putScreenWriter(ScreenWriter{fillWith, nullptr, nowhere, nullptr, colour, arg, nullptr}, arg);
}
