#include "render/pass_cache.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "render/channels.h"
#include "render/context.h"
#include "render/drawing_mode.h"
#include "render/image_blend.h"

namespace {

// ---- one noted draw ----

struct Op {
  enum class Kind { Image, Text, Writer } kind = Kind::Image;
  SDL_Surface* source = nullptr;  // held while noted or kept
  SDL_Rect from{};
  int x = 0, y = 0;
  // The source's alpha and colour-key settings when the draw was asked for.
  Uint32 flags = 0;
  Uint8 alpha = 0;
  Uint32 colorkey = 0;
  ScreenWriter writer{};
  int arg = 0;
};

constexpr Uint32 kBlendFlags = SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL;

bool sameDraw(const Op& a, const Op& b) {
  return a.kind == b.kind && a.source == b.source && a.from.x == b.from.x && a.from.y == b.from.y &&
         a.from.w == b.from.w && a.from.h == b.from.h && a.x == b.x && a.y == b.y &&
         a.flags == b.flags && a.alpha == b.alpha && a.colorkey == b.colorkey;
}

bool sameWriter(const ScreenWriter& a, const ScreenWriter& b) {
  return a.draw == b.draw && a.reach == b.reach && a.identity == b.identity && a.value == b.value;
}

Op noted(Op::Kind kind, SDL_Surface* source) {
  Op op;
  op.kind = kind;
  op.source = source;
  ++source->refcount;
  op.flags = source->flags & kBlendFlags;
  op.alpha = source->format->alpha;
  op.colorkey = source->format->colorkey;
  return op;
}

void release(std::vector<Op>& ops) {
  for (Op& op : ops)
    if (op.source != nullptr) SDL_FreeSurface(op.source);
  ops.clear();
}

std::vector<Op> copyOf(std::vector<Op>::const_iterator begin, std::vector<Op>::const_iterator end) {
  std::vector<Op> copy(begin, end);
  for (Op& op : copy)
    if (op.source != nullptr) ++op.source->refcount;
  return copy;
}

// ---- drawing a noted op ----

// The source's alpha settings as they were noted, for the length of one draw.
class NotedSettings {
 public:
  explicit NotedSettings(const Op& op) : source_(op.source) {
    flags_ = source_->flags & kBlendFlags;
    alpha_ = source_->format->alpha;
    colorkey_ = source_->format->colorkey;
    changed_ = flags_ != op.flags || alpha_ != op.alpha || colorkey_ != op.colorkey;
    if (changed_) apply(op.flags, op.alpha, op.colorkey);
  }
  ~NotedSettings() {
    if (changed_) apply(flags_, alpha_, colorkey_);
  }
  NotedSettings(const NotedSettings&) = delete;
  NotedSettings& operator=(const NotedSettings&) = delete;

 private:
  void apply(Uint32 flags, Uint8 alpha, Uint32 colorkey) {
    SDL_SetColorKey(source_, flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), colorkey);
    SDL_SetAlpha(source_, flags & (SDL_SRCALPHA | SDL_RLEACCEL), alpha);
  }
  SDL_Surface* source_;
  Uint32 flags_ = 0;
  Uint8 alpha_ = 0;
  Uint32 colorkey_ = 0;
  bool changed_ = false;
};

void drawImageNow(SDL_Surface* source, SDL_Rect from, SDL_Surface* target, int x, int y) {
  SDL_Rect to = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  if (!referenceDrawing() &&
      (blendLoadedImage(source, &from, target, &to) || copyLoadedRgb(source, &from, target, &to)))
    return;
  SDL_BlitSurface(source, &from, target, &to);
}

