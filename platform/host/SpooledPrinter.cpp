#include "platform/host/SpooledPrinter.h"

#include "platform/host/UnconfirmedJob.h"

namespace almanor {

namespace {
constexpr int FirstParallelPrinter = 0;
}  // namespace

SpooledPrinter::SpooledPrinter(std::unique_ptr<PrinterPort> port, JobKeeper& keeper)
    : port_(std::move(port)), keeper_(keeper) {}

// The program may end with a job still open; it is printed all the same.
SpooledPrinter::~SpooledPrinter() { EndJob(); }

// The blank or backspace of the question is never part of a job.
std::uint8_t SpooledPrinter::ProbeStatus(std::uint8_t, int printerNumber) {
  return printerNumber == FirstParallelPrinter ? port_->Status() : port_status::TimedOut;
}

// Jobs are formed from what is sent, so an open channel needs nothing of its own.
void SpooledPrinter::OpenChannel(std::string_view) {}

void SpooledPrinter::Send(std::string_view bytes) { job_.append(bytes); }

void SpooledPrinter::EndJob() {
  if (job_.empty()) return;
  ++jobsEnded_;
  {
    UnconfirmedJob unconfirmed(keeper_, job_, jobsEnded_);
    if (port_->Deliver(job_))
      unconfirmed.Printed();
    else
      unconfirmed.Failed();
  }
  job_.clear();
}

void SpooledPrinter::CloseAllChannels() { EndJob(); }

}  // namespace almanor
