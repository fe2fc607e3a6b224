// Real file-system faults for the tests of saving: a data directory that
// cannot be written, and a disk that is full. Each is made the strongest way
// this machine allows (a read-only bind mount or a tiny tmpfs as root where
// mounting is permitted, the immutable flag, plain permissions for a normal
// user) and undone when the object goes.
#pragma once

#include <string>

class ReadOnlyDir {
 public:
  explicit ReadOnlyDir(const std::string& dir);
  ~ReadOnlyDir();
  ReadOnlyDir(const ReadOnlyDir&) = delete;
  ReadOnlyDir& operator=(const ReadOnlyDir&) = delete;

  // Empty when the directory could not be made read-only; else how.
  const std::string& how() const { return how_; }

 private:
  std::string dir_;
  std::string how_;
};

// Mounts a tmpfs over `dir` holding what `dir` held (links and small files),
// then fills it up to the last byte.
class FullDisk {
 public:
  explicit FullDisk(const std::string& dir);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }

 private:
  std::string dir_;
  bool mounted_ = false;
  std::string error_;
};
