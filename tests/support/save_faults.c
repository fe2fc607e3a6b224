/* Preloaded (LD_PRELOAD) into the program by the crash-safety tests: makes
 * one step of a save fail the way a real fault does, either the process
 * killed outright (SIGKILL) at that step or the disk full. Only calls on the
 * way of a save count: those on a new file being written beside the old one
 * (its name holds ".new-") and the flush of the data directory after the
 * rename.
 *
 * BANKORA_FAULT="POINT N" picks the N-th time (from 1) a save reaches POINT:
 *   write       killed just before a write into the new file
 *   half-write  half of the bytes written, then killed
 *   fsync       killed just before the new file is flushed to disk
 *   rename      killed just before the new file is renamed over the old
 *   renamed     killed just after the rename
 *   dir-fsync   killed just before the directory is flushed
 *   full        the disk fills up: this write stores at most 100 bytes and
 *               every later write into a new file fails with ENOSPC
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum Point { WRITE, HALF_WRITE, FSYNC, RENAME, RENAMED, DIR_FSYNC, FULL, POINTS };
static const char* const kPointNames[POINTS] = {"write",   "half-write", "fsync", "rename",
                                                "renamed", "dir-fsync",  "full"};

static int configured = 0;
static int faultPoint = -1;
static long faultCount = 0;
static long reached[POINTS];
static int diskFull = 0;

static void configure(void) {
  if (configured) return;
  configured = 1;
  const char* fault = getenv("BANKORA_FAULT");
  char name[32];
  long count = 0;
  if (!fault || sscanf(fault, "%31s %ld", name, &count) != 2) return;
  for (int i = 0; i < POINTS; ++i) {
    if (strcmp(name, kPointNames[i]) == 0) faultPoint = i;
  }
  faultCount = count;
}

/* Counts a point reached; true when it is the one that must fail. */
static int reach(int point) {
  configure();
  return ++reached[point] == faultCount && point == faultPoint;
}

static void die(void) {
  kill(getpid(), SIGKILL);
  _exit(137); /* not reached */
}

static int pathOfFd(int fd, char* path, size_t size) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t length = readlink(link, path, size - 1);
  if (length < 0) return 0;
  path[length] = '\0';
  return 1;
}

static int isNewFile(int fd) {
  char path[4096];
  return pathOfFd(fd, path, sizeof path) && strstr(path, ".new-") != NULL;
}

static int isDataDirectory(int fd) {
  char path[4096];
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode) || !pathOfFd(fd, path, sizeof path)) return 0;
  const size_t length = strlen(path);
  return length >= 8 && strcmp(path + length - 8, "/bankora") == 0;
}

ssize_t write(int fd, const void* bytes, size_t length) {
  static ssize_t (*next)(int, const void*, size_t) = NULL;
  if (!next) next = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  if (!isNewFile(fd)) return next(fd, bytes, length);
  if (diskFull) {
    errno = ENOSPC;
    return -1;
  }
  if (reach(WRITE)) die();
  if (reach(HALF_WRITE)) {
    next(fd, bytes, length / 2);
    die();
  }
  if (reach(FULL)) {
    diskFull = 1;
    return next(fd, bytes, length < 100 ? length : 100);
  }
  return next(fd, bytes, length);
}

int fsync(int fd) {
  static int (*next)(int) = NULL;
  if (!next) next = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  if (isNewFile(fd) && reach(FSYNC)) die();
  if (isDataDirectory(fd) && reach(DIR_FSYNC)) die();
  return next(fd);
}

int rename(const char* from, const char* to) {
  static int (*next)(const char*, const char*) = NULL;
  if (!next) next = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, "rename");
  if (!strstr(from, ".new-")) return next(from, to);
  if (reach(RENAME)) die();
  const int result = next(from, to);
  if (reach(RENAMED)) die();
  return result;
}
