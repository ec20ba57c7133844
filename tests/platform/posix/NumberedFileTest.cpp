// Numbered files for the user: the first free number, never an existing file.

#include "platform/posix/NumberedFile.h"

#include <gtest/gtest.h>

#include "tests/support/SmallFilesystems.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::TemporaryFolder;

TEST(NumberedFile, TakesTheFirstFreeNumberAndLeavesOthersAlone) {
  TemporaryFolder folder;
  testing::WriteWholeFile(folder / "KEPT-1.TXT", "first");
  // The gap at 2 is filled first; the next write then finds 1, 2 and 3 taken and goes on to 4.
  testing::WriteWholeFile(folder / "KEPT-3.TXT", "third");
  EXPECT_EQ(WriteNumberedFile(folder.Path(), "KEPT-", ".TXT", "new"), folder / "KEPT-2.TXT");
  EXPECT_EQ(WriteNumberedFile(folder.Path(), "KEPT-", ".TXT", "newer"), folder / "KEPT-4.TXT");
  EXPECT_EQ(testing::ReadWholeFile(folder / "KEPT-1.TXT"), "first");
  EXPECT_EQ(testing::ReadWholeFile(folder / "KEPT-2.TXT"), "new");
  EXPECT_EQ(testing::ReadWholeFile(folder / "KEPT-3.TXT"), "third");
  EXPECT_EQ(testing::ReadWholeFile(folder / "KEPT-4.TXT"), "newer");
}

TEST(NumberedFile, ADirectoryThatCannotBeWrittenGivesNothing) {
  TemporaryFolder folder;
  // The folder was never created, so no number can help, and the result converts to false.
  EXPECT_FALSE(WriteNumberedFile(folder / "missing", "KEPT-", ".TXT", "lost"));
}

TEST(NumberedFile, AFileThatDoesNotFitLeavesNothing) {
  TemporaryFolder folder;
  // Problems are gathered as text, an empty string meaning success. No result at all means the
  // mounts were not possible, and the test is then skipped rather than failed.
  const auto failures = testing::WithOwnMounts([&] {
    const std::filesystem::path disk = folder / "disk";
    std::filesystem::create_directory(disk);
    if (!testing::MountTmpfs(disk, 64 * 1024, testing::Access::ReadWrite)) return std::string("no tmpfs");
    // The 16 KiB file is larger than the 4 KiB left, so its write runs out of space; the result
    // must be false and SHOT-1.PNG must not remain.
    testing::FillLeaving(disk, 4096);
    std::string found;
    if (WriteNumberedFile(disk, "SHOT-", ".PNG", std::string(16 * 1024, 'x'))) found += "a partial file was answered\n";
    if (std::filesystem::exists(disk / "SHOT-1.PNG")) found += "a partial file was left\n";
    return found;
  });
  if (!failures) GTEST_SKIP() << "this machine lets no test mount a small filesystem";
  EXPECT_EQ(*failures, "");
}

}  // namespace
}  // namespace almanor
