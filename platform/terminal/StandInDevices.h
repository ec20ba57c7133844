#pragma once
// The devices a terminal has no counterpart for until a host backend supplies them: a
// printer that is never ready and a speaker that stays silent.

#include "platform/ClockSound.h"
#include "platform/PrinterFiles.h"

namespace almanor {

class OfflinePrinter : public Printer {
 public:
  // Not busy, but not selected: the program asks for the printer to be switched on.
  std::uint8_t ProbeStatus(std::uint8_t, int) override { return printer_status::NotBusy; }
  void OpenChannel(std::string_view) override {}
  void Send(std::string_view) override {}
  void EndJob() override {}
  void CloseAllChannels() override {}
};

class SilentSpeaker : public Speaker {
 public:
  void ToneOn(int) override {}
  void ToneOff() override {}
};

}  // namespace almanor
