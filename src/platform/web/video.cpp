// The browser build's video, clock and events: the small part of SDL 1.2
// the game uses, done in software on plain memory surfaces and shown on the
// page's canvas. The blits follow the desktop library's own arithmetic
// (alpha blending rounding, the copy rules of alpha and conversions), so a
// picture drawn here is pixel for pixel the desktop's.
//
// Every wait and every flip gives the browser its turn (the build runs the
// blocking screen loops under ASYNCIFY), so the page stays responsive and
// the canvas, the keys and the sound move on while the game waits.
#include <SDL/SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "platform/web/web.h"

namespace {

// Bitmask of the SDL subsystems started so far: SDL_Init adds flags, SDL_QuitSubSystem takes them
// away and SDL_Quit clears them all.
Uint32 initialised = 0;
// The emscripten_get_now reading at the first SDL_Init; SDL_GetTicks counts milliseconds from it.
// Zero means the clock has not been started.
double startedAt = 0;
// Backs the pointer SDL_GetError returns, so that pointer lasts until the next SDL_SetError or
// SDL_ClearError.
std::string lastError;
// The screen surface SDL_SetVideoMode made. SDL_FreeSurface refuses to free it, so
// SDL_SetVideoMode clears this pointer before freeing the old screen.
SDL_Surface* videoSurface = nullptr;
// Events from the page and from SDL_PushEvent; SDL_PollEvent takes them oldest first, and
// pushEvent caps the queue at 256.
std::deque<SDL_Event> events;
// One 320x240 frame as RGBA bytes, filled by SDL_Flip and handed to the page by address.
Uint8 canvasPixels[320 * 240 * 4];

// Puts the position of the mask's lowest set bit in shift and returns the length of the run of set
// bits from there. For example, 0x07E0 gives shift 5 and 6 bits. A zero mask gives shift 0 and 0
// bits, so its loss comes out as 8.
int countBits(Uint32 mask, int& shift) {
  shift = 0;
  if (!mask) return 0;
  while (!(mask & 1)) {
    mask >>= 1;
    ++shift;
  }
  int bits = 0;
  while (mask & 1) {
    mask >>= 1;
    ++bits;
  }
  return bits;
}

// A format deeper than 8 bits with no colour masks takes the default layout. Each loss is 8 minus
// the channel's bit count: 565 red keeps 5 bits and so loses 3, and no alpha mask gives Aloss 8.
// Surface alpha starts opaque. The caller releases the format with free.
SDL_PixelFormat* newFormat(int bpp, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
  SDL_PixelFormat* f = static_cast<SDL_PixelFormat*>(std::calloc(1, sizeof(SDL_PixelFormat)));
  if (bpp > 8 && !r && !g && !b) {
    // The library's default layout: red high, blue low.
    if (bpp == 16) {
      r = 0xF800;
      g = 0x07E0;
      b = 0x001F;
    } else {
      r = 0xFF0000;
      g = 0x00FF00;
      b = 0x0000FF;
    }
  }
  f->BitsPerPixel = static_cast<Uint8>(bpp);
  // Rounded up to whole bytes, so 24 bits gives 3 and 15 gives 2.
  f->BytesPerPixel = static_cast<Uint8>((bpp + 7) / 8);
  int shift;
  f->Rloss = static_cast<Uint8>(8 - countBits(r, shift));
  f->Rshift = static_cast<Uint8>(shift);
  f->Gloss = static_cast<Uint8>(8 - countBits(g, shift));
  f->Gshift = static_cast<Uint8>(shift);
  f->Bloss = static_cast<Uint8>(8 - countBits(b, shift));
  f->Bshift = static_cast<Uint8>(shift);
  f->Aloss = static_cast<Uint8>(8 - countBits(a, shift));
  f->Ashift = static_cast<Uint8>(shift);
  f->Rmask = r;
  f->Gmask = g;
  f->Bmask = b;
  f->Amask = a;
  f->alpha = SDL_ALPHA_OPAQUE;
  return f;
}

// ---- reading and writing pixels, as the library's blit macros do ----

inline Uint32 readPixel(const Uint8* p, int bpp) {
  // Reads one pixel of 1 to 4 bytes as an integer. Three-byte pixels are put together lowest byte
  // first, and any size other than 1, 2 or 3 is read as four bytes.
  switch (bpp) {
    case 1:
      return *p;
    case 2:
      return *reinterpret_cast<const Uint16*>(p);
    case 3:
      return p[0] | p[1] << 8 | p[2] << 16;
    default:
      return *reinterpret_cast<const Uint32*>(p);
  }
}

// Stores the low bytes of v in the same layout readPixel reads.
inline void writePixel(Uint8* p, int bpp, Uint32 v) {
  switch (bpp) {
    case 1:
      *p = static_cast<Uint8>(v);
      break;
    case 2:
      *reinterpret_cast<Uint16*>(p) = static_cast<Uint16>(v);
      break;
    case 3:
      p[0] = static_cast<Uint8>(v);
      p[1] = static_cast<Uint8>(v >> 8);
      p[2] = static_cast<Uint8>(v >> 16);
      break;
    default:
      *reinterpret_cast<Uint32*>(p) = v;
  }
}

// Unsigned on purpose: the library's blends wrap around the same way.
struct Rgba {
  // Each channel is on an 8-bit scale once split has run.
  unsigned r, g, b, a;
};

// Takes each channel out and shifts it up by its loss, without filling the low bits, so a 5-bit 31
// becomes 248 rather than 255. A format with no alpha mask gives alpha 0.
inline Rgba split(Uint32 v, const SDL_PixelFormat* f) {
  return {((v & f->Rmask) >> f->Rshift) << f->Rloss, ((v & f->Gmask) >> f->Gshift) << f->Gloss,
          ((v & f->Bmask) >> f->Bshift) << f->Bloss, ((v & f->Amask) >> f->Ashift) << f->Aloss};
}

// The reverse of split: drops each channel's lost low bits and shifts it into place. With Aloss 8,
// any alpha of 255 or less adds nothing.
inline Uint32 join(const Rgba& c, const SDL_PixelFormat* f) {
  return ((c.r >> f->Rloss) << f->Rshift) | ((c.g >> f->Gloss) << f->Gshift) |
         ((c.b >> f->Bloss) << f->Bshift) | ((c.a >> f->Aloss) << f->Ashift);
}

// Moves each colour of d toward s by a/256, adding 255 before the shift, and leaves d's alpha
// alone. For example, with s 200, d 100 and a 128: (100*128+255)>>8 is 50, giving 150.
inline void alphaBlend(const Rgba& s, unsigned a, Rgba& d) {
  d.r = (((s.r - d.r) * a + 255) >> 8) + d.r;
  d.g = (((s.g - d.g) * a + 255) >> 8) + d.g;
  d.b = (((s.b - d.b) * a + 255) >> 8) + d.b;
}

// The five ways blitRows draws: a plain or converting copy, per-pixel alpha, and surface alpha,
// each alpha kind also in a fast form for two 32-bit formats with the same colour masks.
enum class BlitKind { Copy, PixelAlpha, PixelAlphaSameRgb, SurfaceAlpha, SurfaceAlphaSameRgb };

// Blending needs SDL_SRCALPHA together with either an alpha channel or a surface alpha below
// opaque; otherwise the blit is a copy. An alpha channel wins over surface alpha. The fast
// per-pixel form also needs alpha in the top byte. The colour key is never consulted.
BlitKind chooseBlit(const SDL_Surface* src, const SDL_Surface* dst) {
  const SDL_PixelFormat* s = src->format;
  const SDL_PixelFormat* d = dst->format;
  const bool sameRgb = s->BytesPerPixel == 4 && d->BytesPerPixel == 4 && s->Rmask == d->Rmask &&
                       s->Gmask == d->Gmask && s->Bmask == d->Bmask;
  if ((src->flags & SDL_SRCALPHA) && (s->alpha != SDL_ALPHA_OPAQUE || s->Amask)) {
    if (s->Amask)
      return sameRgb && s->Amask == 0xFF000000 ? BlitKind::PixelAlphaSameRgb : BlitKind::PixelAlpha;
    return sameRgb ? BlitKind::SurfaceAlphaSameRgb : BlitKind::SurfaceAlpha;
  }
  return BlitKind::Copy;
}

// Draws the `from` rectangle of src at to.x, to.y in dst, one row at a time. Neither rectangle is
// checked against the surfaces, so both must already be clipped, as SDL_UpperBlit does. The size
// comes from `from` alone.
void blitRows(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, const SDL_Rect& to) {
  const SDL_PixelFormat* sf = src->format;
  const SDL_PixelFormat* df = dst->format;
  const int sb = sf->BytesPerPixel, db = df->BytesPerPixel;
  const BlitKind kind = chooseBlit(src, dst);
  const unsigned surfaceAlpha = sf->alpha;
  for (int y = 0; y < from.h; ++y) {
    const Uint8* sp =
        static_cast<const Uint8*>(src->pixels) + (from.y + y) * src->pitch + from.x * sb;
    Uint8* dp = static_cast<Uint8*>(dst->pixels) + (to.y + y) * dst->pitch + to.x * db;
    // A copy between identical layouts moves each row's bytes as they are.
    if (kind == BlitKind::Copy && sb == db && sf->Rmask == df->Rmask && sf->Gmask == df->Gmask &&
        sf->Bmask == df->Bmask && sf->Amask == df->Amask) {
      std::memmove(dp, sp, static_cast<size_t>(from.w) * sb);
      continue;
    }
    for (int x = 0; x < from.w; ++x, sp += sb, dp += db) {
      const Uint32 s = readPixel(sp, sb);
      switch (kind) {
        case BlitKind::Copy: {
          Rgba c = split(s, sf);
          // The converted pixel keeps the source's own alpha when both formats have a channel,
          // takes the surface alpha when only the target has one, and gets no alpha bits when the
          // target has none.
          c.a = df->Amask ? (sf->Amask ? c.a : sf->alpha) : 0;
          writePixel(dp, db, join(c, df));
          break;
        }
        case BlitKind::PixelAlphaSameRgb: {
          // 32-bit pixels with the same colour layout: two channels at once.
          const Uint32 alpha = s >> 24;
          // Alpha 0 leaves the pixel untouched. Alpha 255 takes the source colour but keeps the
          // target's alpha byte.
          if (!alpha) break;
          Uint32 d = readPixel(dp, 4);
          if (alpha == SDL_ALPHA_OPAQUE) {
            writePixel(dp, 4, (s & 0x00FFFFFF) | (d & 0xFF000000));
            break;
          }
          const Uint32 dalpha = d & 0xFF000000;
          // Red and blue are blended in one word, with the 0xFF00FF mask keeping each in its own
          // byte, and then green is blended alone. This truncates, with no +255 as in alphaBlend:
          // red 200 over 100 at alpha 128 gives 100 + (100*128>>8) = 150. The target's alpha byte
          // is kept.
          Uint32 s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
          d1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FF;
          const Uint32 s2 = s & 0xFF00;
          d &= 0xFF00;
          d = (d + ((s2 - d) * alpha >> 8)) & 0xFF00;
          writePixel(dp, 4, d1 | d | dalpha);
          break;
        }
        case BlitKind::PixelAlpha: {
          const Rgba sc = split(s, sf);
          // A fully transparent pixel is skipped. Otherwise the target keeps its own alpha, since
          // alphaBlend never changes it.
          if (!sc.a) break;
          Rgba dc = split(readPixel(dp, db), df);
          alphaBlend(sc, sc.a, dc);
          writePixel(dp, db, join(dc, df));
          break;
        }
        case BlitKind::SurfaceAlphaSameRgb: {
          Uint32 d = readPixel(dp, 4);
          // At exactly half, each byte becomes the average of the two. Low bits are masked off
          // before adding so no carry crosses into the next byte, and the bit both pixels share is
          // added back: 3 and 5 give 1 + 2 + 1 = 4.
          if (surfaceAlpha == 128) {
            writePixel(
                dp, 4,
                ((((s & 0x00FEFEFE) + (d & 0x00FEFEFE)) >> 1) + (s & d & 0x00010101)) | 0xFF000000);
            break;
          }
          Uint32 s1 = s & 0xFF00FF, d1 = d & 0xFF00FF;
          d1 = (d1 + ((s1 - d1) * surfaceAlpha >> 8)) & 0xFF00FF;
          const Uint32 s2 = s & 0xFF00;
          d &= 0xFF00;
          d = (d + ((s2 - d) * surfaceAlpha >> 8)) & 0xFF00;
          // The target's alpha byte is always set opaque here.
          writePixel(dp, 4, d1 | d | 0xFF000000);
          break;
        }
        case BlitKind::SurfaceAlpha: {
          // Surface alpha 0 draws nothing.
          if (!surfaceAlpha) break;
          const Rgba sc = split(s, sf);
          Rgba dc = split(readPixel(dp, db), df);
          alphaBlend(sc, surfaceAlpha, dc);
          // The result is opaque whenever the target has an alpha channel.
          dc.a = df->Amask ? SDL_ALPHA_OPAQUE : 0;
          writePixel(dp, db, join(dc, df));
          break;
        }
      }
    }
  }
}

// Events arriving while 256 are already waiting are dropped.
void pushEvent(const SDL_Event& event) {
  if (events.size() < 256) events.push_back(event);
}

}  // namespace

