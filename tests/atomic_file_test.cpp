/*
 * Tests writeFileAtomically inside a scratch working directory that each test creates. One test
 * swaps the write step through setAtomicWriteFunction for a function that writes half and then
 * fails. The tests then check the old contents survive, no extra file is left in the directory,
 * and each failure prints one stderr line.
 */
#include "store/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/work_dir.h"

namespace {

// Writes half of what it is given, then fails as a full disk would.
long writeHalfThenFail(int fd, const void* bytes, std::size_t length) {
  // Alternates across calls: the first call with more than one byte writes half, the next fails
  // with ENOSPC and clears the flag.
  static bool wroteHalf = false;
  if (!wroteHalf && length > 1) {
    wroteHalf = true;
    return write(fd, bytes, length / 2);
  }
  wroteHalf = false;
  errno = ENOSPC;
  return -1;
}

struct RestoreWrite {
  // Clears the hook on scope exit, even when an ASSERT leaves the test early.
  ~RestoreWrite() { setAtomicWriteFunction(nullptr); }
};

}  // namespace

TEST(AtomicFile, SuccessReplacesTheFile) {
  ScopedWorkDir dir;
  dir.write("bankora/data.dat", std::vector<uint8_t>(100, 1));
  const std::vector<uint8_t> fresh(256, 7);
  ASSERT_TRUE(writeFileAtomically("bankora/data.dat", fresh.data(), fresh.size()));
  EXPECT_EQ(dir.read("bankora/data.dat"), fresh);
  EXPECT_EQ(dir.list("bankora"), std::vector<std::string>{"data.dat"});

  // A new file, in the working directory itself.
  ASSERT_TRUE(writeFileAtomically("top.dat", fresh.data(), 3));
  EXPECT_EQ(dir.read("top.dat"), std::vector<uint8_t>(3, 7));
}

TEST(AtomicFile, FailureHalfWayKeepsTheOldFile) {
  ScopedWorkDir dir;
  RestoreWrite restore;
  const std::vector<uint8_t> old(256, 1);
  dir.write("bankora/data.dat", old);
  setAtomicWriteFunction(writeHalfThenFail);

  const std::vector<uint8_t> fresh(256, 7);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(writeFileAtomically("bankora/data.dat", fresh.data(), fresh.size()));
  // Because the flag was cleared, this attempt again writes half then fails, so the same warning
  // appears twice.
  EXPECT_FALSE(writeFileAtomically("bankora/data.dat", fresh.data(), fresh.size()));
  const std::string warnings = testing::internal::GetCapturedStderr();

  EXPECT_EQ(dir.read("bankora/data.dat"), old);
  EXPECT_EQ(dir.list("bankora"), std::vector<std::string>{"data.dat"});  // no leftovers
  // One line each time, saying what and why.
  const std::string line =
      "bankora: cannot save bankora/data.dat: No space left on device; progress will not be "
      "kept\n";
  EXPECT_EQ(warnings, line + line);
}

TEST(AtomicFile, MissingDirectoryFailsCleanly) {
  ScopedWorkDir dir;
  const uint8_t byte = 1;
  EXPECT_FALSE(writeFileAtomically("nowhere/data.dat", &byte, 1));
  // The failed save must not create the missing directory.
  EXPECT_FALSE(dir.exists("nowhere"));
}