// `ink`, when known, is where the rendered text holds ink (see inkOf).
void drawTextNow(SDL_Surface* rendered, SDL_Surface* target, int x, int y,
                 const TextInk* ink = nullptr) {
  SDL_Rect whole = {0, 0, static_cast<Uint16>(rendered->w), static_cast<Uint16>(rendered->h)};
  SDL_Rect where = {static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
  if (!referenceDrawing() && (ink != nullptr ? blendRenderedTextInk(rendered, *ink, target, x, y)
                                             : blendRenderedText(rendered, &whole, target, &where)))
    return;
  SDL_BlitSurface(rendered, nullptr, target, &where);
}

void draw(const Op& op, SDL_Surface* target, const TextInk* ink = nullptr) {
  if (op.kind == Op::Kind::Writer) {
    op.writer.draw(target, op.arg, nullptr);
    return;
  }
  NotedSettings settings(op);
  if (op.kind == Op::Kind::Image)
    drawImageNow(op.source, op.from, target, op.x, op.y);
  else
    drawTextNow(op.source, target, op.x, op.y, ink);
}

void drawAll(const std::vector<Op>& ops, SDL_Surface* target) {
  for (const Op& op : ops) draw(op, target);
}

// ---- the kept pictures ----

bool empty(const SDL_Rect& r) { return r.w == 0 || r.h == 0; }

SDL_Rect onScreen(SDL_Rect r, const SDL_Surface* s) {
  const int left = std::max<int>(r.x, 0), top = std::max<int>(r.y, 0);
  const int right = std::min<int>(r.x + r.w, s->w), bottom = std::min<int>(r.y + r.h, s->h);
  if (right <= left || bottom <= top) return SDL_Rect{0, 0, 0, 0};
  return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
}

bool inside(const SDL_Rect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

Uint32* rowOf(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

using Picture = std::vector<Uint32>;  // width x height, row by row

struct Memo {
  SDL_Surface* screen = nullptr;
  bool hasDraws = false;
  std::vector<Op> draws;  // the images and texts after the full-screen picture
  bool hasWriter = false;
  ScreenWriter writer{};
  // How many passes since these draws were first noted began with a new
  // full-screen picture. The pictures are kept from the second on: a list
  // drawn only once is an animation's step, not worth keeping.
  int writerPasses = 0;
  // pictures[n - 1] is what the draws make of the writer's plain picture
  // drawn over n times; after `converged` of them one more changes nothing.
  std::vector<Picture> pictures;
  int converged = 0;
  // The pixels whose colours differ between two pictures (see diffBetween()).
  struct Turn {
    std::uint32_t at;  // the pixel's place in the screen's pixels
    Uint16 x, y;
    Uint32 value;  // its colour in the picture turned to
  };
  struct Diff {
    std::vector<Turn> fixed;      // pixels that never follow the light
    std::vector<Turn> following;  // the others
  };
  std::map<std::pair<int, int>, Diff> diffs;
  SDL_Surface* scratch = nullptr;
  // Where a pass over the screen's own picture can change its colours: see
  // softAreas(). Worked out once for the draws, when first needed.
  bool softKnown = false;
  std::vector<SDL_Rect> soft;
  std::vector<size_t> firstSoft;               // per soft place: its first soft draw
  std::vector<std::vector<size_t>> softDraws;  // and the draws from it on there
  std::vector<TextInk> inks;                   // per draw drawn again there, a text's ink
  // Per soft place, the pixels its partly transparent draws do not leave
  // alone (a text's ink, a faded image's whole place), as stretches of rows
  // ordered by row: the only ones a pass over its own picture changes.
  struct InkRun {
    int y;
    PixelRun run;
  };
  std::vector<std::vector<InkRun>> softInk;
  // Each colour channel of a pixel under no soft draw becomes its value
  // below clamped between these two pictures' (see ensureClamps()); under a
  // soft place, the clamp of the draws before its first soft draw.
  bool clampsKnown = false;
  Picture lowest, highest;
  // Per soft place, what the draws before its first soft draw make of
  // black and of white there (until the clamps are known).
  std::vector<Picture> prefixLowest, prefixHighest;
  Picture unlit;  // the writer's plain picture so clamped
  // The pixels whose colour after a pass follows the full-screen picture
  // under it (1 in `follows`, and as runs per row), and the soft places
  // holding any: see ensureClamps(). Every other pixel shows the kept
  // picture of as many passes.
  std::vector<Uint8> follows;
  std::vector<std::vector<PixelRun>> followRuns, freeRuns;
  std::vector<char> softFollows;
  std::vector<PixelRun> clipped;  // scratch for one row's runs
  // What the screen holds: outside `area`, picture number `depth`.
  bool screenKnown = false;
  int depth = 0;
  SDL_Rect area{};
  // Places where the screen holds, instead, the picture of other draws
  // drawn there the plain way (see changedPass()).
  std::vector<SDL_Rect> elsewhere;
  // The last list of draws other than these, for how many redraws of the
  // full-screen picture it has stayed, and how many pixels of its places
  // have been drawn the plain way since it came.
  std::vector<Op> newer;
  int newerPasses = 0;
  long newerPixels = 0;
  // Whether the screen holds what these draws made of whatever lay under
  // them, everywhere: the last pass drew them.
  bool drawnLast = false;
};

Memo memo;
std::vector<Op> pending;
bool keeping = false;
PassCounts counts;

// The last pass, when it had no full-screen picture from a writer but began
// with an opaque image over the whole screen (the intro's backdrop): drawing
// it again makes the same screen whatever the screen held before, so while
// no other pass has come since, the screen holds it already. Its sources
// are held, so that no new picture can take one's place in memory.
std::vector<Op> covering;
SDL_Surface* coveringScreen = nullptr;

// The brightest picture of the last writer whose lists were kept: it
// depends on the writer alone (the same background under every screen),
// and working it out costs as much as drawing a whole pass.
struct Brightest {
  bool known = false;
  ScreenWriter writer{};
  Picture picture;
};
Brightest brightest;

void forgetSources();

// Lets go of the kept draws and pictures; the scratch surface and the
// brightest picture too unless `keepScratch` (they fit the screen as long
// as the screen is the same).
void forgetAll(bool keepScratch = false) {
  release(covering);
  release(memo.draws);
  release(memo.newer);
  SDL_Surface* scratch = memo.scratch;
  if (!keepScratch && scratch != nullptr) SDL_FreeSurface(scratch);
  if (!keepScratch) {
    brightest = Brightest{};
    forgetSources();
  }
  memo = Memo{};
  if (keepScratch) memo.scratch = scratch;
}

// The pixels of `area` of the surface, row after row (no zeros written
// first).
Picture pictureWithin(SDL_Surface* s, const SDL_Rect& area) {
  Picture p;
  p.reserve(static_cast<size_t>(area.w) * area.h);
  for (int y = area.y; y < area.y + area.h; ++y)
    p.insert(p.end(), rowOf(s, y) + area.x, rowOf(s, y) + area.x + area.w);
  return p;
}

Picture pictureOf(SDL_Surface* s) {
  return pictureWithin(s, SDL_Rect{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)});
}

void putPicture(const Picture& p, SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y)
    std::memcpy(rowOf(s, y), &p[static_cast<size_t>(y) * s->w], sizeof(Uint32) * s->w);
}

void drawSoftPlacesAgain(SDL_Surface* target);

// Makes sure pictures 1..n are known (or as many as differ); returns the
// number to use for n.
int ensurePictures(int n) {
  SDL_Surface* s = memo.screen;
  if (memo.scratch == nullptr) {
    const SDL_PixelFormat* f = s->format;
    memo.scratch =
        SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
  }
  SDL_Surface* scratch = memo.scratch;
  while (static_cast<int>(memo.pictures.size()) < n && memo.converged == 0) {
    if (memo.pictures.empty()) {
      memo.writer.draw(scratch, memo.writer.plainArg, nullptr);
      drawAll(memo.draws, scratch);
    } else {
      putPicture(memo.pictures.back(), scratch);
      drawSoftPlacesAgain(scratch);
    }
    Picture next = pictureOf(scratch);
    if (!memo.pictures.empty() && next == memo.pictures.back()) {
      memo.converged = static_cast<int>(memo.pictures.size());
    } else {
      memo.pictures.push_back(std::move(next));
    }
  }
  return std::min(n, static_cast<int>(memo.pictures.size()));
}

void ensureClamps();

// The pixels of picture `to` whose colours differ from picture `from`'s,
// those that never follow the full-screen picture apart from the others.
const Memo::Diff& diffBetween(int from, int to) {
  auto found = memo.diffs.find({from, to});
  if (found != memo.diffs.end()) return found->second;
  ensureClamps();
  Memo::Diff& diff = memo.diffs[{from, to}];
  const Picture& a = memo.pictures[from - 1];
  const Picture& b = memo.pictures[to - 1];
  const int w = memo.screen->w, h = memo.screen->h;
  const int pitch = memo.screen->pitch / 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      // Only pixels whose colour differs: the unused top byte is read by no
      // blend (each either ignores it, carries it through or sets it anew)
      // and shown by no display.
      if (((a[i] ^ b[i]) & 0xFFFFFF) == 0) continue;
      const Memo::Turn turn{static_cast<std::uint32_t>(y * pitch + x), static_cast<Uint16>(x),
                            static_cast<Uint16>(y), b[i]};
      (memo.follows[i] != 0 ? diff.following : diff.fixed).push_back(turn);
    }
  }
  return diff;
}

