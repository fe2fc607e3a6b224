// Crash-safe file writing: the new contents go to a file beside the old one,
// are flushed to disk, and then renamed over it, so a file is always either
// the old one or the new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// Returns true when the whole file was written and renamed into place;
// otherwise says why on stderr. The new file gets ordinary permissions
// (the owner reads and writes it; no special bits), whatever the old had.
bool writeFileAtomically(const char* path, const uint8_t* bytes, std::size_t length);

// The line said when a save is given up because the lock stayed busy.
void warnNotSaved(const char* path);

// The call that writes the bytes into the new file: POSIX write() unless a
// test puts another in its place (to fail half-way, say). nullptr restores
// write(). Same contract as write(): bytes written, or -1 with errno set.
using AtomicWriteFunction = long (*)(int fd, const void* bytes, std::size_t length);
void setAtomicWriteFunction(AtomicWriteFunction write);

// Two copies of the game may share one data directory. A save that reads,
// merges and writes holds this lock, an advisory lock on the directory
// itself, so that no other copy's save comes in between. It is released
// when the object goes, and by the system when the process ends, however it
// ends. A copy that cannot get it within a few seconds (the other one is
// stopped half-way through a save) gives up: busy() is true, and nothing
// may be written.
class DirectoryLock {
 public:
  explicit DirectoryLock(const char* directory);
  ~DirectoryLock();
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

// Removes what saves killed half-way left in `directory`: the NAME.new-XXXXXX
// files beside each file of `names`. Takes the directory's lock, so a save
// that another copy is making is not touched. Returns how many went.
int removeStaleTemporaries(const char* directory, std::initializer_list<const char*> names);
