#include "platform/update_rects.h"

#include <algorithm>

namespace platform {

namespace {

// What one more rectangle costs the display, counted in pixels copied: a
// stretch joins the rectangle above it when that takes in no more pixels
// that did not change than this.
constexpr long kRectangleCost = 256;

long area(int left, int top, int right, int bottom) {
  return static_cast<long>(right - left) * (bottom - top);
}

}  // namespace

void UpdateRects::add(int y, int from, int to) {
  if (from >= to) return;
  if (!rects_.empty()) {
    SDL_Rect& last = rects_.back();
    const int left = std::min<int>(last.x, from), right = std::max(last.x + last.w, to);
    const long joined = area(left, last.y, right, y + 1);
    const long unchanged =
        joined - area(last.x, last.y, last.x + last.w, last.y + last.h) - (to - from);
    if (unchanged <= kRectangleCost || rects_.size() == kMost) {
      last.x = static_cast<Sint16>(left);
      last.w = static_cast<Uint16>(right - left);
      last.h = static_cast<Uint16>(y + 1 - last.y);
      return;
    }
  }
  rects_.push_back(
      {static_cast<Sint16>(from), static_cast<Sint16>(y), static_cast<Uint16>(to - from), 1});
}

}  // namespace platform
