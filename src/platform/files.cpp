/*
 * Opens and reads files only when they are regular files, and reports any failure through a
 * FileProblem that says whether the file was missing and what went wrong. openRegularFile is the
 * common gate: it opens without blocking, checks the file's type with fstat, then makes the
 * descriptor blocking again. Whole-file and start-of-file reads share readBounded, and
 * openRegularStream wraps the descriptor in a stdio FILE and then an SDL stream. Each failing path
 * closes any descriptor it opened before returning.
 */
#include "platform/files.h"

#include <SDL/SDL_error.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Both overloads return false so callers can write `return fail(...)`; only an errno of ENOENT
// marks the file as missing.
bool fail(FileProblem& problem, int error) {
  problem.missing = error == ENOENT;
  problem.text = std::strerror(error);
  return false;
}

bool fail(FileProblem& problem, const std::string& text) {
  problem.missing = false;
  problem.text = text;
  return false;
}

// Reads up to `limit` bytes; `whole` asks for the end of the file to be
// reached within the limit.
bool readBounded(const std::string& path, std::size_t limit, bool whole,
                 std::vector<uint8_t>& bytes, FileProblem& problem) {
  bytes.clear();
  const int fd = openRegularFile(path, problem);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    return fail(problem, error);
  }
  // With `whole`, an oversized file is refused before any byte is read: a 2 MiB file against a 1
  // MiB limit fails here with "larger than 1 MiB".
  if (whole && static_cast<unsigned long long>(st.st_size) > limit) {
    close(fd);
    return fail(problem, "larger than " + sizeText(limit));
  }
  // One byte more than the limit shows a file that grew after the check.
  const std::size_t want = whole ? limit + 1 : limit;
  // Sized to the file's length plus one, so that reaching the end takes one read that returns 0;
  // if the file turns out longer, the loop grows the buffer, capped at `want`.
  bytes.resize(std::min<std::size_t>(want, static_cast<std::size_t>(st.st_size) + 1));
  std::size_t have = 0;
  while (have < want) {
    if (have == bytes.size()) bytes.resize(std::min(want, bytes.size() * 2 + 4096));
    const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      close(fd);
      bytes.clear();
      return fail(problem, error);
    }
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  close(fd);
  bytes.resize(have);
  // Only possible when `whole`, since `want` is then limit + 1; that extra byte means the file
  // grew after fstat.
  if (whole && have > limit) {
    bytes.clear();
    return fail(problem, "larger than " + sizeText(limit));
  }
  return true;
}

}  // namespace

int openRegularFile(const std::string& path, FileProblem& problem) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    fail(problem, errno);
    return -1;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int error = errno;
    close(fd);
    fail(problem, error);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    fail(problem, S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file");
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  // The non-blocking flag was needed only for open; cleared, later reads wait for data as usual.
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    const int error = errno;
    close(fd);
    fail(problem, error);
    return -1;
  }
  return fd;
}

bool readRegularFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes,
                     FileProblem& problem) {
  return readBounded(path, limit, true, bytes, problem);
}

bool readFileStart(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes,
                   FileProblem& problem) {
  return readBounded(path, limit, false, bytes, problem);
}

SDL_RWops* openRegularStream(const std::string& path, FileProblem& problem) {
  const int fd = openRegularFile(path, problem);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    fail(problem, error);
    return nullptr;
  }
  // The 1 makes closing the stream close the FILE, and with it the descriptor.
  SDL_RWops* stream = SDL_RWFromFP(file, 1);
  if (stream == nullptr) {
    std::fclose(file);
    fail(problem, SDL_GetError());
  }
  return stream;
}

std::string sizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = 1024 * 1024;
  // Exact multiples of a MiB are shown in MiB: 16777216 gives "16 MiB", 1536000 gives "1536000
  // bytes".
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace platform
