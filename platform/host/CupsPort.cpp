#include "platform/host/CupsPort.h"

#include <cups/cups.h>

#include <cstdlib>
#include <memory>

#include "platform/host/SpoolerText.h"
#include "platform/host/SpoolerStatus.h"

namespace almanor {

namespace {

// A spooler that does not answer within this time counts as unreachable.
constexpr int ConnectTimeoutMilliseconds = 3000;
constexpr const char* JobTitle = "Almanor";

struct ConnectionCloser {
  void operator()(http_t* http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, ConnectionCloser>;

struct DestinationFreer {
  void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFreer>;

// A fresh connection for every question, so that a restarted spooler is found again.
Connection ConnectToSpooler() {
  return Connection(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 ConnectTimeoutMilliseconds, nullptr));
}

Destination FindDestination(http_t* http, const std::string& name) {
  return Destination(cupsGetNamedDest(http, name.empty() ? nullptr : name.c_str(), nullptr));
}

const char* Option(const cups_dest_t& destination, const char* name) {
  return cupsGetOption(name, destination.num_options, destination.options);
}

DestinationState ReadState(const cups_dest_t& destination) {
  DestinationState state;
  const char* accepting = Option(destination, "printer-is-accepting-jobs");
  state.acceptingJobs = accepting == nullptr || std::string_view(accepting) == "true";
  const char* printerState = Option(destination, "printer-state");
  state.stopped = printerState != nullptr && std::atoi(printerState) == IPP_PSTATE_STOPPED;
  if (const char* reasons = Option(destination, "printer-state-reasons"))
    state.reasons = SplitReasons(reasons);
  return state;
}

DestinationState WithoutDestination(DestinationState::Answer answer) {
  DestinationState state;
  state.answer = answer;
  return state;
}

bool Succeeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

// Sends the document of a created job; false when any step fails.
bool SendDocument(http_t* http, const char* destination, int job, const std::string& text) {
  if (cupsStartDocument(http, destination, job, JobTitle, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  const bool written = cupsWriteRequestData(http, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
  // Finishing reads the spooler's answer, so it comes even after a failed write.
  const bool finished = Succeeded(cupsFinishDocument(http, destination));
  return written && finished;
}

}  // namespace

std::uint8_t CupsPort::Status() {
  using Answer = DestinationState::Answer;
  Connection http = ConnectToSpooler();
  if (!http) return SpoolerStatusByte(WithoutDestination(Answer::Unreachable));
  Destination destination = FindDestination(http.get(), name_);
  if (!destination) {
    const bool unknown = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
    return SpoolerStatusByte(WithoutDestination(unknown ? Answer::NotFound : Answer::Unreachable));
  }
  return SpoolerStatusByte(ReadState(*destination));
}

bool CupsPort::Deliver(std::string_view job) {
  Connection http = ConnectToSpooler();
  if (!http) return false;
  Destination destination = FindDestination(http.get(), name_);
  if (!destination) return false;
  const int id = cupsCreateJob(http.get(), destination->name, JobTitle, 0, nullptr);
  if (id == 0) return false;
  if (SendDocument(http.get(), destination->name, id, Cp437ToUtf8(job))) return true;
  cupsCancelJob2(http.get(), destination->name, id, 0);
  return false;
}

bool CupsPort::SpoolerHasDefaultDestination() {
  Connection http = ConnectToSpooler();
  return http && FindDestination(http.get(), "");
}

}  // namespace almanor
