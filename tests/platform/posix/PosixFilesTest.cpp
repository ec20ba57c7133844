/*
 * Checks how a file name is looked up through a list of folders. The tests put small files with
 * telling contents in temporary folders, then ask for them both by opening and by FindFirst, which
 * must agree on the file.
 */
#include "platform/posix/PosixFiles.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::TemporaryFolder;
using testing::WriteWholeFile;

// Two folders searched in turn, as the current folder and the installed maps are.
class SearchPathTest : public ::testing::Test {
 protected:
  TemporaryFolder first, second;
  // Must stay below the two folders: members are initialised in order of declaration, and their
  // paths are used here.
  PosixFiles files{PosixFiles::SearchPath{first.Path().string(), second.Path().string()}};

  // The whole content of the file the name opens, or "(none)".
  std::string Opened(std::string_view name) {
    const int handle = files.OpenForReading(name);
    if (handle < 0) return "(none)";
    // Enough for the short texts used here; a longer file would come back cut, and a failed read
    // gives an empty string.
    std::string bytes(64, '\0');
    const long count = files.Read(handle, reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
    files.Close(handle);
    bytes.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
    return bytes;
  }
};

TEST_F(SearchPathTest, TheFirstFolderThatHasTheNameWins) {
  WriteWholeFile(first / "CA.PCX", "first");
  WriteWholeFile(second / "CA.PCX", "second folder");
  WriteWholeFile(second / "AK.PCX", "second only");
  // Folder order outranks case: this file is chosen although the second folder has the exact name.
  WriteWholeFile(first / "ny.pcx", "first, other case");
  WriteWholeFile(second / "NY.PCX", "second, exact case");
  // A directory does not count as the file, so the search goes on to the second folder.
  std::filesystem::create_directory(first / "TX.PCX");
  WriteWholeFile(second / "TX.PCX", "behind a folder");
  const std::pair<const char*, const char*> cases[] = {
      {"CA.PCX", "first"},
      {"AK.PCX", "second only"},
      {"NY.PCX", "first, other case"},
      {"TX.PCX", "behind a folder"},
      {"WY.PCX", "(none)"},
  };
  for (auto [name, content] : cases) {
    EXPECT_EQ(Opened(name), content) << name;
    const auto found = files.FindFirst(name);
    EXPECT_EQ(found.has_value(), std::string(content) != "(none)") << name;
    if (found) {
      // For CA.PCX, 5 means the first folder's file and 13 the second's.
      EXPECT_EQ(found->size, std::string(content).size()) << name << ": the size of the file opened";
    }
  }
}

TEST_F(SearchPathTest, AMissingFolderIsPassedOver) {
  PosixFiles withGap{PosixFiles::SearchPath{(first / "gone").string(), second.Path().string()}};
  WriteWholeFile(second / "CA.PCX", "found");
  EXPECT_TRUE(withGap.FindFirst("CA.PCX").has_value());
  EXPECT_GE(withGap.OpenForReading("CA.PCX"), 0);
}

}  // namespace
}  // namespace almanor