// ---- what the page calls ----

extern "C" {

// The page reports a key going down (non-zero) or up. sym is used as the SDL key number, and codes
// below 128 also count as the typed character.
EMSCRIPTEN_KEEPALIVE void bankora_web_key(int down, int sym) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = static_cast<SDLKey>(sym);
  event.key.keysym.unicode = static_cast<Uint16>(sym < 128 ? sym : 0);
  pushEvent(event);
}

// The page's pad arrives as button events of joystick 0; the button number is cut to 8 bits.
EMSCRIPTEN_KEEPALIVE void bankora_web_button(int down, int button) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = 0;
  event.jbutton.button = static_cast<Uint8>(button);
  event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  pushEvent(event);
}

// Lets the page ask the game to quit through its own event loop.
EMSCRIPTEN_KEEPALIVE void bankora_web_quit() {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  event.type = SDL_QUIT;
  pushEvent(event);
}

// ---- the SDL calls the game makes ----

int SDL_Init(Uint32 flags) {
  // Only the first call sets the clock's start; later calls just add flags.
  if (!startedAt) startedAt = emscripten_get_now();
  initialised |= flags;
  return 0;
}
int SDL_InitSubSystem(Uint32 flags) { return SDL_Init(flags); }
void SDL_QuitSubSystem(Uint32 flags) { initialised &= ~flags; }
// Zero flags asks for every subsystem started.
Uint32 SDL_WasInit(Uint32 flags) { return flags ? (initialised & flags) : initialised; }
// Also closes the sound.
void SDL_Quit() {
  initialised = 0;
  web::closeAudio();
}

