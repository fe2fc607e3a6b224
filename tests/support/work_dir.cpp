/*
 * Makes and removes the per-test scratch directory. The constructor creates a fresh directory
 * under TMPDIR (or /tmp when that is unset or empty), puts an empty bankora/ inside, remembers the
 * old working directory and moves the process in. The destructor moves back and deletes the whole
 * tree with removeTree. Every file helper joins its relative path onto the stored absolute path,
 * so it works whatever the current directory is.
 */
#include "support/work_dir.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

void removeTree(const std::string& path) {
  struct stat st;
  // lstat rather than stat, so a symbolic link is unlinked as a plain entry and its target, even a
  // directory, is left alone; a path that does not exist is ignored.
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISDIR(st.st_mode)) {
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") removeTree(path + "/" + name);
      }
      closedir(dir);
    }
    // Runs only after the children are gone, since rmdir removes nothing but an empty directory;
    // failures here and above are not reported.
    rmdir(path.c_str());
  } else {
    unlink(path.c_str());
  }
}

ScopedWorkDir::ScopedWorkDir() {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) throw std::runtime_error("ScopedWorkDir: no working directory");
  previous_ = cwd;
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/bankora-test-XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("ScopedWorkDir: cannot make " + pattern);
  path_ = pattern;
  if (mkdir((path_ + "/bankora").c_str(), 0755) != 0 || chdir(path_.c_str()) != 0) {
    throw std::runtime_error("ScopedWorkDir: cannot use " + path_);
  }
}

ScopedWorkDir::~ScopedWorkDir() {
  if (chdir(previous_.c_str()) != 0) {
    // Nowhere better to go; the directory is removed all the same.
  }
  removeTree(path_);
}

void ScopedWorkDir::write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(path_ + "/" + relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

bool ScopedWorkDir::exists(const std::string& relative) const {
  struct stat st;
  return stat((path_ + "/" + relative).c_str(), &st) == 0;
}

std::vector<uint8_t> ScopedWorkDir::read(const std::string& relative) const {
  std::ifstream in(path_ + "/" + relative, std::ios::binary);
  // A missing file leaves the stream failed, so both iterators meet at once and the result is
  // empty.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ScopedWorkDir::list(const std::string& relative) const {
  std::vector<std::string> names;
  if (DIR* dir = opendir((path_ + "/" + relative).c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
  }
  return names;
}