// Picture `to` wherever the screen holds picture `from`, except for the
// pixels inside `worked` that follow the full-screen picture (those are
// worked out by the pass itself).
void turnPicture(int from, int to, const SDL_Rect& worked) {
  if (from == to) return;
  Uint32* const pixels = static_cast<Uint32*>(memo.screen->pixels);
  const Memo::Diff& diff = diffBetween(from, to);
  for (const Memo::Turn& turn : diff.fixed) pixels[turn.at] = turn.value;
  for (const Memo::Turn& turn : diff.following)
    if (!inside(worked, turn.x, turn.y)) pixels[turn.at] = turn.value;
}

void copyPicture(int n, const SDL_Rect& area) {
  SDL_Surface* s = memo.screen;
  const Picture& p = memo.pictures[n - 1];
  for (int y = area.y; y < area.y + area.h; ++y)
    std::memcpy(rowOf(s, y) + area.x, &p[static_cast<size_t>(y) * s->w + area.x],
                sizeof(Uint32) * area.w);
}

// ---- where a pass over its own picture changes it ----
//
// Drawing an opaque pixel over a colour v gives, channel by channel, s or
// s + 1 (s + 1 where v is brighter); a copied or filled pixel gives a fixed
// colour; a clear pixel leaves v. Any chain of these, applied to its own
// result once more, gives that result again. So a pass over a picture the
// same draws made changes only pixels under a partly transparent one: a
// text's soft edges, an image faded by its surface alpha or with alpha
// between 0 and 255.

bool onlyClearOrOpaque(const Op& op) {
  if (op.kind != Op::Kind::Image) return false;
  const SDL_Surface* s = op.source;
  if ((op.flags & SDL_SRCALPHA) == 0) return true;  // copied
  if (s->format->Amask == 0) return op.alpha == SDL_ALPHA_OPAQUE;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  const int left = std::max<int>(op.from.x, 0), top = std::max<int>(op.from.y, 0);
  const int right = std::min<int>(op.from.x + op.from.w, s->w);
  const int bottom = std::min<int>(op.from.y + op.from.h, s->h);
  for (int y = top; y < bottom; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = left; x < right; ++x) {
      const Uint32 a = row[x] & mask;
      if (a != 0 && a != mask) return false;
    }
  }
  return true;
}

// What a draw's source holds, looked at once for every list that draws it
// the same way: the images and texts of one screen come back in the next
// one's lists. The sources are held, so that no new picture can take one's
// place in memory; a long session's worth is let go of all at once.
using SourceKey = std::tuple<SDL_Surface*, Sint16, Sint16, Uint16, Uint16, Uint32, Uint8, Uint32>;
SourceKey sourceKey(const Op& op) {
  return {op.source, op.from.x, op.from.y, op.from.w, op.from.h, op.flags, op.alpha, op.colorkey};
}
std::map<SourceKey, bool> clearOrOpaqueKnown;
std::map<SourceKey, TextInk> inksKnown;
constexpr size_t kMostKnown = 512;

void forgetSources() {
  for (const auto& known : clearOrOpaqueKnown) SDL_FreeSurface(std::get<0>(known.first));
  for (const auto& known : inksKnown) SDL_FreeSurface(std::get<0>(known.first));
  clearOrOpaqueKnown.clear();
  inksKnown.clear();
}

// What `find` says of the op's source, worked out the first time the
// source is drawn so; the new entry holds the source.
template <typename Value, typename Find>
const Value& lookedAtOnce(std::map<SourceKey, Value>& known, const Op& op, Find find) {
  const SourceKey key = sourceKey(op);
  auto found = known.find(key);
  if (found != known.end()) return found->second;
  if (clearOrOpaqueKnown.size() + inksKnown.size() >= kMostKnown) forgetSources();
  ++op.source->refcount;
  return known.emplace(key, find()).first->second;
}