char* SDL_GetError() { return const_cast<char*>(lastError.c_str()); }
// Keeps only the format string; no arguments are formatted into it.
void SDL_SetError(const char* fmt, ...) { lastError = fmt ? fmt : ""; }
void SDL_ClearError() { lastError.clear(); }

// No cursor is drawn, and the call always answers that it is hidden.
int SDL_ShowCursor(int) { return 0; }
void SDL_WM_SetCaption(const char* title, const char*) {
  // Sets the page's title; a null title gives an empty one.
  EM_ASM({ document.title = UTF8ToString($0); }, title ? title : "");
}
SDL_Joystick* SDL_JoystickOpen(int) {
  // Every index gets the address of this one static int. It is only a non-null handle and is never
  // read as a joystick.
  static int theOnlyPad;
  return reinterpret_cast<SDL_Joystick*>(&theOnlyPad);
}
int SDL_NumJoysticks() { return 1; }

// Reports the only screen size SDL_SetVideoMode accepts.
const SDL_VideoInfo* SDL_GetVideoInfo() {
  static SDL_VideoInfo info;
  info.current_w = 320;
  info.current_h = 240;
  return &info;
}

SDL_Surface* SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth, Uint32 Rmask,
                                  Uint32 Gmask, Uint32 Bmask, Uint32 Amask) {
  // Negative sizes and sizes above 16384 are refused.
  if (width < 0 || height < 0 || width > 16384 || height > 16384) return nullptr;
  SDL_Surface* s = static_cast<SDL_Surface*>(std::calloc(1, sizeof(SDL_Surface)));
  if (!s) return nullptr;
  s->format = newFormat(depth, Rmask, Gmask, Bmask, Amask);
  // Flags this code manages itself are dropped from the request, and SDL_SRCALPHA is set only when
  // an alpha mask is given.
  s->flags = flags & ~(SDL_HWSURFACE | SDL_SRCALPHA | SDL_SRCCOLORKEY | SDL_RLEACCEL);
  if (Amask) s->flags |= SDL_SRCALPHA;
  s->w = width;
  s->h = height;
  // Rows are padded to a multiple of four bytes: 10 pixels of 3 bytes make 30 bytes, padded to 32.
  s->pitch = static_cast<Uint16>((width * s->format->BytesPerPixel + 3) & ~3);
  // Zeroed pixels, so a new surface starts black with alpha 0.
  s->pixels = std::calloc(static_cast<size_t>(s->pitch) * height + 4, 1);
  s->clip_rect = {0, 0, static_cast<Uint16>(width), static_cast<Uint16>(height)};
  // SDL_FreeSurface releases the surface when this count reaches zero.
  s->refcount = 1;
  if (!s->pixels) {
    std::free(s->format);
    std::free(s);
    return nullptr;
  }
  return s;
}

