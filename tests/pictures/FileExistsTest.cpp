/*
 * Checks FileExists against real directory entries on a POSIX file system: regular files,
 * directories, links, odd permissions and names in other letter cases. A counting file service
 * stands in for the platform's own, which shows whether a name was rejected before the directory
 * was searched. A last test goes on to the map screen, to show that it opens the same file the
 * search finds.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "pictures/FileExists.h"
#include "screens/StateMapScreen.h"
#include "tests/pictures/PictureTestBench.h"

namespace almanor {
namespace {

using testing::Bytes;
using testing::PcxFile;
using testing::PcxHeaderFields;

// The platform's files, with the directory searches counted.
class CountingFiles : public PosixFiles {
 public:
  using PosixFiles::PosixFiles;
  // Counting before the call includes searches that find nothing.
  std::optional<Found> FindFirst(std::string_view name) override {
    ++searches;
    return PosixFiles::FindFirst(name);
  }
  int searches = 0;
};

class FileExistsTest : public ::testing::Test {
 protected:
  testing::TempDirectory directory;
  HeadlessPlatform platform{directory.Name()};
  CountingFiles files{PosixFiles::SearchPath{directory.Name()}};
  // The services are the platform's except for files, where the counting object is put in. Members
  // are initialised in the order declared, so directory, platform, files, services and ctx must
  // keep this order.
  Platform services{platform.screen,  platform.keys,    platform.probes, platform.probes, platform.clock,
                    platform.speaker, platform.printer, files,           platform.graphics};
  ProgramContext ctx{services};

  bool Exists(std::string_view name) { return FileExists(ctx.platform.files, name); }
};

TEST_F(FileExistsTest, OnlyRegularFilesExist) {
  directory.Write("CA.PCX", {1, 2, 3});
  directory.Write("RO.PCX", {});
  ::chmod((directory.Path() / "RO.PCX").c_str(), 0444);
  // Existence does not depend on permission: a file with no permission bits at all still counts,
  // because its directory entry can be examined without opening it.
  directory.Write("NONE.PCX", {1});
  ::chmod((directory.Path() / "NONE.PCX").c_str(), 0);
  directory.Write(".HIDDEN", {1});
  std::filesystem::create_directory(directory.Path() / "NV.PCX");
  std::filesystem::create_directory(directory.Path() / "SUB");
  directory.Write("SUB/TX.PCX", {1});
  // Links are judged by their target: this one leads to a regular file and counts, the one below
  // leads nowhere and does not.
  std::filesystem::create_symlink("CA.PCX", directory.Path() / "LINK.PCX");
  std::filesystem::create_symlink("GONE.PCX", directory.Path() / "DANGLING.PCX");
  const std::pair<const char*, bool> cases[] = {
      {"CA.PCX", true},      {"RO.PCX", true},    {"NONE.PCX", true},      {".HIDDEN", true},
      {"NV.PCX", false},     {"MISSING.PCX", false}, {"SUB", false},       {"SUB/TX.PCX", true},
      {"NOPE/CA.PCX", false}, {"LINK.PCX", true},  {"DANGLING.PCX", false}, {"CA.PC", false},
  };
  for (auto [name, expected] : cases) EXPECT_EQ(Exists(name), expected) << name;
  EXPECT_TRUE(platform.screen.Generation() == 0) << "nothing is shown";
}

TEST_F(FileExistsTest, NamesDifferingOnlyInCaseAreTheSameFile) {
  directory.Write("ca.pcx", {1});
  directory.Write("Ny.Pcx", {1});
  std::filesystem::create_directory(directory.Path() / "NV.PCX");
  // The directory matches the requested spelling exactly and the file only by ignoring case, so
  // the search must pass over the directory and go on.
  directory.Write("nv.pcx", {1});
  EXPECT_TRUE(Exists("CA.PCX"));
  EXPECT_TRUE(Exists("NY.PCX"));
  EXPECT_TRUE(Exists("NV.PCX")) << "a directory of the capital name hides no file";
}

TEST_F(FileExistsTest, OverlongAndEmptyNamesAreNotSearchedFor) {
  const std::string longest(60, 'A');
  directory.Write(longest + ".PCX", {1});
  // The limit lies between the two names: 60 + 4 = 64 characters are searched for and 60 + 5 = 65
  // are not. Both files exist, so only the length can cause the refusal.
  directory.Write(longest + "B.PCX", {1});
  EXPECT_TRUE(Exists(longest + ".PCX"));
  EXPECT_EQ(files.searches, 1);
  EXPECT_FALSE(Exists(longest + "B.PCX"));
  EXPECT_FALSE(Exists(""));
  // The count is still 1, so neither the overlong nor the empty name reached the directory.
  EXPECT_EQ(files.searches, 1);
}

TEST_F(FileExistsTest, AnUnreadableDirectoryIsNoFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  directory.Write("ca.pcx", {1});
  ::chmod(directory.Path().c_str(), 0);
  EXPECT_FALSE(Exists("CA.PCX"));
}

// The map screen opens the file the test found, however its name is written.
class MapFileTest : public testing::PictureTestBench {};

TEST_F(MapFileTest, TheMapShowsTheFileThatFileExistsFound) {
  PcxHeaderFields f;
  directory.Write("Ak.pcx", PcxFile(f, [](int, int) { return 3; }));
  f.yMax = 399;  // a second spelling of the name, of another size
  directory.Write("aK.PCX", PcxFile(f, [](int, int) { return 12; }));
  ctx.shownState = {"AK", "Alaska", "JUNEAU", 570833, 551947};
  ASSERT_TRUE(FileExists(ctx.platform.files, "AK.PCX"));
  const auto found = platform.files.FindFirst("AK.PCX");
  ASSERT_TRUE(found);
  // Both spellings match AK.PCX, and which comes first depends on the directory. The pictures have
  // 480 and 400 lines and so differ in file size, which tells which one was found and hence which
  // colour the map must show.
  const int expected = found->size == std::filesystem::file_size(directory.Path() / "Ak.pcx") ? 3 : 12;
  platform.keys.Then([&] { EXPECT_EQ(graphics.PixelValue(10, 10), expected); });
  // The check and the key are queued first because ShowStateMap does not return until a key ends
  // its wait.
  platform.keys.Return();
  ShowStateMap(ctx);
}

}  // namespace
}  // namespace almanor