SDL_Rect placeOf(const Op& op) {
  const int w = op.kind == Op::Kind::Text ? op.source->w : op.from.w;
  const int h = op.kind == Op::Kind::Text ? op.source->h : op.from.h;
  return SDL_Rect{static_cast<Sint16>(op.x), static_cast<Sint16>(op.y), static_cast<Uint16>(w),
                  static_cast<Uint16>(h)};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect around(const SDL_Rect& a, const SDL_Rect& b) {
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
  return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
}

SDL_Rect within(const SDL_Rect& a, const SDL_Rect& b) {
  if (!overlap(a, b)) return SDL_Rect{0, 0, 0, 0};
  const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const int right = std::min(a.x + a.w, b.x + b.w), bottom = std::min(a.y + a.h, b.y + b.h);
  return SDL_Rect{static_cast<Sint16>(left), static_cast<Sint16>(top),
                  static_cast<Uint16>(right - left), static_cast<Uint16>(bottom - top)};
}

// The places of the partly transparent draws, on the screen, merged until
// none overlaps another: each is drawn again once, never twice.
std::vector<SDL_Rect> softAreas(const std::vector<Op>& draws, const std::vector<bool>& isSoft,
                                const SDL_Surface* s) {
  std::vector<SDL_Rect> areas;
  for (size_t i = 0; i < draws.size(); ++i) {
    if (!isSoft[i]) continue;
    const SDL_Rect place = onScreen(placeOf(draws[i]), s);
    if (!empty(place)) areas.push_back(place);
  }
  return mergedPlaces(std::move(areas));
}

// The stretches of `place` where `op`, a partly transparent draw, may change
// a pixel: where its text holds ink (when `ink` is known), or all of its place.
void addInk(const Op& op, const TextInk& ink, const SDL_Rect& place,
            std::vector<Memo::InkRun>& runs) {
  const SDL_Rect part = within(placeOf(op), place);
  for (int y = part.y; y < part.y + part.h; ++y) {
    if (ink.rowStart.empty()) {
      runs.push_back({y, {part.x, part.x + part.w}});
      continue;
    }
    const size_t row = static_cast<size_t>(y - op.y);
    for (Uint32 k = ink.rowStart[row]; k < ink.rowStart[row + 1]; ++k) {
      const int from = std::max<int>(part.x, op.x + ink.stretches[k].from);
      const int to = std::min<int>(part.x + part.w, op.x + ink.stretches[k].to);
      if (from < to) runs.push_back({y, {from, to}});
    }
  }
}

// Orders the stretches by row and joins those that overlap or touch.
void mergeInk(std::vector<Memo::InkRun>& runs) {
  std::sort(runs.begin(), runs.end(), [](const Memo::InkRun& a, const Memo::InkRun& b) {
    return a.y != b.y ? a.y < b.y : a.run.from < b.run.from;
  });
  std::vector<Memo::InkRun> joined;
  for (const Memo::InkRun& r : runs) {
    if (!joined.empty() && joined.back().y == r.y && r.run.from <= joined.back().run.to)
      joined.back().run.to = std::max(joined.back().run.to, r.run.to);
    else
      joined.push_back(r);
  }
  runs.swap(joined);
}

void ensureSoftAreas() {
  if (memo.softKnown) return;
  // Each image's pixels are looked at once for all lists that draw it.
  std::vector<bool> isSoft(memo.draws.size());
  for (size_t i = 0; i < memo.draws.size(); ++i)
    isSoft[i] = !lookedAtOnce(clearOrOpaqueKnown, memo.draws[i],
                              [&] { return onlyClearOrOpaque(memo.draws[i]); });
  memo.soft = softAreas(memo.draws, isSoft, memo.screen);
  memo.firstSoft.assign(memo.soft.size(), memo.draws.size());
  for (size_t i = 0; i < memo.draws.size(); ++i) {
    if (!isSoft[i]) continue;
    const SDL_Rect place = placeOf(memo.draws[i]);
    for (size_t k = 0; k < memo.soft.size(); ++k)
      if (overlap(place, memo.soft[k])) memo.firstSoft[k] = std::min(memo.firstSoft[k], i);
  }
  memo.softDraws.assign(memo.soft.size(), {});
  for (size_t k = 0; k < memo.soft.size(); ++k)
    for (size_t i = memo.firstSoft[k]; i < memo.draws.size(); ++i)
      if (overlap(placeOf(memo.draws[i]), memo.soft[k])) memo.softDraws[k].push_back(i);
  // The texts drawn again there are blended only where they hold ink.
  memo.inks.assign(memo.draws.size(), TextInk{});
  for (const std::vector<size_t>& draws : memo.softDraws)
    for (size_t i : draws)
      if (memo.draws[i].kind == Op::Kind::Text && memo.inks[i].rowStart.empty()) {
        memo.inks[i] = lookedAtOnce(inksKnown, memo.draws[i], [&] {
          NotedSettings settings(memo.draws[i]);  // a text blended as noted, or none
          return inkOf(memo.draws[i].source);
        });
      }
  memo.softInk.assign(memo.soft.size(), {});
  for (size_t k = 0; k < memo.soft.size(); ++k) {
    for (size_t i : memo.softDraws[k])
      if (isSoft[i]) addInk(memo.draws[i], memo.inks[i], memo.soft[k], memo.softInk[k]);
    mergeInk(memo.softInk[k]);
  }
  memo.softKnown = true;
}

// Draws the draws from `first` to `end` that lie in `area`, clipped to it.
void drawClipped(std::vector<Op>::const_iterator first, std::vector<Op>::const_iterator end,
                 SDL_Surface* target, const SDL_Rect& area) {
  SDL_Rect clip = area;
  SDL_SetClipRect(target, &clip);
  for (auto op = first; op != end; ++op)
    if (overlap(placeOf(*op), area)) draw(*op, target);
  SDL_SetClipRect(target, nullptr);
}

// The kept draws over the picture they made themselves: they change only
// the pixels under a partly transparent draw (see above), so only the soft
// places are drawn again.
void drawSoftPlacesAgain(SDL_Surface* target) {
  ensureSoftAreas();
  for (const SDL_Rect& place : memo.soft)
    drawClipped(memo.draws.cbegin(), memo.draws.cend(), target, place);
}

// What the draws make of the screen filled with `colour`; `prefixes` gets,
// per soft place, what the draws before its first soft draw make of it.
Picture drawnOverColour(Uint32 colour, std::vector<Picture>& prefixes) {
  ensureSoftAreas();
  SDL_FillRect(memo.scratch, nullptr, colour);
  prefixes.assign(memo.soft.size(), {});
  for (size_t i = 0; i <= memo.draws.size(); ++i) {
    for (size_t k = 0; k < memo.soft.size(); ++k)
      if (memo.firstSoft[k] == i) prefixes[k] = pictureWithin(memo.scratch, memo.soft[k]);
    if (i < memo.draws.size()) draw(memo.draws[i], memo.scratch);
  }
  return pictureOf(memo.scratch);
}

// Marks in memo.follows the pixels whose colour after the draws differs
// over the writer's darkest and brightest pictures (all of them when the
// writer cannot tell its brightest).
void findFollowingPixels() {
  const int w = memo.screen->w, h = memo.screen->h;
  const Picture& darkest = memo.pictures[0];
  memo.follows.assign(darkest.size(), 1);
  if (memo.writer.brightest == nullptr) return;
  if (brightest.known && sameWriter(brightest.writer, memo.writer)) {
    putPicture(brightest.picture, memo.scratch);
  } else {
    memo.writer.brightest(memo.scratch);
    brightest = Brightest{true, memo.writer, pictureOf(memo.scratch)};
  }
  drawAll(memo.draws, memo.scratch);
  for (int y = 0; y < h; ++y) {
    const Uint32* bright = rowOf(memo.scratch, y);
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      memo.follows[i] = ((darkest[i] ^ bright[x]) & 0xFFFFFF) != 0;
    }
  }
}