// Ignores null and the screen surface, and frees memory only when the reference count drops to
// zero.
void SDL_FreeSurface(SDL_Surface* s) {
  if (!s || s == videoSurface) return;
  if (--s->refcount > 0) return;
  std::free(s->pixels);
  std::free(s->format);
  std::free(s);
}

// Pixels always sit in plain memory, so locking and unlocking do nothing.
int SDL_LockSurface(SDL_Surface*) { return 0; }
void SDL_UnlockSurface(SDL_Surface*) {}

// The whole alpha mask is added, so a mapped colour is opaque on a surface with alpha.
Uint32 SDL_MapRGB(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b) {
  return (r >> f->Rloss) << f->Rshift | (g >> f->Gloss) << f->Gshift |
         (b >> f->Bloss) << f->Bshift | f->Amask;
}
// Alpha is masked by Amask, so a format without alpha gets no alpha bits.
Uint32 SDL_MapRGBA(const SDL_PixelFormat* f, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  return (r >> f->Rloss) << f->Rshift | (g >> f->Gloss) << f->Gshift |
         (b >> f->Bloss) << f->Bshift | ((a >> f->Aloss) << f->Ashift & f->Amask);
}

void SDL_GetRGBA(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b, Uint8* a) {
  // Widened so that a full channel of fewer bits still reads as 255.
  auto channel = [&](Uint32 mask, Uint8 shift, Uint8 loss) {
    unsigned v = (pixel & mask) >> shift;
    // Repeats the top bits into the gap the loss leaves: a 5-bit 31 gives 248 + (31 >> 2) = 255.
    return static_cast<Uint8>((v << loss) + (v >> (8 - 2 * loss > 0 ? 8 - 2 * loss : 0)));
  };
  *r = channel(f->Rmask, f->Rshift, f->Rloss);
  *g = channel(f->Gmask, f->Gshift, f->Gloss);
  *b = channel(f->Bmask, f->Bshift, f->Bloss);
  // A format without alpha reads as opaque, and a null `a` is skipped.
  if (a) *a = f->Amask ? channel(f->Amask, f->Ashift, f->Aloss) : SDL_ALPHA_OPAQUE;
}
void SDL_GetRGB(Uint32 pixel, const SDL_PixelFormat* f, Uint8* r, Uint8* g, Uint8* b) {
  SDL_GetRGBA(pixel, f, r, g, b, nullptr);
}

