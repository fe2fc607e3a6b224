// Text for the browser build: our own ArialBold.ttf drawn by stb_truetype
// and laid out by the rules of the desktop's font library (whole-pixel
// advances, bounding boxes rounded outwards, the same kerning, the same
// surface size and placement), so a text sits where and as wide as on the
// desktop. Texts are Latin-1: each byte is its own character.
#include <SDL/SDL_ttf.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "platform/web/web.h"

// The state behind a TTF_Font handle: the font file kept alive for stb_truetype, the sizes and
// vertical metrics fixed at open, and a cache of glyphs rendered on first use.
struct _TTF_Font {
  std::string data;  // the font file, which stb_truetype reads in place
  stbtt_fontinfo info;
  int ptsize = 0;
  float scale = 0;
  // Pixels per font unit times 64 * 65536. For example, 16 pt with 2048 units per em gives
  // (16*64*65536 + 1024) / 2048 = 32768.
  int64_t yScale = 0;  // 16.16, font units to 26.6 pixels
  int ascent = 0, descent = 0, height = 0;
  // Box edges are whole pixels with y pointing up: maxy is the top above the baseline and miny the
  // bottom. pixmap holds width by rows coverage bytes.
  struct Glyph {
    int index = 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    int width = 0, rows = 0;
    std::vector<unsigned char> pixmap;
  };
  std::map<int, Glyph> glyphs;
};

namespace {

bool ttfStarted = false;

// The font library's fixed-point helpers (26.6 pixels, 16.16 scales).
int64_t mulFix(int64_t a, int64_t b) {
  const int64_t p = a * b;
  // Drops 16 fraction bits, rounding halves away from zero. For example, mulFix(3, 0x8000) =
  // (98304 + 32768) >> 16 = 2.
  return p >= 0 ? (p + 0x8000) >> 16 : -((-p + 0x8000) >> 16);
}
// Rounds a 26.6 value up to whole pixels. For example, 65 becomes 2, while -64 stays -1.
int ceil26(int64_t x) { return static_cast<int>(((x + 63) & -64) / 64); }

const _TTF_Font::Glyph& glyphOf(TTF_Font* font, int codepoint) {
  auto found = font->glyphs.find(codepoint);
  if (found != font->glyphs.end()) return found->second;
  // The glyph is inserted into the map before it is filled. std::map never moves its elements, so
  // the returned reference survives later inserts.
  _TTF_Font::Glyph& g = font->glyphs[codepoint];
  g.index = stbtt_FindGlyphIndex(&font->info, codepoint);
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&font->info, g.index, font->scale, font->scale, &x0, &y0, &x1, &y1);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&font->info, g.index, &advance, &bearing);
  g.minx = x0;
  g.maxx = x1;
  // stb_truetype's box has y growing downwards, so the top and bottom are negated and swapped.
  g.maxy = -y0;
  g.miny = -y1;
  g.advance = static_cast<int>(std::lround(advance * font->scale));
  g.width = x1 - x0;
  g.rows = y1 - y0;
  if (g.width > 0 && g.rows > 0) {
    g.pixmap.assign(static_cast<size_t>(g.width) * g.rows, 0);
    stbtt_MakeGlyphBitmap(&font->info, g.pixmap.data(), g.width, g.rows, g.width, font->scale,
                          font->scale, g.index);
  } else {
    // An empty box, as for a space, keeps no pixmap and zero sizes, so rendering draws no rows for
    // it.
    g.width = g.rows = 0;
  }
  return g;
}

// Kerning in whole pixels, as the library hands it out: scaled, scaled down
// further below 25 pixels to the em, then rounded.
int kerning(TTF_Font* font, int left, int right) {
  const int units = stbtt_GetGlyphKernAdvance(&font->info, left, right);
  if (!units) return 0;
  int64_t x = mulFix(units, font->yScale);
  // Below 25 pt the kern is scaled by ptsize/25, then rounded to the nearest pixel. For example, x
  // = 96 gives (96 + 32) & -64 = 128, that is 2 pixels.
  if (font->ptsize < 25) x = x * font->ptsize / 25;
  x = (x + 32) & -64;
  return static_cast<int>(x >> 6);
}

struct Layout {
  int width = 0, height = 0;
};

Layout measure(TTF_Font* font, const unsigned char* text) {
  int x = 0, minx = 0, maxx = 0, miny = 0;
  int previous = 0;
  for (const unsigned char* c = text; *c; ++c) {
    const auto& g = glyphOf(font, *c);
    // Kerning applies only between two glyphs the font has. Index 0 is stored as previous, which
    // also skips the next pair.
    if (previous && g.index) x += kerning(font, previous, g.index);
    minx = std::min(minx, x + g.minx);
    // The right edge is the larger of the advance and the ink, so a glyph overhanging its advance
    // widens the text.
    maxx = std::max(maxx, x + std::max(g.advance, g.maxx));
    x += g.advance;
    miny = std::min(miny, g.miny);
    previous = g.index;
  }
  Layout out;
  out.width = maxx - minx;
  // The height is the ascent minus the lowest glyph bottom, but never less than the font's height.
  out.height = std::max(font->ascent - miny, font->height);
  return out;
}

}  // namespace

