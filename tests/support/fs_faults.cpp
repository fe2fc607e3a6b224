/*
 * Test helpers that put a directory into a failing state for writes. ReadOnlyDir tries chmod 0555
 * when not root, else a read-only bind mount, else the immutable flag; it keeps the first that
 * makes a probe file fail in how_, and its destructor undoes only that one. An empty how_ means
 * nothing worked and nothing is undone. FullDisk, as root, covers the directory with a 64 KiB
 * tmpfs, copies the directory's files and links into it and fills the rest. readEntries moves
 * subdirectories out beside it as links. On destruction it reads the tmpfs, unmounts it and copies
 * saved files back.
 */
#include "support/fs_faults.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Reads the inode flags and writes them back with only FS_IMMUTABLE_FL changed; returns false if
// the open or either ioctl fails.
bool setImmutable(const std::string& dir, bool on) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

// Whether a file can be made in `dir` (it is removed again).
bool writable(const std::string& dir) {
  const std::string probe = dir + "/.probe";
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  close(fd);
  unlink(probe.c_str());
  return true;
}

// One entry captured so it can be recreated on the other side of a mount.
struct Entry {
  std::string name;
  bool link = false;
  std::string target;  // a link's target, or a file's bytes
};

// The entries of `dir`; subdirectories are moved out beside it (`dir`-NAME)
// and listed as links to where they went.
std::vector<Entry> readEntries(const std::string& dir) {
  std::vector<Entry> entries;
  DIR* d = opendir(dir.c_str());
  if (!d) return entries;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    struct stat st;
    // Entries that cannot be stat'ed are skipped.
    if (lstat(path.c_str(), &st) != 0) continue;
    Entry entry{name};
    if (S_ISLNK(st.st_mode)) {
      std::vector<char> target(4096);
      // readlink adds no terminator, so only the n bytes it returns are kept.
      const ssize_t n = readlink(path.c_str(), target.data(), target.size() - 1);
      if (n < 0) continue;
      entry.link = true;
      entry.target.assign(target.data(), static_cast<size_t>(n));
    } else if (S_ISREG(st.st_mode)) {
      std::ifstream in(path, std::ios::binary);
      entry.target.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (S_ISDIR(st.st_mode)) {
      entry.link = true;
      entry.target = dir + "-" + name;
      // If the move fails the subdirectory is left out of the list.
      if (rename(path.c_str(), entry.target.c_str()) != 0) continue;
    }
    entries.push_back(std::move(entry));
  }
  closedir(d);
  return entries;
}

}  // namespace

ReadOnlyDir::ReadOnlyDir(const std::string& dir) : dir_(dir) {
  if (geteuid() != 0) {
    // how_ is set only if the probe then fails.
    if (chmod(dir.c_str(), 0555) == 0 && !writable(dir)) how_ = "permissions 0555";
    return;
  }
  // As root permissions do not stop writing: a read-only bind mount, or
  // else the immutable flag.
  if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) == 0) {
    if (mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0 &&
        !writable(dir)) {
      how_ = "a read-only bind mount";
      return;
    }
    // If the remount fails or writes still succeed, the bind is detached before trying the flag.
    umount2(dir.c_str(), MNT_DETACH);
  }
  if (setImmutable(dir, true)) {
    if (!writable(dir)) {
      how_ = "the immutable flag";
      return;
    }
    // The flag is cleared again when it did not stop writes.
    setImmutable(dir, false);
  }
}

ReadOnlyDir::~ReadOnlyDir() {
  // Restores 0755, whatever the mode was before.
  if (how_ == "permissions 0555") chmod(dir_.c_str(), 0755);
  if (how_ == "a read-only bind mount") umount2(dir_.c_str(), MNT_DETACH);
  if (how_ == "the immutable flag") setImmutable(dir_, false);
}

FullDisk::FullDisk(const std::string& dir) : dir_(dir) {
  if (geteuid() != 0) {
    error_ = "mounting a tmpfs needs root";
    return;
  }
  // What the directory holds, kept aside while the tmpfs covers it.
  const std::vector<Entry> entries = readEntries(dir);
  // 64 KiB is small enough to fill quickly.
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) {
    error_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return;
  }
  // Set before any copying, so the destructor unmounts even if a later step fails.
  mounted_ = true;
  for (const Entry& entry : entries) {
    const std::string path = dir + "/" + entry.name;
    if (entry.link) {
      // A failed link records the error, and the other entries are still copied.
      if (symlink(entry.target.c_str(), path.c_str()) != 0) error_ = "cannot link " + path;
    } else {
      std::ofstream(path, std::ios::binary) << entry.target;
    }
  }
  // Fill every last block.
  const int fd = open((dir + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    error_ = "cannot fill the tmpfs";
    return;
  }
  const std::vector<char> block(4096, 'x');
  // Whole 4096-byte blocks are written until one fails, then single bytes take whatever partial
  // space remains.
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
}

FullDisk::~FullDisk() {
  if (!mounted_) return;
  // Bring the files the run saved back into the directory underneath, and
  // the subdirectories back into it.
  const std::vector<Entry> entries = readEntries(dir_);
  umount2(dir_.c_str(), MNT_DETACH);
  for (const Entry& entry : entries) {
    const std::string path = dir_ + "/" + entry.name;
    // The filler is dropped; every other regular file is copied down into the real directory.
    if (!entry.link && entry.name != "filler") {
      std::ofstream(path, std::ios::binary) << entry.target;
    } else if (entry.link && entry.target == dir_ + "-" + entry.name) {
      rename(entry.target.c_str(), path.c_str());
    }
  }
}
