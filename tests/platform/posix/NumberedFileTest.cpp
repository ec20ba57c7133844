// Numbered files for the user: the first free number, never an existing file.

#include "platform/posix/NumberedFile.h"

#include <gtest/gtest.h>

#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::TemporaryFolder;

TEST(NumberedFile, TakesTheFirstFreeNumberAndLeavesOthersAlone) {
  TemporaryFolder folder;
  testing::WriteWholeFile(folder / "KEPT-1.TXT", "first");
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
  EXPECT_FALSE(WriteNumberedFile(folder / "missing", "KEPT-", ".TXT", "lost"));
}

}  // namespace
}  // namespace almanor