// Within soft place k, the bounds become the clamp of the draws before its
// first soft draw.
void takePrefixBounds(size_t k) {
  const SDL_Rect& soft = memo.soft[k];
  const int w = memo.screen->w;
  for (auto [bound, prefix] : {std::pair{&memo.lowest, &memo.prefixLowest[k]},
                               std::pair{&memo.highest, &memo.prefixHighest[k]}}) {
    for (int y = 0; y < soft.h; ++y)
      std::memcpy(&(*bound)[static_cast<size_t>(soft.y + y) * w + soft.x],
                  &(*prefix)[static_cast<size_t>(y) * soft.w], sizeof(Uint32) * soft.w);
  }
}

// Gaps of up to this many pixels between two runs of one row are worked
// out too (where that gives the same colours): one longer run costs less
// than two.
constexpr int kShortGap = 16;

// Appends to `runs` the stretches of row pixels x for which wanted(x),
// joining two across a short gap whose every pixel may be bridged(x).
template <typename Wanted, typename Bridged>
void collectRuns(std::vector<PixelRun>& runs, int w, Wanted wanted, Bridged bridged) {
  for (int x = 0; x < w;) {
    if (!wanted(x)) {
      ++x;
      continue;
    }
    const int from = x;
    while (x < w && wanted(x)) ++x;
    bool join = !runs.empty() && from - runs.back().to <= kShortGap;
    for (int g = join ? runs.back().to : from; g < from; ++g) join = join && bridged(g);
    if (join) {
      runs.back().to = x;
    } else {
      runs.push_back(PixelRun{from, x});
    }
  }
}

// The runs of each row that a lit pass works out: those where the draws
// clamp the picture, and those under no draw (no clamp needed). A gap is
// bridged in a clamped run wherever no kept soft place lies (the clamp
// there gives the pass's own colour), in a run without clamp only where
// the clamp would change nothing either. Every pixel of a run is marked in
// memo.follows, so that the difference lists leave it to the pass.
void findRuns() {
  const int w = memo.screen->w, h = memo.screen->h;
  std::vector<Uint8> keptSoft(memo.follows.size(), 0);
  for (size_t k = 0; k < memo.soft.size(); ++k) {
    const SDL_Rect& soft = memo.soft[k];
    if (memo.softFollows[k]) continue;
    for (int y = soft.y; y < soft.y + soft.h; ++y)
      std::memset(&keptSoft[static_cast<size_t>(y) * w + soft.x], 1, soft.w);
  }
  memo.followRuns.assign(h, {});
  memo.freeRuns.assign(h, {});
  std::vector<Uint8> unclamped(w), inRun(w);
  for (int y = 0; y < h; ++y) {
    const size_t at = static_cast<size_t>(y) * w;
    const Uint8* follows = &memo.follows[at];
    const Uint8* soft = &keptSoft[at];
    for (int x = 0; x < w; ++x)
      unclamped[x] = (memo.lowest[at + x] & 0xFFFFFF) == 0 &&
                     (memo.highest[at + x] & 0xFFFFFF) == 0xFFFFFF && !soft[x];
    std::vector<PixelRun>& clamped = memo.followRuns[y];
    collectRuns(
        clamped, w, [&](int x) { return follows[x] && !unclamped[x]; },
        [&](int x) { return !soft[x]; });
    std::fill(inRun.begin(), inRun.end(), 0);
    for (const PixelRun& run : clamped) std::fill(&inRun[run.from], &inRun[run.to], 1);
    collectRuns(
        memo.freeRuns[y], w, [&](int x) { return follows[x] && unclamped[x] && !inRun[x]; },
        [&](int x) { return unclamped[x] && !inRun[x]; });
    for (const auto* runs : {&clamped, &memo.freeRuns[y]})
      for (const PixelRun& run : *runs)
        std::memset(&memo.follows[at + run.from], 1, run.to - run.from);
  }
}

// Works out the next of the pieces the clamps are made from (the first
// picture, the draws over black, over white and over the brightest
// full-screen picture); false when all are known.
bool workedOutNextPiece() {
  if (memo.pictures.empty()) {
    ensurePictures(1);
  } else if (memo.lowest.empty()) {
    memo.lowest = drawnOverColour(0, memo.prefixLowest);
  } else if (memo.highest.empty()) {
    memo.highest = drawnOverColour(0xFFFFFFFF, memo.prefixHighest);
  } else if (memo.follows.empty()) {
    findFollowingPixels();
  } else {
    return false;
  }
  return true;
}

