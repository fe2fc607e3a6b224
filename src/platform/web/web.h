// Shared by the browser build's own files (src/platform/web); the game
// itself sees only the SDL calls they provide.
#pragma once

#include <SDL/SDL.h>

#include <string>

namespace web {

// Gives the browser its turn: draws, keys, the sound's next buffers and the
// saving of files all happen here. Returns after at least `ms` ms.
void yieldToBrowser(unsigned ms);

// The whole of a file; false when it cannot be read.
bool readWholeFile(const char* path, std::string& data);

// The rest of a stream, closed afterwards when `freesrc`; false when a read
// fails.
bool readStream(SDL_RWops* stream, int freesrc, std::string& data);

// Stops the sound output (at the program's end).
void closeAudio();

}  // namespace web
