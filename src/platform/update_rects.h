// The rectangles a flip sends the display: a few, around the changed
// stretch of each row, without taking in much that did not change. A
// display server copies (and a desktop composites) every pixel it is sent,
// so one rectangle around every change on the screen would make it copy
// the whole board where a few text lines and the light's patch changed.
#pragma once

#include <SDL/SDL.h>

#include <vector>

namespace platform {

class UpdateRects {
 public:
  // At most this many rectangles; the stretches past them go into the last.
  static constexpr std::size_t kMost = 32;

  void clear() { rects_.clear(); }
  // The changed pixels [from, to) of row y; rows come in increasing order.
  void add(int y, int from, int to);
  // Rectangles in the picture's pixels, one below the other.
  const std::vector<SDL_Rect>& rects() const { return rects_; }

 private:
  std::vector<SDL_Rect> rects_;
};

}  // namespace platform
