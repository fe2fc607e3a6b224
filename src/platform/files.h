// Reading the files the game is given: its data, its saves and the scripts
// of test runs. Only regular files are read. Anything else in a file's place
// (a directory, a FIFO, a device, a socket) is refused at once, where a
// plain open would wait forever on a FIFO or read a device without end, and
// every read has an upper bound on its size.
#pragma once

#include <SDL/SDL_rwops.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct FileProblem {
  bool missing = false;  // there is no such file
  std::string text;      // what is wrong, for a message ("not a regular file")
};

// Opens `path` for reading when it is a regular file; returns the open
// descriptor (blocking, close-on-exec) or -1 with `problem` filled in.
int openRegularFile(const std::string& path, FileProblem& problem);

// Reads the whole of a regular file of at most `limit` bytes into `bytes`.
// A larger file is refused without being read.
bool readRegularFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes,
                     FileProblem& problem);

// Reads at most `limit` bytes from the start of a regular file (the fixed-size
// saves, whose readers repair what is short or damaged).
bool readFileStart(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes,
                   FileProblem& problem);

// The file as an SDL stream that closes itself (for the libraries that read
// as they go: the music player, the font renderer); nullptr when it is not a
// regular file or cannot be opened.
SDL_RWops* openRegularStream(const std::string& path, FileProblem& problem);

// "1 MiB", "16 MiB", "480 bytes": a size limit as messages give it.
std::string sizeText(std::size_t bytes);

}  // namespace platform
