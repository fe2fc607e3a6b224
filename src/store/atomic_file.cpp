#include "store/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

long posixWrite(int fd, const void* bytes, std::size_t length) { return write(fd, bytes, length); }

AtomicWriteFunction writeBytes = posixWrite;

// Saving is not vital to play: a failure is told (here, and by the screen
// that saved) and the game goes on with what it has in memory.
void warn(const char* path, int error) {
  std::fprintf(stderr, "bankora: cannot save %s: %s; progress will not be kept\n", path,
               std::strerror(error));
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const uint8_t* bytes, std::size_t length) {
  while (length > 0) {
    const long written = writeBytes(fd, bytes, length);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

// A saved file gets the ordinary permissions of a new file: what the umask
// allows, and always reading and writing for its owner. The replaced file's
// mode is not copied: a save without read permission would never be read
// again, and a set-user-ID bit has no place on a save.
mode_t ordinaryMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return (0666 & ~mask) | 0600;
}

}  // namespace

void warnNotSaved(const char* path) {
  std::fprintf(stderr,
               "bankora: cannot save %s: another copy of the game keeps the saves busy; progress "
               "will not be kept\n",
               path);
}

void setAtomicWriteFunction(AtomicWriteFunction write) { writeBytes = write ? write : posixWrite; }

bool writeFileAtomically(const char* path, const uint8_t* bytes, std::size_t length) {
  const std::string directory = directoryOf(path);
  std::string temporary = std::string(path) + ".new-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  const int fd = mkstemp(name.data());
  if (fd < 0) {
    warn(path, errno);
    return false;
  }
  bool ok = fchmod(fd, ordinaryMode()) == 0 && writeAll(fd, bytes, length) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && std::rename(name.data(), path) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(name.data());
    warn(path, error);
    return false;
  }

  // Make the rename itself durable.
  const int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  platform::traceSave(path, static_cast<long>(length));
  return true;
}

DirectoryLock::DirectoryLock(const char* directory) {
  fd_ = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;  // no directory: the save itself fails and says why
  // Another copy holds it only for the few milliseconds of one save.
  constexpr int kTries = 1500;
  const timespec pause = {0, 2 * 1000 * 1000};
  for (int i = 0; i < kTries; ++i) {
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    // A file system without locks: save as a single copy would.
    if (errno != EWOULDBLOCK && errno != EINTR) return;
    nanosleep(&pause, nullptr);
  }
  busy_ = true;
}

DirectoryLock::~DirectoryLock() {
  if (fd_ >= 0) close(fd_);  // closing drops the lock
}

int removeStaleTemporaries(const char* directory, std::initializer_list<const char*> names) {
  const DirectoryLock lock(directory);
  if (lock.busy()) return 0;
  DIR* dir = opendir(directory);
  if (dir == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    for (const char* file : names) {
      const std::string stem = std::string(file) + ".new-";
      // mkstemp's six characters follow the stem.
      if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0) continue;
      const std::string path = std::string(directory) + "/" + name;
      struct stat st;
      if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && unlink(path.c_str()) == 0) {
        ++removed;
      }
    }
  }
  closedir(dir);
  return removed;
}