extern "C" {

int TTF_Init() {
  ttfStarted = true;
  return 0;
}
int TTF_WasInit() { return ttfStarted ? 1 : 0; }
void TTF_Quit() { ttfStarted = false; }

namespace {

TTF_Font* openFont(std::string data, int ptsize) {
  // Sizes outside 1 to 512 points are refused before the file is looked at.
  if (ptsize <= 0 || ptsize > 512) return nullptr;
  auto font = std::make_unique<_TTF_Font>();
  font->data = std::move(data);
  const auto* bytes = reinterpret_cast<const unsigned char*>(font->data.data());
  // Files under 12 bytes are refused outright, and the font offset is checked before
  // stbtt_InitFont uses it.
  if (font->data.size() < 12 || stbtt_GetFontOffsetForIndex(bytes, 0) < 0 ||
      !stbtt_InitFont(&font->info, bytes, stbtt_GetFontOffsetForIndex(bytes, 0)))
    return nullptr;
  // Kerning comes from the font's kern table alone, as on the desktop.
  font->info.gpos = 0;
  font->ptsize = ptsize;
  font->scale = stbtt_ScaleForMappingEmToPixels(&font->info, static_cast<float>(ptsize));
  const unsigned char* head = bytes + font->info.head;
  // Units per em are read big-endian from bytes 18 and 19 of the head table. A zero would divide
  // by zero below.
  const int unitsPerEm = head[18] << 8 | head[19];
  if (unitsPerEm <= 0) return nullptr;
  font->yScale = (static_cast<int64_t>(ptsize) * 64 * 65536 + unitsPerEm / 2) / unitsPerEm;
  int ascender = 0, descender = 0, gap = 0;
  stbtt_GetFontVMetrics(&font->info, &ascender, &descender, &gap);
  font->ascent = ceil26(mulFix(ascender, font->yScale));
  font->descent = ceil26(mulFix(descender, font->yScale));
  // The height counts both extremes plus one pixel. For example, ascent 15 and descent -4 give 20.
  font->height = font->ascent - font->descent + 1;
  return font.release();
}

}  // namespace

TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  std::string data;
  return file && web::readWholeFile(file, data) ? openFont(std::move(data), ptsize) : nullptr;
}

TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
  std::string data;
  return web::readStream(src, freesrc, data) ? openFont(std::move(data), ptsize) : nullptr;
}

// Deleting the font frees its copy of the file and its glyph cache together.
void TTF_CloseFont(TTF_Font* font) { delete font; }

int TTF_FontHeight(const TTF_Font* font) { return font ? font->height : 0; }
int TTF_FontAscent(const TTF_Font* font) { return font ? font->ascent : 0; }
int TTF_FontDescent(const TTF_Font* font) { return font ? font->descent : 0; }

int TTF_SizeText(TTF_Font* font, const char* text, int* w, int* h) {
  if (!font || !text) return -1;
  const Layout layout = measure(font, reinterpret_cast<const unsigned char*>(text));
  if (w) *w = layout.width;
  if (h) *h = layout.height;
  return 0;
}

SDL_Surface* TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  if (!font || !text) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const Layout layout = measure(font, bytes);
  // An empty text, or one that measures zero wide, gives no surface.
  if (layout.width <= 0) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurface(SDL_SWSURFACE, layout.width, layout.height, 32,
                                          0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  if (!out) return nullptr;
  // Every pixel starts with the colour at alpha 0. Each glyph ORs its coverage into the alpha
  // byte, so overlapping glyphs merge their coverage bits.
  const Uint32 pixel = static_cast<Uint32>(fg.r) << 16 | static_cast<Uint32>(fg.g) << 8 | fg.b;
  SDL_FillRect(out, nullptr, pixel);  // the colour everywhere, wholly transparent
  Uint32* const end = static_cast<Uint32*>(out->pixels) + out->pitch / 4 * out->h;
  int x = 0, previous = 0;
  for (const unsigned char* c = bytes; *c; ++c) {
    const auto& g = glyphOf(font, *c);
    if (previous && g.index) x += kerning(font, previous, g.index);
    // The pen moves right by the overhang, matching measure's negative minx, so the glyph's
    // leftmost ink lands in column 0.
    if (c == bytes && g.minx < 0) x -= g.minx;  // a first glyph reaching left of its origin
    const int width = std::min(g.width, g.maxx - g.minx);
    // Glyphs are placed from the font's ascent, so the baseline sits ascent pixels below the top.
    const int top = font->ascent - g.maxy;
    for (int row = 0; row < g.rows; ++row) {
      // Rows that fall outside the surface are skipped. Columns are kept within the pixel buffer
      // by the checks below.
      if (row + top < 0 || row + top >= out->h) continue;
      Uint32* dst = static_cast<Uint32*>(out->pixels) + (row + top) * (out->pitch / 4) + x + g.minx;
      const unsigned char* src = g.pixmap.data() + row * g.width;
      for (int col = 0; col < width && dst < end; ++col, ++dst) {
        if (dst >= static_cast<Uint32*>(out->pixels))
          *dst |= pixel | static_cast<Uint32>(src[col]) << 24;
      }
    }
    x += g.advance;
    previous = g.index;
  }
  return out;
}

}  // extern "C"
