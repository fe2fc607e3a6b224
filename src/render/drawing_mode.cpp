/*
 * Reads the variable once, on the first call; only the exact value "1" turns reference drawing on.
 */
#include "render/drawing_mode.h"

#include <cstdlib>
#include <cstring>

bool referenceDrawing() {
  static const bool reference = [] {
    const char* value = std::getenv("BANKORA_REFERENCE_DRAWING");
    return value != nullptr && std::strcmp(value, "1") == 0;
  }();
  return reference;
}