// An opaque pixel s drawn over a channel value v gives s, or s + 1 where v
// is brighter: v clamped between s and s + 1. A copied pixel clamps between
// its own value twice, a clear one between 0 and 255, and clamps in a row
// make one clamp. So wherever no soft draw lies, the draws clamp each
// channel between what they make of black and what they make of white.
//
// Every draw gives a channel that grows (or stays) as the channel below
// grows, so a pixel to which the draws give the same colour over the
// darkest and over the brightest full-screen picture the writer can make
// has that colour over any of them: after n passes it shows the kept
// picture n whatever the light does. Only the other pixels follow the full-
// screen picture, and only the soft places holding such pixels are drawn
// again.
void ensureClamps() {
  if (memo.clampsKnown) return;
  ensureSoftAreas();
  while (workedOutNextPiece()) {
  }
  // A soft place holding any pixel that follows the light is drawn again
  // whole: the clamp of the draws before its first soft draw, then every
  // draw from it on.
  const int w = memo.screen->w, h = memo.screen->h;
  memo.softFollows.assign(memo.soft.size(), 0);
  for (size_t k = 0; k < memo.soft.size(); ++k) {
    const SDL_Rect& soft = memo.soft[k];
    for (int y = soft.y; y < soft.y + soft.h && !memo.softFollows[k]; ++y)
      for (int x = soft.x; x < soft.x + soft.w; ++x)
        if (memo.follows[static_cast<size_t>(y) * w + x] != 0) memo.softFollows[k] = 1;
    if (!memo.softFollows[k]) continue;
    for (int y = soft.y; y < soft.y + soft.h; ++y)
      std::memset(&memo.follows[static_cast<size_t>(y) * w + soft.x], 1, soft.w);
    takePrefixBounds(k);
  }
  memo.writer.draw(memo.scratch, memo.writer.plainArg, nullptr);
  memo.unlit.resize(memo.lowest.size());
  for (int y = 0; y < h; ++y) {
    const size_t at = static_cast<size_t>(y) * w;
    clampChannelsRow(&memo.unlit[at], rowOf(memo.scratch, y), &memo.lowest[at], &memo.highest[at],
                     w);
  }
  findRuns();
  memo.prefixLowest = {};
  memo.prefixHighest = {};
  memo.clampsKnown = true;
}

// Each channel of the screen's row y from x = from to to clamped between
// the two kept pictures: the draws' pixels over the picture below, except
// under a soft draw.
void clampRun(int y, int from, int to) {
  const size_t at = static_cast<size_t>(y) * memo.screen->w + from;
  Uint32* out = rowOf(memo.screen, y) + from;
  clampChannelsRow(out, out, &memo.lowest[at], &memo.highest[at], to - from);
}

// The full-screen picture for `arg`, clamped, on the pixels within `area`
// that follow it.
void drawFollowingWithin(const Op& writer, const SDL_Rect& area) {
  const int w = memo.screen->w;
  for (int y = area.y; y < area.y + area.h; ++y) {
    for (bool clamped : {true, false}) {
      memo.clipped.clear();
      for (const PixelRun& run : (clamped ? memo.followRuns : memo.freeRuns)[y]) {
        const int from = std::max<int>(run.from, area.x);
        const int to = std::min<int>(run.to, area.x + area.w);
        if (from < to) memo.clipped.push_back(PixelRun{from, to});
      }
      if (memo.clipped.empty()) continue;
      const size_t at = static_cast<size_t>(y) * w;
      const RowClamp bounds = {&memo.lowest[at], &memo.highest[at], &memo.unlit[at]};
      writer.writer.drawRuns(memo.screen, writer.arg, y, memo.clipped.data(),
                             static_cast<int>(memo.clipped.size()), clamped ? &bounds : nullptr);
    }
  }
}

// Draws the soft places within `area` that hold pixels following the
// full-screen picture again over what the screen holds there: the clamp of
// the draws before the first soft one (unless `clamped` already), then every
// draw from it on.
void drawSoftWithin(const SDL_Rect& area, bool clamped) {
  ensureSoftAreas();
  for (size_t k = 0; k < memo.soft.size(); ++k) {
    const SDL_Rect part = within(memo.soft[k], area);
    if (empty(part) || !memo.softFollows[k]) continue;
    // Over its own picture the clamp changes only what the soft draws
    // change: anywhere else the pixel holds the clamp's result already.
    if (!clamped)
      for (const Memo::InkRun& r : memo.softInk[k]) {
        if (r.y < part.y || r.y >= part.y + part.h) continue;
        const int from = std::max<int>(r.run.from, part.x);
        const int to = std::min<int>(r.run.to, part.x + part.w);
        if (from < to) clampRun(r.y, from, to);
      }
    SDL_Rect clip = part;
    SDL_SetClipRect(memo.screen, &clip);
    for (size_t i : memo.softDraws[k])
      draw(memo.draws[i], memo.screen, memo.inks[i].rowStart.empty() ? nullptr : &memo.inks[i]);
    SDL_SetClipRect(memo.screen, nullptr);
  }
}

// The parts of `a` outside `b`: at most four rectangles.
std::vector<SDL_Rect> outside(const SDL_Rect& a, const SDL_Rect& b) {
  if (empty(a)) return {};
  if (!overlap(a, b)) return {a};
  std::vector<SDL_Rect> parts;
  auto add = [&](int x0, int y0, int x1, int y1) {
    if (x1 > x0 && y1 > y0)
      parts.push_back(SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0),
                               static_cast<Uint16>(x1 - x0), static_cast<Uint16>(y1 - y0)});
  };
  const int top = std::max(a.y, b.y), bottom = std::min(a.y + a.h, b.y + b.h);
  add(a.x, a.y, a.x + a.w, top);
  add(a.x, bottom, a.x + a.w, a.y + a.h);
  add(a.x, top, b.x, bottom);
  add(b.x + b.w, top, a.x + a.w, bottom);
  return parts;
}

void startOver(std::vector<Op>::const_iterator begin, std::vector<Op>::const_iterator end) {
  forgetAll(true);
  memo.screen = screen;
  memo.draws = copyOf(begin, end);
  memo.hasDraws = true;
}

// A pass with a new full-screen picture and the kept draws: outside the
// light's reach it draws picture 1 again, and so does it within, except
// where the pixels follow the light: there the lit background, clamped,
// and the soft places drawn.
void keptLitPass(const Op& writer, const SDL_Rect& reach) {
  ensureClamps();
  for (const SDL_Rect& left : outside(memo.area, reach)) copyPicture(1, left);
  turnPicture(memo.depth, 1, reach);
  drawFollowingWithin(writer, reach);
  drawSoftWithin(reach, true);
}

// A pass of the kept draws over the picture of the pass before; returns the
// number of the picture the screen now holds outside the area.
int keptPassOver() {
  const int depth = ensurePictures(memo.depth + 1);
  ensureClamps();
  turnPicture(memo.depth, depth, memo.area);
  // Inside the area the pixels that follow the light hold what these
  // draws made of it: only the soft places among them change.
  drawSoftWithin(memo.area, false);
  return depth;
}

