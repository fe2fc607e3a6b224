// Crash-safe file writing: the new contents go to a file beside the old one,
// are flushed to disk, and then renamed over it, so a file is always either
// the old one or the new one.
#pragma once

#include <cstddef>
#include <cstdint>

// Returns true when the whole file was written and renamed into place.
bool writeFileAtomically(const char* path, const uint8_t* bytes, std::size_t length);

// The call that writes the bytes into the new file: POSIX write() unless a
// test puts another in its place (to fail half-way, say). nullptr restores
// write(). Same contract as write(): bytes written, or -1 with errno set.
// Also re-arms the one-time warning about saving, so each test sees its own.
using AtomicWriteFunction = long (*)(int fd, const void* bytes, std::size_t length);
void setAtomicWriteFunction(AtomicWriteFunction write);