// Turning alpha off also resets surface alpha to opaque, so chooseBlit copies a surface with no
// channel.
int SDL_SetAlpha(SDL_Surface* s, Uint32 flag, Uint8 value) {
  if (!s) return -1;
  if (flag & SDL_SRCALPHA) {
    s->flags |= SDL_SRCALPHA;
    s->format->alpha = value;
  } else {
    s->flags &= ~SDL_SRCALPHA;
    s->format->alpha = SDL_ALPHA_OPAQUE;
  }
  return 0;
}

int SDL_SetColorKey(SDL_Surface* s, Uint32 flag, Uint32 key) {
  if (!s) return -1;
  // The game's pictures carry real alpha instead; a key is remembered only.
  if (flag & SDL_SRCCOLORKEY) {
    s->flags |= SDL_SRCCOLORKEY;
    s->format->colorkey = key;
  } else {
    s->flags &= ~SDL_SRCCOLORKEY;
    s->format->colorkey = 0;
  }
  return 0;
}

// Clips the rectangle to the surface; null means the whole surface. For example, x -5 and w 20
// become x 0 and w 15. When nothing is left, the clip is empty, so later fills and blits draw
// nothing, and the result is SDL_FALSE.
SDL_bool SDL_SetClipRect(SDL_Surface* s, const SDL_Rect* rect) {
  if (!s) return SDL_FALSE;
  SDL_Rect full = {0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
  if (!rect) {
    s->clip_rect = full;
    return SDL_TRUE;
  }
  int x0 = std::max<int>(rect->x, 0), y0 = std::max<int>(rect->y, 0);
  int x1 = std::min<int>(rect->x + rect->w, s->w), y1 = std::min<int>(rect->y + rect->h, s->h);
  if (x1 <= x0 || y1 <= y0) {
    s->clip_rect = {0, 0, 0, 0};
    return SDL_FALSE;
  }
  s->clip_rect = {static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
                  static_cast<Uint16>(y1 - y0)};
  return SDL_TRUE;
}

// Writes color as a raw pixel value, already mapped for this format, across rect cut to the clip
// rectangle, with no blending. The area actually filled is written back into rect, or zero size
// when none.
int SDL_FillRect(SDL_Surface* dst, SDL_Rect* rect, Uint32 color) {
  if (!dst) return -1;
  const SDL_Rect& clip = dst->clip_rect;
  int x0 = clip.x, y0 = clip.y, x1 = clip.x + clip.w, y1 = clip.y + clip.h;
  if (rect) {
    x0 = std::max<int>(x0, rect->x);
    y0 = std::max<int>(y0, rect->y);
    x1 = std::min<int>(x1, rect->x + rect->w);
    y1 = std::min<int>(y1, rect->y + rect->h);
  }
  if (x1 <= x0 || y1 <= y0) {
    if (rect) rect->w = rect->h = 0;
    return 0;
  }
  const int bpp = dst->format->BytesPerPixel;
  for (int y = y0; y < y1; ++y) {
    Uint8* p = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x0 * bpp;
    for (int x = x0; x < x1; ++x, p += bpp) writePixel(p, bpp, color);
  }
  if (rect)
    *rect = {static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
             static_cast<Uint16>(y1 - y0)};
  return 0;
}

// Does no clipping, so both rectangles must already lie inside their surfaces. Only srcrect gives
// the size; dstrect's size is ignored.
int SDL_LowerBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst || !srcrect || !dstrect) return -1;
  if (srcrect->w && srcrect->h) blitRows(src, *srcrect, dst, *dstrect);
  return 0;
}

