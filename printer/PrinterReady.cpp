/*
 * Decides whether a parallel printer can print by probing its status, and for the first printer
 * keeps asking the user to switch it on. PrinterStatus needs two good probes in a row;
 * PrinterReady repeats that check for up to three rounds and leaves the outcome in
 * ctx.printerDevice as well as in its result.
 */
#include "printer/PrinterReady.h"

#include "kit/Chime.h"
#include "kit/KeyPrompt.h"
#include "kit/ScreenKit.h"

namespace almanor {

namespace {
constexpr std::string_view NoPrinterDevice = " ";
constexpr std::string_view TurnPrinterOn = "Turn Printer ON! (Press <Return>)";
constexpr int MessageRow = 23;
constexpr int MessageColumn = 21;
constexpr int AllowedFailures = 3;

constexpr std::uint8_t BlankProbe = ' ';
constexpr std::uint8_t BackspaceProbe = 8;
// Selected, with no paper, error, time-out or reserved bit; busy and acknowledge ignored.
constexpr std::uint8_t GoodStatus = 0x90;

bool StatusGood(std::uint8_t status) {
  // Forcing not-busy on and acknowledge off leaves one value to compare: 0x10, 0x50 and 0xD0
  // become 0x90 and pass, while a status with the paper or error bit set still differs.
  const std::uint8_t decisive = static_cast<std::uint8_t>(
      (status | printer_status::NotBusy) & ~printer_status::Acknowledge);
  return decisive == GoodStatus;
}

bool ProbeGood(ProgramContext& ctx, std::uint8_t probe, std::int16_t printerNumber) {
  // Printers are numbered from 1 here and from 0 by the platform.
  return StatusGood(ctx.platform.printer.ProbeStatus(probe, printerNumber - 1));
}

void AskToSwitchOn(ProgramContext& ctx) {
  PlayChime(ctx, 0);
  ctx.platform.console.PlaceCursor(MessageRow, MessageColumn);
  ctx.platform.console.Print(TurnPrinterOn, false);
  KeyPrompt(ctx);
  ClearPromptRow(ctx.platform.console);
}
}  // namespace

bool PrinterStatus(ProgramContext& ctx, std::int16_t printerNumber) {
  // The backspace probe is sent only after the blank one came back good.
  return ProbeGood(ctx, BlankProbe, printerNumber) && ProbeGood(ctx, BackspaceProbe, printerNumber);
}

bool PrinterReady(ProgramContext& ctx) {
  for (int failedChecks = 0;;) {
    // Set before the check, so a true result leaves the name in place; the last failure overwrites
    // it.
    ctx.printerDevice = PrinterDeviceName;
    ClearPromptRow(ctx.platform.console);
    if (PrinterStatus(ctx, 1)) return true;
    ++failedChecks;
    AskToSwitchOn(ctx);
    // Tested after the prompt, so the third failure is also announced and waits for a key.
    if (failedChecks == AllowedFailures) {
      ctx.printerDevice = NoPrinterDevice;
      return false;
    }
  }
}

}  // namespace almanor
