// Stand-in until this module lands.
#include "save/atomic_file.h"

bool writeFileAtomically(const char*, const uint8_t*, std::size_t) { return false; }
