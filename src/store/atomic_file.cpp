#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

long posixWrite(int fd, const void* bytes, std::size_t length) { return write(fd, bytes, length); }

AtomicWriteFunction writeBytes = posixWrite;
bool warned = false;

// Saving is not vital to play, so a failure is told once per run and the
// game goes on with what it has in memory.
void warnOnce(const char* path, int error) {
  if (warned) return;
  warned = true;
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

// The permissions the new file gets: those of the file it replaces, or the
// usual ones for a new file.
mode_t modeFor(const char* path) {
  struct stat old;
  if (stat(path, &old) == 0) return old.st_mode & 07777;
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void setAtomicWriteFunction(AtomicWriteFunction write) {
  writeBytes = write ? write : posixWrite;
  warned = false;
}

bool writeFileAtomically(const char* path, const uint8_t* bytes, std::size_t length) {
  const std::string directory = directoryOf(path);
  std::string temporary = std::string(path) + ".new-XXXXXX";
  std::vector<char> name(temporary.begin(), temporary.end());
  name.push_back('\0');

  const int fd = mkstemp(name.data());
  if (fd < 0) {
    warnOnce(path, errno);
    return false;
  }
  bool ok = fchmod(fd, modeFor(path)) == 0 && writeAll(fd, bytes, length) && fsync(fd) == 0;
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
    warnOnce(path, error);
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