// Clipping exactly as the library does: the source rectangle to the source,
// then the target rectangle to the target's clip rectangle; the place
// actually drawn is written back into `dstrect`.
int SDL_UpperBlit(SDL_Surface* src, SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (!src || !dst) {
    SDL_SetError("SDL_UpperBlit: passed a NULL surface");
    return -1;
  }
  int sx, sy, w, h;
  SDL_Rect fallback = {0, 0, 0, 0};
  // With no target rectangle the picture goes to 0,0, and the clipped result is thrown away.
  if (!dstrect) dstrect = &fallback;
  if (srcrect) {
    sx = srcrect->x;
    w = srcrect->w;
    // A negative source x cuts the width and moves the target right by as much: x -3 with w 10
    // becomes x 0 with w 7, and the target moves 3 to the right.
    if (sx < 0) {
      w += sx;
      dstrect->x = static_cast<Sint16>(dstrect->x - sx);
      sx = 0;
    }
    if (src->w - sx < w) w = src->w - sx;
    sy = srcrect->y;
    h = srcrect->h;
    if (sy < 0) {
      h += sy;
      dstrect->y = static_cast<Sint16>(dstrect->y - sy);
      sy = 0;
    }
    if (src->h - sy < h) h = src->h - sy;
  } else {
    sx = sy = 0;
    w = src->w;
    h = src->h;
  }
  const SDL_Rect& clip = dst->clip_rect;
  // A target starting left of the clip is cut on both sides: target x -4 against clip x 0 loses 4
  // columns, and the source starts 4 later.
  int d = clip.x - dstrect->x;
  if (d > 0) {
    w -= d;
    dstrect->x = static_cast<Sint16>(dstrect->x + d);
    sx += d;
  }
  // An overhang past the clip's right edge only narrows the area.
  d = dstrect->x + w - clip.x - clip.w;
  if (d > 0) w -= d;
  d = clip.y - dstrect->y;
  if (d > 0) {
    h -= d;
    dstrect->y = static_cast<Sint16>(dstrect->y + d);
    sy += d;
  }
  d = dstrect->y + h - clip.y - clip.h;
  if (d > 0) h -= d;
  if (w > 0 && h > 0) {
    SDL_Rect from = {static_cast<Sint16>(sx), static_cast<Sint16>(sy), static_cast<Uint16>(w),
                     static_cast<Uint16>(h)};
    dstrect->w = from.w;
    dstrect->h = from.h;
    return SDL_LowerBlit(src, &from, dst, dstrect);
  }
  // Nothing visible; the target rectangle is left with zero size.
  dstrect->w = dstrect->h = 0;
  return 0;
}

