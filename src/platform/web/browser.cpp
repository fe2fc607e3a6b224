// The browser build's turn-giving: the game's loops block, and ASYNCIFY
// unwinds them here so the page runs its own work before the game goes on.
#include <emscripten.h>

#include "platform/web/web.h"

// A zero wait still gives the browser one turn of its event loop (a message
// to itself, without the clamping of short timers).
EM_ASYNC_JS(void, waitInBrowser, (unsigned ms), { await Module.bankoraWait(ms); });

namespace web {

void yieldToBrowser(unsigned ms) { waitInBrowser(ms); }

}  // namespace web