// Keeping a list works out its first picture, what its draws make of
// black, of white and of the brightest full-screen picture, and then where
// the light can reach (see ensureClamps()): each about a whole pass's work.
// Done in one pass, they cost the handheld several frames at once; so each
// pass that could be kept does one more of them, and is drawn whole, until
// all are known. Returns whether they are.
bool preparedStep() {
  if (memo.clampsKnown) return true;
  if (workedOutNextPiece()) return false;
  ensureClamps();
  return true;
}

// Whether the kept pictures can make this pass (a full-screen picture from
// `writer`, or none when null) for the kept draws.
bool keptPicturesFit(const Op* writer) {
  if (!memo.hasWriter || memo.writerPasses < 1) return false;
  if (writer != nullptr && !sameWriter(memo.writer, writer->writer)) return false;
  return preparedStep() && memo.screenKnown;
}

// ---- a pass whose draws differ from the kept ones in a few places ----
//
// Where none of the draws that differ lies, the pixels meet the same draws
// in the same order as the kept ones: the kept pictures make the pass
// there. The places of the draws that differ (in the kept list and in the
// new one) are drawn the plain way over that. An animation thus costs the
// kept pass plus its own places; a list that stays, once drawing its places
// has cost more than keeping it would, is kept instead, from a whole pass.

using OpIt = std::vector<Op>::const_iterator;

// The places of the draws that differ between the kept list and
// [begin, end) (whatever lies between the same start and the same end of
// both), with those where the screen holds other draws' picture, merged.
std::vector<SDL_Rect> changedPlaces(OpIt begin, OpIt end) {
  const std::vector<Op>& kept = memo.draws;
  const size_t n = static_cast<size_t>(end - begin), k = kept.size();
  size_t head = 0, tail = 0;
  while (head < std::min(n, k) && sameDraw(begin[static_cast<long>(head)], kept[head])) ++head;
  while (tail < std::min(n, k) - head &&
         sameDraw(begin[static_cast<long>(n - 1 - tail)], kept[k - 1 - tail]))
    ++tail;
  std::vector<SDL_Rect> places = memo.elsewhere;
  auto add = [&](const Op& op) {
    const SDL_Rect place = onScreen(placeOf(op), memo.screen);
    if (!empty(place)) places.push_back(place);
  };
  for (size_t i = head; i < k - tail; ++i) add(kept[i]);
  for (size_t i = head; i < n - tail; ++i) add(begin[static_cast<long>(i)]);
  return mergedPlaces(std::move(places));
}

long pixelsOf(const std::vector<SDL_Rect>& places) {
  long pixels = 0;
  for (const SDL_Rect& r : places) pixels += static_cast<long>(r.w) * r.h;
  return pixels;
}

long screenPixels() { return static_cast<long>(memo.screen->w) * memo.screen->h; }

// Keeping a new list costs about ten screens' pixels drawn the plain way:
// its first passes drawn whole, its pictures and its clamps worked out. A
// list whose places cost less than that to draw is not worth keeping, such
// as a hint line that takes turns with others every few seconds: the kept
// list stays, and the hint's few places are drawn over it at each pass.
constexpr long kScreensWorthKeeping = 10;

// Notes [begin, end), whose places cost `pixels`, as the newest list other
// than the kept one; true once it has stayed long enough to be kept.
bool noteNewer(OpIt begin, OpIt end, bool redraw, long pixels) {
  const bool same = memo.newer.size() == static_cast<size_t>(end - begin) &&
                    std::equal(begin, end, memo.newer.cbegin(), sameDraw);
  if (!same) {
    release(memo.newer);
    memo.newer = copyOf(begin, end);
    memo.newerPasses = 0;
    memo.newerPixels = 0;
  } else if (redraw) {
    ++memo.newerPasses;
  }
  memo.newerPixels += pixels;
  return memo.newerPasses >= 2 && memo.newerPixels >= kScreensWorthKeeping * screenPixels();
}

void forgetNewer() {
  release(memo.newer);
  memo.newerPasses = 0;
  memo.newerPixels = 0;
}

// Tries the pass as the kept pass with its differing places drawn the
// plain way; false when it is better drawn whole.
bool changedPass(const Op* writer, OpIt begin, OpIt end, bool sameDraws) {
  if (!keptPicturesFit(writer)) return false;
  const std::vector<SDL_Rect> places = changedPlaces(begin, end);
  const long pixels = pixelsOf(places);
  if (pixels > screenPixels() / 2) return false;
  if (!sameDraws && noteNewer(begin, end, writer != nullptr, pixels)) return false;
  SDL_Surface* s = memo.screen;
  if (writer != nullptr) {
    const SDL_Rect reach = onScreen(writer->writer.reach(writer->arg), s);
    keptLitPass(*writer, reach);
    for (const SDL_Rect& place : places) {
      SDL_Rect area = place;
      writer->writer.draw(s, writer->arg, &area);
      drawClipped(begin, end, s, place);
    }
    memo.depth = 1;
    memo.area = reach;
  } else {
    // Over the pass before: its picture in the places is put back after
    // the kept pass, and the new draws go over it.
    std::vector<Picture> before;
    for (const SDL_Rect& place : places) {
      Picture saved(static_cast<size_t>(place.w) * place.h);
      for (int y = 0; y < place.h; ++y)
        std::memcpy(&saved[static_cast<size_t>(y) * place.w], rowOf(s, place.y + y) + place.x,
                    sizeof(Uint32) * place.w);
      before.push_back(std::move(saved));
    }
    memo.depth = keptPassOver();
    for (size_t k = 0; k < places.size(); ++k) {
      const SDL_Rect& place = places[k];
      for (int y = 0; y < place.h; ++y)
        std::memcpy(rowOf(s, place.y + y) + place.x, &before[k][static_cast<size_t>(y) * place.w],
                    sizeof(Uint32) * place.w);
      drawClipped(begin, end, s, place);
    }
  }
  memo.elsewhere = places;
  if (sameDraws) memo.elsewhere.clear();  // the places now hold the kept draws' picture
  memo.drawnLast = sameDraws;
  ++counts.changed;
  return true;
}

