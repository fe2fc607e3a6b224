/*
 * Decides once where data is read from and where the player's files go, then builds paths from
 * that choice. findLocations gathers facts from the machine into LocationFacts and passes them to
 * chooseLocations, which makes the decision on its own. It then keeps the result in `current` and
 * creates the save directory. Until findLocations runs, both directories are the relative bankora,
 * so it must run before any path is built.
 */
#include "store/locations.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

// The data directory relative to the program's own directory once installed
// (the build sets it from the install layout: games/ and share/bankora/).
#ifndef BANKORA_DATA_FROM_PROGRAM
#define BANKORA_DATA_FROM_PROGRAM "../share/bankora"
#endif

namespace store {
namespace {

const char* const kLocalFolder = "bankora";
Locations current = {kLocalFolder, kLocalFolder};

bool isDirectory(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The directory the running program lives in, "" when it cannot be told.
std::string programDirectory() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink does not say when it cut a path short, so a result that fills the whole buffer is
  // treated as unknown, just like a failure.
  if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return "";
  const std::string path(buffer.data(), static_cast<size_t>(length));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string homeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* account = getpwuid(getuid());
  return account && account->pw_dir ? account->pw_dir : "";
}

// Makes `path` and any missing parent, each new one with mode 0700.
void makeDirectories(const std::string& path) {
  // The search starts at the second character so a leading slash gives no empty first part. Each
  // pass makes one prefix: /a/b makes /a, then /a/b. Any error other than the directory already
  // existing stops the walk.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return;
    if (slash == std::string::npos) return;
  }
}

}  // namespace

Locations chooseLocations(const LocationFacts& facts) {
  // With no installed data directory, both locations are the relative bankora, even when that
  // folder does not exist.
  if (facts.localFolder || facts.installedData.empty()) return {kLocalFolder, kLocalFolder};
  std::string saves = kLocalFolder;
  if (isAbsolute(facts.xdgDataHome))
    saves = facts.xdgDataHome + "/bankora";
  else if (isAbsolute(facts.home))
    saves = facts.home + "/.local/share/bankora";
  return {facts.installedData, saves};
}

void findLocations() {
  LocationFacts facts;
  facts.localFolder = isDirectory(kLocalFolder);
  const std::string program = programDirectory();
  if (!program.empty()) {
    char* resolved = realpath((program + "/" + BANKORA_DATA_FROM_PROGRAM).c_str(), nullptr);
    if (resolved && isDirectory(resolved)) facts.installedData = resolved;
    std::free(resolved);
  }
  const char* xdg = std::getenv("XDG_DATA_HOME");
  facts.xdgDataHome = xdg ? xdg : "";
  facts.home = homeDirectory();
  current = chooseLocations(facts);
  if (current.saves != kLocalFolder) makeDirectories(current.saves);
}

const Locations& locations() { return current; }

std::string dataFile(const std::string& relative) { return current.data + "/" + relative; }

std::string saveFile(const std::string& name) { return current.saves + "/" + name; }

}  // namespace store
