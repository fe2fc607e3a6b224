// A fresh temporary directory, made the working directory for the life of
// the object (with an empty bankora/ in it), for in-process tests of code
// that reads and writes bankora/... files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Removes a file or a whole directory tree (links are removed, not followed).
void removeTree(const std::string& path);

class ScopedWorkDir {
 public:
  ScopedWorkDir();
  ~ScopedWorkDir();
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;

  const std::string& path() const { return path_; }
  // Files relative to the directory.
  void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
  bool exists(const std::string& relative) const;
  std::vector<uint8_t> read(const std::string& relative) const;
  // Names in a directory relative to this one, "." and ".." left out.
  std::vector<std::string> list(const std::string& relative) const;

 private:
  std::string path_;
  std::string previous_;
};