// Whether `op` puts opaque pixels on every pixel of the screen.
bool coversScreen(const Op& op) {
  if (op.kind != Op::Kind::Image || (op.flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) != 0)
    return false;
  const SDL_Surface* source = op.source;
  return op.from.x >= 0 && op.from.y >= 0 && op.from.x + op.from.w <= source->w &&
         op.from.y + op.from.h <= source->h && op.x <= 0 && op.y <= 0 &&
         op.x + op.from.w >= screen->w && op.y + op.from.h >= screen->h;
}

bool sameList(const std::vector<Op>& a, const std::vector<Op>& b) {
  return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), sameDraw);
}

void finishPass(std::vector<Op>& ops) {
  if (coveringScreen == screen && !covering.empty() && sameList(ops, covering)) {
    memo.drawnLast = false;
    ++counts.kept;
    return;
  }
  release(covering);
  if (memo.screen != screen) forgetAll();
  const bool startsWithWriter = ops.front().kind == Op::Kind::Writer;
  const Op* writerOp = startsWithWriter ? &ops.front() : nullptr;
  const auto drawsBegin = ops.cbegin() + (startsWithWriter ? 1 : 0);
  const bool sameDraws = memo.hasDraws &&
                         memo.draws.size() == static_cast<size_t>(ops.cend() - drawsBegin) &&
                         std::equal(drawsBegin, ops.cend(), memo.draws.cbegin(), sameDraw);
  if (sameDraws) forgetNewer();
  if ((!sameDraws || !memo.elsewhere.empty()) && memo.hasDraws &&
      changedPass(writerOp, drawsBegin, ops.cend(), sameDraws)) {
    return;
  }
  // Where the screen holds other draws' picture, no kept picture fits.
  const bool screenFits = memo.elsewhere.empty();
  memo.elsewhere.clear();

  if (startsWithWriter) {
    const Op& writer = ops.front();
    const SDL_Rect reach = onScreen(writer.writer.reach(writer.arg), screen);
    const bool same = sameDraws && memo.hasWriter && sameWriter(memo.writer, writer.writer);
    if (same && screenFits && keptPicturesFit(&writer)) {
      keptLitPass(writer, reach);
      ++counts.kept;
    } else {
      drawAll(ops, screen);
      ++counts.whole;
    }
    if (same) {
      ++memo.writerPasses;
    } else {
      startOver(drawsBegin, ops.cend());
      memo.hasWriter = true;
      memo.writer = writer.writer;
    }
    memo.screenKnown = true;
    memo.depth = 1;
    memo.area = reach;
    memo.drawnLast = true;
    return;
  }

  if (sameDraws && screenFits && keptPicturesFit(nullptr)) {
    memo.depth = keptPassOver();
    memo.drawnLast = true;
    ++counts.kept;
    return;
  }
  // Over a picture not kept: what the screen holds is no longer known.
  memo.screenKnown = false;
  if (sameDraws && screenFits && memo.drawnLast) {
    // The same draws over the picture they made the pass before, while the
    // list is not yet kept.
    drawSoftPlacesAgain(screen);
    ++counts.kept;
    return;
  }
  drawAll(ops, screen);
  memo.drawnLast = sameDraws;
  ++counts.whole;
  if (coversScreen(ops.front())) {
    covering = copyOf(ops.cbegin(), ops.cend());
    coveringScreen = screen;
  }
}

// The kept passes let go of what they hold however the program ends.
struct LetGoAtExit {
  ~LetGoAtExit() {
    release(pending);
    forgetAll();
  }
} letGoAtExit;

bool noting(const SDL_Surface* target) {
  return keeping && target != nullptr && target == screen && !SDL_MUSTLOCK(screen) &&
         screen->format->BytesPerPixel == 4;
}

}  // namespace

void startKeepingPasses() {
  if (referenceDrawing()) return;
  keeping = true;
  platform::setPassFinisher(finishScreenPass);
}

void stopKeepingPasses() {
  finishScreenPass();
  keeping = false;
  platform::setPassFinisher(nullptr);
  forgetAll();
}

void putImage(SDL_Surface* source, const SDL_Rect& from, SDL_Surface* target, int x, int y) {
  if (!noting(target)) {
    // Another picture drawn into may be one the noted draws read.
    finishScreenPass();
    drawImageNow(source, from, target, x, y);
    return;
  }
  Op op = noted(Op::Kind::Image, source);
  op.from = from;
  op.x = x;
  op.y = y;
  pending.push_back(op);
}

void putText(SDL_Surface* rendered, SDL_Surface* target, int x, int y) {
  if (!noting(target)) {
    finishScreenPass();
    drawTextNow(rendered, target, x, y);
    return;
  }
  Op op = noted(Op::Kind::Text, rendered);
  op.x = x;
  op.y = y;
  pending.push_back(op);
}

void putScreenWriter(const ScreenWriter& writer, int arg) {
  // A new full-screen picture starts a new pass: what was noted before it
  // would be covered, but is drawn all the same (the pixels stay exact).
  finishScreenPass();
  if (!noting(screen)) {
    writer.draw(screen, arg, nullptr);
    return;
  }
  Op op;
  op.kind = Op::Kind::Writer;
  op.writer = writer;
  op.arg = arg;
  pending.push_back(op);
}

void finishScreenPass() {
  if (pending.empty()) return;
  std::vector<Op> ops;
  ops.swap(pending);
  finishPass(ops);
  release(ops);
  // The next pass notes its draws into the same storage.
  if (pending.empty()) pending.swap(ops);
}

// A rectangle grown by a join is looked at again against those after it
// at once, and against those before it in the next sweep: a screen in the
// middle of an animation can have a hundred places, and starting over
// after every join went through them again each time.
std::vector<SDL_Rect> mergedPlaces(std::vector<SDL_Rect> areas) {
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < areas.size(); ++i) {
      for (size_t j = i + 1; j < areas.size();) {
        if (!overlap(areas[i], areas[j])) {
          ++j;
          continue;
        }
        areas[i] = around(areas[i], areas[j]);
        areas.erase(areas.begin() + static_cast<long>(j));
        joined = true;
        j = i + 1;
      }
    }
  }
  return areas;
}

PassCounts passCounts() { return counts; }
