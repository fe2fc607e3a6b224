// The gamepad mapping reader takes whatever text is in the player's
// gamepads.txt. Any input must give entries whose every binding is a console
// button or none, and messages that each name the file and a line and hold
// nothing unprintable. The rest of the input then drives the first entry's
// translator: each console button must be pressed and released in turn, and
// all be released once every control is let go.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gamepad.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::PadMapping> pads;
  std::vector<std::string> errors;
  platform::parsePadMappings(text, "pads", pads, errors);
  for (const std::string& error : errors) {
    check(error.compare(0, 5, "pads:") == 0);
    for (char c : error) check(static_cast<unsigned char>(c) >= 0x20);
  }
  for (const platform::PadMapping& pad : pads) {
    check(!pad.names.empty());
    for (const std::string& name : pad.names) check(!name.empty());
    for (int b : pad.buttons) check(b >= -1 && b < 19);
    for (const auto& ends : pad.axes)
      for (int b : ends) check(b >= -1 && b < 19);
    check(pad.deadZone >= 1 && pad.deadZone <= 32767);
  }
  if (pads.empty()) return 0;

  platform::PadTranslator translator;
  translator.setMapping(pads.front());
  int held[256] = {};
  std::vector<SDL_Event> out;
  auto apply = [&]() {
    for (const SDL_Event& e : out) {
      check(e.jbutton.which == 0 && e.jbutton.button < 19);
      int& h = held[e.jbutton.button];
      check(h == (e.type == SDL_JOYBUTTONDOWN ? 0 : 1));
      h = e.type == SDL_JOYBUTTONDOWN ? 1 : 0;
    }
    out.clear();
  };
  // Four bytes an event: kind, number, two bytes of value.
  for (size_t i = 0; i + 4 <= size; i += 4) {
    SDL_Event event = {};
    const int value = static_cast<int16_t>(data[i + 2] | data[i + 3] << 8);
    switch (data[i] % 3) {
      case 0:
        event.type = value & 1 ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.button = data[i + 1];
        break;
      case 1:
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.axis = data[i + 1];
        event.jaxis.value = static_cast<Sint16>(value);
        break;
      default:
        event.type = SDL_JOYHATMOTION;
        event.jhat.hat = data[i + 1];
        event.jhat.value = static_cast<Uint8>(value & 15);
    }
    check(translator.translate(event, out));
    apply();
  }
  for (int n = 0; n < 256; ++n) {
    SDL_Event event = {};
    event.type = SDL_JOYBUTTONUP;
    event.jbutton.button = static_cast<Uint8>(n);
    translator.translate(event, out);
    event.type = SDL_JOYAXISMOTION;
    event.jaxis.axis = static_cast<Uint8>(n);
    event.jaxis.value = 0;
    translator.translate(event, out);
    event.type = SDL_JOYHATMOTION;
    event.jhat.hat = static_cast<Uint8>(n);
    event.jhat.value = SDL_HAT_CENTERED;
    translator.translate(event, out);
    apply();
  }
  for (int h : held) check(h == 0);
  return 0;
}
