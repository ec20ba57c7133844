// Where a job the printer could not take is kept: whole, in the first folder that takes it,
// or nowhere, with the user told. Full and read-only folders are small tmpfs mounts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/HostPrinter.h"
#include "platform/host/JobKeeper.h"
#include "platform/host/KeptJob.h"
#include "platform/model/StatusNotice.h"
#include "tests/support/SmallFilesystems.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

namespace fs = std::filesystem;
using testing::Access;
using testing::ReadWholeFile;
using testing::TemporaryFolder;

constexpr std::size_t SmallDisk = 64 * 1024;
// A full disk with one page free lets a job begin but not finish, if the job is longer than 4096
// bytes.
constexpr std::size_t OnePage = 4096;

// Shaped like the two-page report, larger than one page of the disk.
std::string ReportJob() {
  // The size is 4 + 60 * 80 + 1 + 60 * 80 + 1 = 9606 bytes: it fits on an empty SmallDisk but not
  // in OnePage. The two form feeds make it count as two pages, and the changing letters let a
  // missing line show.
  std::string job = "\r\n\r\n";
  for (int line = 0; line < 60; ++line) job += std::string(78, 'A' + line % 26) + "\r\n";
  job += "\f";
  for (int line = 0; line < 60; ++line) job += std::string(78, 'a' + line % 26) + "\r\n";
  return job + "\f";
}

// Passing an error code makes a folder that cannot be opened give an empty list instead of an
// exception. The filler is skipped because the tests use it to take up room. Names are sorted
// since a directory is read in no fixed order.
std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().filename() != "filler") names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr const char* NoMounts = "this machine lets no test mount a small filesystem";

// A job through a printer that always fails (every write to /dev/full does).
struct FailingPrinter {
  // The declaration order of the members matters: keeper is built with notice, and printer with
  // keeper.
  explicit FailingPrinter(std::vector<fs::path> folders) : keeper(std::move(folders), notice) {}
  // Each call is one job, and the keeper numbers the jobs of one FailingPrinter from 1 upwards.
  void Print(const std::string& job) {
    printer->OpenChannel("LPT1:");
    printer->Send(job);
    printer->EndJob();
  }
  StatusNotice notice;
  JobKeeper keeper;
  std::unique_ptr<Printer> printer = OpenPrinter({PrinterTarget::Kind::File, "/dev/full"}, keeper);
};

TEST(KeptJobPlaces, AFolderWithoutRoomForTheWholeJobKeepsNothingOfIt) {
  TemporaryFolder folder;
  // The body collects its findings as text and returns them. No result at all means that mounts
  // are not possible here and skips the test; an empty text is a pass, and any other text is shown
  // as the failure.
  const auto failures = testing::WithOwnMounts([&] {
    std::ostringstream found;
    const fs::path disk = folder / "disk";
    fs::create_directory(disk);
    if (!testing::MountTmpfs(disk, SmallDisk, Access::ReadWrite)) return std::string("no tmpfs");
    // With no room nothing can be written. With one page free the start of the job fits, so what
    // was written has to be taken away again.
    for (const std::size_t room : {std::size_t{0}, OnePage}) {
      testing::FillLeaving(disk, room);
      const KeptJob kept = KeepJob(disk, ReportJob());
      if (kept.file) found << "kept with " << room << " bytes of room\n";
      if (kept.error != std::errc::no_space_on_device)
        found << "with " << room << " bytes of room: " << kept.error.message() << "\n";
      if (!FilesIn(disk).empty()) found << "with " << room << " bytes of room, files were left\n";
      // The next round must fill the disk afresh to leave a different amount of room.
      fs::remove(disk / "filler");
    }
    return found.str();
  });
  if (!failures) GTEST_SKIP() << NoMounts;
  EXPECT_EQ(*failures, "");
}

TEST(KeptJobPlaces, TheStateFolderTakesTheJobWhenTheCurrentOneCannot) {
  TemporaryFolder folder;
  const auto failures = testing::WithOwnMounts([&] {
    std::ostringstream found;
    const fs::path full = folder / "full", readOnly = folder / "read-only",
                   state = folder / "state";
    for (const auto& f : {full, readOnly, state}) fs::create_directory(f);
    if (!testing::MountTmpfs(full, SmallDisk, Access::ReadWrite) ||
        !testing::MountTmpfs(readOnly, SmallDisk, Access::ReadOnly) ||
        !testing::MountTmpfs(state, SmallDisk, Access::ReadWrite))
      return std::string("no tmpfs");
    // One free page lets the attempt in the current folder start, so this also covers giving up
    // part way and moving on to the next folder.
    testing::FillLeaving(full, OnePage);
    for (const fs::path& current : {full, readOnly}) {
      // The state folder does not exist yet: it is made when the first job needs it.
      const fs::path almanor = state / current.filename() / "almanor";
      // Each round has its own target, such as state/full/almanor, and a new keeper. Both jobs are
      // therefore number 1, and the second round cannot pass on the file of the first.
      FailingPrinter printing({current, almanor});
      printing.Print(ReportJob());
      if (!FilesIn(current).empty()) found << current.filename() << " got a file\n";
      if (ReadWholeFile(almanor / "ALMANOR-PRINT-1.TXT") != ReportJob())
        found << "the job is not whole in the state folder after " << current.filename() << "\n";
      if (FilesIn(almanor).size() != 1) found << "more than the job in the state folder\n";
      // Falling back to a later folder is still a success, so neither the status row nor the list
      // of lost jobs may mention it.
      if (printing.notice.Text() || !printing.keeper.LostJobs().empty())
        found << "a kept job was reported lost\n";
    }
    return found.str();
  });
  if (!failures) GTEST_SKIP() << NoMounts;
  EXPECT_EQ(*failures, "");
}

