// The memory log of long soak runs: one line at the end of every game with
// what the process holds, so that a run of thousands of games shows whether
// memory comes back to its level after each one.
#include <malloc.h>
#include <unistd.h>

#include <cstdio>

#include "platform/internal.h"

// Present when the program is built with AddressSanitizer, whose allocator
// replaces the C library's and keeps its own count.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace platform {
namespace {

long residentKiB() {
  long pages = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

size_t heapBytes() {
  if (__sanitizer_get_current_allocated_bytes) return __sanitizer_get_current_allocated_bytes();
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;  // small blocks in use and mapped big ones
}

}  // namespace

void reportGameEnd() {
  const std::string& path = internal::options().memoryLog;
  if (path.empty()) return;
  // Opened for each line: a line is on disk as soon as the game has ended,
  // for the soak driver that reads it while the run goes on.
  FILE* log = std::fopen(path.c_str(), "a");
  if (!log) return;
  std::fprintf(log, "%u game rss %ld heap %zu\n", static_cast<unsigned>(ticks()), residentKiB(),
               heapBytes());
  std::fclose(log);
}

}  // namespace platform