// Makes a surface in fmt and copies src into it with blending turned off on src, then puts back
// src's alpha settings and gives the copy the same surface alpha.
SDL_Surface* SDL_ConvertSurface(SDL_Surface* src, SDL_PixelFormat* fmt, Uint32 flags) {
  if (!src || !fmt) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurface(flags, src->w, src->h, fmt->BitsPerPixel, fmt->Rmask,
                                          fmt->Gmask, fmt->Bmask, fmt->Amask);
  if (!out) return nullptr;
  // The copy ignores the source's alpha unless the new format keeps an
  // alpha channel; the new surface inherits the source's alpha setting.
  const Uint32 oldFlags = src->flags;
  const Uint8 oldAlpha = src->format->alpha;
  // If fmt has a channel, only the flag is cleared, so the per-pixel alpha is copied across. If it
  // has none, surface alpha is reset too. Either way chooseBlit picks a copy.
  if (oldFlags & SDL_SRCALPHA) {
    if (fmt->Amask)
      src->flags &= ~SDL_SRCALPHA;
    else
      SDL_SetAlpha(src, 0, 0);
  }
  SDL_Rect bounds = {0, 0, static_cast<Uint16>(src->w), static_cast<Uint16>(src->h)};
  SDL_Rect target = bounds;
  SDL_LowerBlit(src, &bounds, out, &target);
  // The copy keeps the source's clip rectangle.
  SDL_SetClipRect(out, &src->clip_rect);
  if (oldFlags & SDL_SRCALPHA) {
    SDL_SetAlpha(out, SDL_SRCALPHA, oldAlpha);
    if (fmt->Amask)
      src->flags |= SDL_SRCALPHA;
    else
      SDL_SetAlpha(src, SDL_SRCALPHA, oldAlpha);
  }
  return out;
}

SDL_Surface* SDL_DisplayFormat(SDL_Surface* s) {
  // Returns null until a video mode has been set.
  return videoSurface ? SDL_ConvertSurface(s, videoSurface->format, SDL_SWSURFACE) : nullptr;
}

SDL_Surface* SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
  if (width != 320 || height != 240) return nullptr;  // the canvas is the game's own size
  // videoSurface is cleared first because SDL_FreeSurface refuses to free the current screen.
  if (videoSurface) {
    SDL_Surface* old = videoSurface;
    videoSurface = nullptr;
    SDL_FreeSurface(old);
  }
  // Always 32 bits in the default layout, red high, since the masks are zero.
  videoSurface =
      SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bpp == 32 ? 32 : 32, 0, 0, 0, 0);
  // The page's canvas is always painted whole, by SDL_Flip, which also gives
  // the browser its turn: the surface says so as a double buffer would, so
  // the flip never sends the changed rows alone.
  if (videoSurface) videoSurface->flags |= (flags & SDL_FULLSCREEN) | SDL_DOUBLEBUF;
  return videoSurface;
}

SDL_Surface* SDL_GetVideoSurface() { return videoSurface; }

int SDL_Flip(SDL_Surface* s) {
  // Only a 320x240 surface with 4-byte pixels can be shown; anything else returns -1.
  if (!s || s->w != 320 || s->h != 240 || s->format->BytesPerPixel != 4) return -1;
  const SDL_PixelFormat* f = s->format;
  Uint8* out = canvasPixels;
  for (int y = 0; y < 240; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < 320; ++x) {
      // Each pixel becomes R, G, B bytes with alpha forced to 255. The channels are only shifted
      // down, so just 8-bit channels come out at full range.
      const Uint32 v = row[x];
      *out++ = static_cast<Uint8>((v & f->Rmask) >> f->Rshift);
      *out++ = static_cast<Uint8>((v & f->Gmask) >> f->Gshift);
      *out++ = static_cast<Uint8>((v & f->Bmask) >> f->Bshift);
      *out++ = 255;
    }
  }
  // The page's bankoraShow gets the buffer's address in the module's memory.
  EM_ASM({ Module.bankoraShow($0); }, canvasPixels);
  // Every flip gives the browser its turn, with no extra delay.
  web::yieldToBrowser(0);
  return 0;
}

// Part of the picture: the canvas is painted whole all the same.
void SDL_UpdateRect(SDL_Surface* s, Sint32, Sint32, Uint32, Uint32) { SDL_Flip(s); }

void SDL_UpdateRects(SDL_Surface* s, int, SDL_Rect*) { SDL_Flip(s); }

// Milliseconds since the first SDL_Init, cut to 32 bits.
Uint32 SDL_GetTicks() { return static_cast<Uint32>(emscripten_get_now() - startedAt); }

// The wait is spent in the browser, so the page keeps running during it.
void SDL_Delay(Uint32 ms) { web::yieldToBrowser(ms); }

int SDL_PollEvent(SDL_Event* event) {
  if (events.empty()) return 0;
  // A null event only reports that one is waiting, without taking it.
  if (event) {
    *event = events.front();
    events.pop_front();
  }
  return 1;
}

int SDL_PushEvent(SDL_Event* event) {
  if (!event) return -1;
  // Goes into the same queue as the page's events, under the same 256 cap.
  pushEvent(*event);
  return 0;
}

// ---- files as streams (the sound loader reads through one) ----