TEST(KeptJobPlaces, AJobNoFolderTakesIsToldOnTheStatusRowAndListedForTheEnd) {
  TemporaryFolder folder;
  const auto failures = testing::WithOwnMounts([&] {
    std::ostringstream found;
    const fs::path full = folder / "full", readOnly = folder / "read-only";
    for (const auto& f : {full, readOnly}) fs::create_directory(f);
    if (!testing::MountTmpfs(full, SmallDisk, Access::ReadWrite) ||
        !testing::MountTmpfs(readOnly, SmallDisk, Access::ReadOnly))
      return std::string("no tmpfs");
    // Without any room even the 11-byte job cannot be kept.
    testing::FillLeaving(full, 0);
    FailingPrinter printing({full, readOnly / "almanor"});
    printing.Print("a screen\r\n\f");
    printing.Print(ReportJob());
    // The status row tells only of the latest lost job and gives the first folder's reason, not
    // the read-only one. The list below keeps both jobs, with a reason for each folder.
    const std::string notice =
        "Print job 2 (2 pages) lost: no folder could keep it (No space left on device)";
    if (printing.notice.Text() != notice)
      found << "notice: " << printing.notice.Text().value_or("none") << "\n";
    const std::vector<std::string> lost = {
        "print job 1 (1 page, 11 bytes) could not be printed or kept: " + full.string() +
            ": No space left on device; " + (readOnly / "almanor").string() +
            ": Read-only file system",
        "print job 2 (2 pages, " + std::to_string(ReportJob().size()) +
            " bytes) could not be printed or kept: " + full.string() +
            ": No space left on device; " + (readOnly / "almanor").string() +
            ": Read-only file system"};
    // The lines are written out only when the lists differ, so a pass leaves the findings empty.
    if (printing.keeper.LostJobs() != lost)
      for (const auto& line : printing.keeper.LostJobs()) found << "lost: " << line << "\n";
    if (!FilesIn(full).empty()) found << "the full folder got a file\n";
    return found.str();
  });
  if (!failures) GTEST_SKIP() << NoMounts;
  EXPECT_EQ(*failures, "");
}

// A folder's name comes from the environment: shown raw, it could clear the user's terminal.
TEST(KeptJobPlaces, TheLostJobsLineShowsEachFolderWithItsControlCharactersEscaped) {
  TemporaryFolder folder;
  // A file where the folders should be: neither can be made.
  testing::WriteWholeFile(folder / "in\x1B[2J\x1B[H", "");
  // C2 9B is the UTF-8 form of U+009B, a single control character that some terminals take like
  // ESC [. It shows that escaping must cover more than the bytes below 20h.
  testing::WriteWholeFile(folder / "state\r\xC2\x9B", "");
  FailingPrinter printing({folder / "in\x1B[2J\x1B[H" / "almanor", folder / "state\r\xC2\x9B" / "almanor"});
  printing.Print("a screen\r\n\f");
  const std::string shown = folder.Path().string();
  // Each byte of a control character is expected as \x and two hex digits, while the printable
  // rest of a sequence, such as [2J, stays as it is.
  ASSERT_EQ(printing.keeper.LostJobs(),
            std::vector<std::string>{"print job 1 (1 page, 11 bytes) could not be printed or kept: " + shown +
                                     "/in\\x1B[2J\\x1B[H/almanor: Not a directory; " + shown +
                                     "/state\\x0D\\xC2\\x9B/almanor: Not a directory"});
}

TEST(KeptJobPlaces, TheHostFoldersAreTheCurrentOneAndTheUsersStateFolder) {
  // An unset, empty or relative XDG_STATE_HOME falls back to .local/state under HOME. With HOME
  // unset as well, only the current folder is left.
  const struct {
    const char* stateHome;
    const char* home;
    std::vector<fs::path> folders;
  } cases[] = {
      {"/state", "/home/user", {".", "/state/almanor"}},
      {nullptr, "/home/user", {".", "/home/user/.local/state/almanor"}},
      {"relative/state", "/home/user", {".", "/home/user/.local/state/almanor"}},
      {"", "/home/user", {".", "/home/user/.local/state/almanor"}},
      {nullptr, nullptr, {"."}},
  };
  const char* savedState = std::getenv("XDG_STATE_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied because setenv and unsetenv may invalidate what getenv returned.
  // Afterwards the old pointers serve only to tell a variable that was unset from one that was
  // empty.
  const std::string state = savedState ? savedState : "", home = savedHome ? savedHome : "";
  for (const auto& c : cases) {
    c.stateHome ? ::setenv("XDG_STATE_HOME", c.stateHome, 1) : ::unsetenv("XDG_STATE_HOME");
    c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
    EXPECT_EQ(HostKeepFolders(), c.folders) << (c.stateHome ? c.stateHome : "(unset)");
  }
  // The environment belongs to the whole process, so later tests would otherwise see the last
  // case's values.
  savedState ? ::setenv("XDG_STATE_HOME", state.c_str(), 1) : ::unsetenv("XDG_STATE_HOME");
  savedHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace almanor
