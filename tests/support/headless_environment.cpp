// Every test runs without a window or a sound device, whatever the machine
// has: SDL (in this process and in the game processes it starts) takes its
// dummy drivers.
#include <cstdlib>

namespace {

struct HeadlessEnvironment {
  HeadlessEnvironment() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
} headlessEnvironment;

}  // namespace
