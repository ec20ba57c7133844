#pragma once
// The first parallel printer and the file services of the current directory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace almanor {

// Bits of the printer port status byte.
namespace printer_status {
constexpr std::uint8_t NotBusy = 0x80;
constexpr std::uint8_t Acknowledge = 0x40;
constexpr std::uint8_t OutOfPaper = 0x20;
constexpr std::uint8_t Selected = 0x10;
constexpr std::uint8_t IoError = 0x08;
constexpr std::uint8_t TimeOut = 0x01;
}  // namespace printer_status

class Printer {
 public:
  virtual ~Printer() = default;
  // The readiness question: the print-character service asked with a blank or a
  // backspace, printer number 0 being the first parallel printer. Answers the port status
  // byte; nothing of it is printed.
  virtual std::uint8_t ProbeStatus(std::uint8_t character, int printerNumber) = 0;
  // Opens the printer channel on the device name ("LPT1:"); a channel already open stays.
  virtual void OpenChannel(std::string_view device) = 0;
  // Bytes for the printer, unchanged. Opens the channel on first use. A device that fails
  // part-way is the target's to report: the program always sends the whole job and ends
  // it, so the target can keep a failed job whole.
  virtual void Send(std::string_view bytes) = 0;
  // The bytes sent since the previous job end form one print job.
  virtual void EndJob() = 0;
  // Closes every open channel; a job still open ends with it.
  virtual void CloseAllChannels() = 0;
};

// Files are named without a directory and looked for in the current directory. Names
// are formed in capitals; a file whose name differs only in letter case is the same file.
class Files {
 public:
  virtual ~Files() = default;
  struct Found {
    std::uint32_t size = 0;
  };
  // Find first with attribute mask 27h: regular files only, hidden and read-only
  // included. Every failure is "not found".
  virtual std::optional<Found> FindFirst(std::string_view name) = 0;
  // Opens exactly the file FindFirst finds for the name. Answers a handle or -1.
  virtual int OpenForReading(std::string_view name) = 0;
  virtual bool Seek(int handle, std::uint32_t offset) = 0;
  // Bytes read (fewer than asked at the end of the file), or -1 on failure.
  virtual long Read(int handle, std::uint8_t* destination, std::size_t count) = 0;
  virtual void Close(int handle) = 0;
  virtual void CloseAll() = 0;
};

}  // namespace almanor
