// The printer targets other than the spooler, through the Printer interface the program uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/DevicePort.h"
#include "platform/host/HostPrinter.h"
#include "platform/host/KeptJob.h"
#include "tests/platform/host/KeepingFolder.h"

namespace almanor {
namespace {

using testing::ReadWholeFile;
using testing::KeepingFolder;
using testing::TemporaryFolder;
using testing::WriteWholeFile;
using Kind = PrinterTarget::Kind;

constexpr std::uint8_t Blank = ' ', Backspace = 8;
const std::string ScreenJob = "\r\n\r\n*----*\r\n| \xF8 \x10 |\r\n\f";
const std::string ReportJob = "\r\n\r\nPage  1\r\n\f\r\n\r\nPage  2\r\n\f";

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The iterator gives entries in no fixed order, so the names are sorted.
  std::sort(names.begin(), names.end());
  return names;
}

// Both questions, asked of port 0, must come back 0x90; the second is not asked when the first
// fails.
bool Ready(Printer& printer) {
  return printer.ProbeStatus(Blank, 0) == 0x90 && printer.ProbeStatus(Backspace, 0) == 0x90;
}

// EndJob is what sends the bytes out; Send alone only collects them.
void PrintJob(Printer& printer, const std::string& bytes) {
  printer.OpenChannel("LPT1:");
  printer.Send(bytes);
  printer.EndJob();
}

TEST(PrinterSetting, NamesTheTarget) {
  const struct {
    const char* setting;
    PrinterTarget target;
  } cases[] = {
      {"cups", {Kind::Spooler, ""}},
      {"", {Kind::Spooler, ""}},
      {"cups:Office_Laser", {Kind::Spooler, "Office_Laser"}},
      {"/dev/usb/lp0", {Kind::Device, "/dev/usb/lp0"}},
      {"/dev/lp0", {Kind::Device, "/dev/lp0"}},
      {"file:/tmp/out.prn", {Kind::File, "/tmp/out.prn"}},
      {"file:relative.prn", {Kind::File, "relative.prn"}},
      {"none", {Kind::None, ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(ChoosePrinterTarget(c.setting), c.target) << c.setting;
}

TEST(PrinterSetting, RefusesASettingOfNoKnownForm) {
  // The words are case-sensitive, a prefix needs something after it, and a path outside /dev/
  // counts only with file: in front.
  for (const char* setting : {"lpt1", "cups:", "file:", "/dev/", "NONE", "/tmp/out.prn", "cupsx"})
    EXPECT_THROW(ChoosePrinterTarget(setting), PrinterSettingError) << setting;
}

TEST(PrinterSetting, TheRefusalShowsTheValueWithItsControlCharactersEscaped) {
  // Backslashes and quotes are escaped too, so a typed \x1B cannot be mistaken for a real escape
  // character. In the third row the literal is split because the hex escape would otherwise take
  // the 2 as a further digit; its two bytes are the UTF-8 form of the control character U+009B,
  // and both are shown.
  const struct {
    std::string setting;
    std::string shown;
  } cases[] = {
      {"\x1B[2J\x1B[H", "\\x1B[2J\\x1B[H"},
      {"lpt1\r\n\b\x7F", "lpt1\\x0D\\x0A\\x08\\x7F"},
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},
      {"a\\x1B\"b", "a\\\\x1B\\\"b"},
      {"plain words", "plain words"},
  };
  for (const auto& c : cases) {
    try {
      ChoosePrinterTarget(c.setting);
      ADD_FAILURE() << c.shown << " was taken";
    } catch (const PrinterSettingError& refusal) {
      EXPECT_EQ(std::string(refusal.what()),
                "ALMANOR_PRINTER is \"" + c.shown +
                    "\"; it can be cups, cups:NAME, a /dev/ path, file:PATH or none");
    }
  }
}

TEST(PrinterSetting, UnsetAsksNothingOfTheSpoolerAndIsNeverReadyWithoutOne) {
  // Port 1 on the loopback: nothing listens, the connection is refused at once.
  ::setenv("CUPS_SERVER", "127.0.0.1:1", 1);
  // No setting and an empty one must choose alike: the spooler with no named destination.
  for (auto setting : {std::optional<std::string_view>(), std::optional<std::string_view>("")}) {
    const PrinterTarget target = ChoosePrinterTarget(setting);
    ASSERT_EQ(target, (PrinterTarget{Kind::Spooler, ""}));
    KeepingFolder folder;
    EXPECT_EQ(OpenPrinter(target, folder.keeper)->ProbeStatus(Blank, 0), 0x01);
  }
  ::unsetenv("CUPS_SERVER");
}

TEST(FileTarget, AppendsEveryJobUnchangedAndNothingOfTheQuestions) {
  KeepingFolder folder;
  const auto file = folder / "printer.out";
  auto printer = OpenPrinter({Kind::File, file.string()}, folder.keeper);
  EXPECT_TRUE(Ready(*printer));
  // Two questions have been answered by now and have left no byte in the file.
  EXPECT_EQ(ReadWholeFile(file), "");
  PrintJob(*printer, ScreenJob);
  EXPECT_TRUE(Ready(*printer));
  PrintJob(*printer, ReportJob);
  EXPECT_EQ(ReadWholeFile(file), ScreenJob + ReportJob);
}

TEST(FileTarget, IsNotReadyWhenTheFileCannotBeOpened) {
  KeepingFolder folder;
  auto printer =
      OpenPrinter({Kind::File, (folder / "missing" / "printer.out").string()}, folder.keeper);
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x88);
}

TEST(FileTarget, AJobEndsWithTheClosingOfAllChannelsOrTheProgram) {
  KeepingFolder folder;
  const auto file = folder / "printer.out";
  {
    // The inner block destroys the printer while a job is still open, which must send it out:
    // "last" has no EndJob or CloseAllChannels after it.
    auto printer = OpenPrinter({Kind::File, file.string()}, folder.keeper);
    // Two sends with no end between them make one job.
    printer->Send("first");
    printer->Send(" job\f");
    EXPECT_EQ(ReadWholeFile(file), "") << "nothing goes out before the job ends";
    printer->CloseAllChannels();
    EXPECT_EQ(ReadWholeFile(file), "first job\f");
    printer->Send("last\f");
  }
  EXPECT_EQ(ReadWholeFile(file), "first job\flast\f");
}

TEST(FileTarget, AFailedWriteKeepsTheWholeJobInTheFirstFreeFile) {
  KeepingFolder folder;
  // Number 1 is taken beforehand, so the two failing jobs must land in 2 and 3 and leave 1 as it
  // was.
  WriteWholeFile(folder / "ALMANOR-PRINT-1.TXT", "an earlier job");
  auto printer = OpenPrinter({Kind::File, "/dev/full"}, folder.keeper);
  ASSERT_TRUE(Ready(*printer)) << "/dev/full opens for appending; every write to it fails";
  PrintJob(*printer, ReportJob);
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-1.TXT"), "an earlier job");
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-2.TXT"), ReportJob);
  PrintJob(*printer, ScreenJob);
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-3.TXT"), ScreenJob);
}

TEST(NoTarget, NeverAnswersReady) {
  KeepingFolder folder;
  auto printer = OpenPrinter({Kind::None, ""}, folder.keeper);
  EXPECT_EQ(printer->ProbeStatus(Blank, 0), 0x01);
  EXPECT_EQ(printer->ProbeStatus(Backspace, 0), 0x01);
}

TEST(AnyTarget, OnlyTheFirstParallelPrinterIsThere) {
  KeepingFolder folder;
  // The target itself is usable, so the 0x01 comes from the port number alone: it counts from 0,
  // and 1 is the second printer.
  auto printer = OpenPrinter({Kind::File, (folder / "printer.out").string()}, folder.keeper);
  EXPECT_EQ(printer->ProbeStatus(Blank, 1), 0x01);
}

TEST(KeptJob, NeverOverwritesAndCountsOnFromTheFirstFreeNumber) {
  TemporaryFolder folder;
  // With 2 taken, the first job gets 1; the next finds 1 and 2 in use and gets 3.
  WriteWholeFile(folder / "ALMANOR-PRINT-2.TXT", "kept before");
  EXPECT_EQ(KeepJob(folder.Path(), "one").file, folder / "ALMANOR-PRINT-1.TXT");
  EXPECT_EQ(KeepJob(folder.Path(), "three").file, folder / "ALMANOR-PRINT-3.TXT");
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-1.TXT"), "one");
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-2.TXT"), "kept before");
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-3.TXT"), "three");
  // A folder that does not exist gives an error code in place of a file name, not an exception.
  const KeptJob lost = KeepJob(folder / "missing", "lost");
  EXPECT_EQ(lost.file, std::nullopt);
  EXPECT_EQ(lost.error, std::errc::no_such_file_or_directory);
  EXPECT_EQ(FilesIn(folder.Path()).size(), 3u) << "no temporary file is left";
}

TEST(DeviceTarget, StatusLinesGiveThePortStatusByte) {
  // Each row keeps the upper five bits and flips acknowledge (0x40) and error (0x08), that is
  // (lines & 0xF8) ^ 0x48. Ready: 0xD8 ^ 0x48 = 0x90. Last row: 0xDF & 0xF8 = 0xD8, so again 0x90.
  // The USB ready row has 0x40 clear, so the flip sets it: 0x18 gives 0x50.
  const struct {
    const char* what;
    int lines;
    std::uint8_t status;
  } cases[] = {
      // The lines as the device reports them: busy inverted, acknowledge and error active low.
      {"ready, not busy", 0xD8, 0x90},
      {"out of paper", 0xF8, 0xB0},
      {"error", 0xD0, 0x98},
      {"deselected", 0xC8, 0x80},
      {"usb printer ready (reserved bits clear)", 0x18, 0x50},
      {"usb printer out of paper", 0x38, 0x70},
      {"low bits ignored", 0xDF, 0x90},
  };
  for (const auto& c : cases) EXPECT_EQ(PortStatusFromLines(c.lines), c.status) << c.what;
}

TEST(DeviceTarget, AMissingDeviceIsNotSelectedAndADeviceWithoutStatusTimesOut) {
  KeepingFolder folder;
  // A device that cannot be opened gives 0x88, just as a file does; /dev/null opens but has no
  // printer status to report, which gives 0x01.
  EXPECT_EQ(OpenPrinter({Kind::Device, "/dev/almanor-no-such-printer"}, folder.keeper)
                ->ProbeStatus(Blank, 0),
            0x88);
  EXPECT_EQ(OpenPrinter({Kind::Device, "/dev/null"}, folder.keeper)->ProbeStatus(Blank, 0), 0x01);
}

TEST(DeviceTarget, WritesTheBytesAndKeepsAJobTheDeviceRefuses) {
  KeepingFolder folder;
  // The printer is a temporary that lasts to the end of the statement, so it is gone before the
  // folder is looked at. /dev/null takes the bytes and nothing is kept; /dev/full opens but fails
  // the write, so the whole job is kept.
  PrintJob(*OpenPrinter({Kind::Device, "/dev/null"}, folder.keeper), ScreenJob);
  EXPECT_FALSE(std::filesystem::exists(folder / "ALMANOR-PRINT-1.TXT"));
  PrintJob(*OpenPrinter({Kind::Device, "/dev/full"}, folder.keeper), ScreenJob);
  EXPECT_EQ(ReadWholeFile(folder / "ALMANOR-PRINT-1.TXT"), ScreenJob);
}

}  // namespace
}  // namespace almanor