namespace {
// Clamps the new place to the buffer's ends instead of failing, and returns it as an offset from
// the start. Any whence other than SEEK_SET or SEEK_CUR counts from the end.
int memSeek(SDL_RWops* rw, int offset, int whence) {
  Uint8* base = rw->hidden.mem.base;
  Uint8* at = whence == SEEK_SET   ? base + offset
              : whence == SEEK_CUR ? rw->hidden.mem.here + offset
                                   : rw->hidden.mem.stop + offset;
  if (at < base) at = base;
  if (at > rw->hidden.mem.stop) at = rw->hidden.mem.stop;
  rw->hidden.mem.here = at;
  return static_cast<int>(at - base);
}
int memRead(SDL_RWops* rw, void* ptr, int size, int count) {
  if (size <= 0 || count <= 0) return 0;
  const size_t left = static_cast<size_t>(rw->hidden.mem.stop - rw->hidden.mem.here);
  // Reads whole items only: with 10 bytes left and size 4, it reads 2 items and leaves 2 bytes. It
  // returns the number of items read.
  size_t n = std::min(static_cast<size_t>(count), left / static_cast<size_t>(size));
  std::memcpy(ptr, rw->hidden.mem.here, n * size);
  rw->hidden.mem.here += n * size;
  return static_cast<int>(n);
}
// These streams never accept writes.
int memWrite(SDL_RWops*, const void*, int, int) { return -1; }
// Frees the stream and the copy it owns.
int ownedClose(SDL_RWops* rw) {
  if (rw) {
    std::free(rw->hidden.mem.base);
    std::free(rw);
  }
  return 0;
}
// Frees only the stream; the memory stays the caller's.
int borrowedClose(SDL_RWops* rw) {
  std::free(rw);
  return 0;
}

// A stream over memory: a copy of `data` the stream owns.
SDL_RWops* streamOver(const std::string& data) {
  SDL_RWops* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  // One byte more than the data, so empty data still gets a real allocation.
  Uint8* copy = static_cast<Uint8*>(std::malloc(data.size() + 1));
  if (!rw || !copy) {
    std::free(rw);
    std::free(copy);
    return nullptr;
  }
  std::memcpy(copy, data.data(), data.size());
  rw->seek = memSeek;
  rw->read = memRead;
  rw->write = memWrite;
  rw->close = ownedClose;
  rw->hidden.mem.base = copy;
  rw->hidden.mem.here = copy;
  rw->hidden.mem.stop = copy + data.size();
  return rw;
}
}  // namespace

SDL_RWops* SDL_RWFromFile(const char* file, const char* mode) {
  // Only read modes are served; the whole file is copied into the stream's own memory.
  if (!file || !mode || mode[0] != 'r') return nullptr;
  std::string data;
  if (!web::readWholeFile(file, data)) {
    SDL_SetError("Couldn't open file");
    return nullptr;
  }
  return streamOver(data);
}

SDL_RWops* SDL_RWFromFP(FILE* fp, int autoclose) {
  if (!fp) return nullptr;
  std::string data;
  char buffer[1 << 15];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, fp)) > 0) data.append(buffer, n);
  const bool failed = std::ferror(fp) != 0;
  if (autoclose) std::fclose(fp);
  return failed ? nullptr : streamOver(data);
}

// Reads the caller's memory where it is, without copying, so that memory must outlive the stream.
// Writes fail.
SDL_RWops* SDL_RWFromConstMem(const void* mem, int size) {
  if (!mem || size < 0) return nullptr;
  SDL_RWops* rw = static_cast<SDL_RWops*>(std::calloc(1, sizeof(SDL_RWops)));
  if (!rw) return nullptr;
  Uint8* base = static_cast<Uint8*>(const_cast<void*>(mem));
  rw->seek = memSeek;
  rw->read = memRead;
  rw->write = memWrite;
  rw->close = borrowedClose;
  rw->hidden.mem.base = base;
  rw->hidden.mem.here = base;
  rw->hidden.mem.stop = base + size;
  return rw;
}

// Frees only the stream structure, never the memory it reads.
void SDL_FreeRW(SDL_RWops* rw) { std::free(rw); }

}  // extern "C"

namespace web {

// Clears data, then appends the stream in 32 KiB pieces until a read returns 0 or less. It returns
// true only when the last read was 0, not an error. With freesrc set, the stream is closed either
// way.
bool readStream(SDL_RWops* rw, int freesrc, std::string& data) {
  if (!rw) return false;
  data.clear();
  char buffer[1 << 15];
  int n;
  while ((n = SDL_RWread(rw, buffer, 1, sizeof buffer)) > 0) data.append(buffer, n);
  if (freesrc) SDL_RWclose(rw);
  return n == 0;
}

}  // namespace web
