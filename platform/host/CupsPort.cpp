#include "platform/host/CupsPort.h"

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "platform/host/SpoolerAddress.h"
#include "platform/host/SpoolerStatus.h"
#include "platform/model/PrintedText.h"

namespace almanor {

namespace {

using Steady = std::chrono::steady_clock;

// A readiness check asks at most twice; both questions together stay well under 3 s.
constexpr auto StatusTimeLimit = std::chrono::milliseconds(1000);
// Cancelling a job that failed is worth a short wait of its own: the job's time is up.
constexpr auto CancelTimeLimit = std::chrono::milliseconds(500);
// How often a wait for the spooler looks at its deadline.
constexpr double DeadlineLookSeconds = 0.1;
constexpr const char* JobTitle = "Almanor";
constexpr const char* StateAttributes[] = {"printer-is-accepting-jobs", "printer-state",
                                           "printer-state-reasons"};
// printer-state-reasons as one comma-separated text; longer lists are cut, never misread.
constexpr std::size_t ReasonsTextSize = 1024;

struct ResponseFreer {
  void operator()(ipp_t* response) const { ippDelete(response); }
};
using Response = std::unique_ptr<ipp_t, ResponseFreer>;

struct DestinationFreer {
  void operator()(cups_dest_t* destination) const { cupsFreeDests(1, destination); }
};
using Destination = std::unique_ptr<cups_dest_t, DestinationFreer>;

// A fresh connection for every question, so that a restarted spooler is found again. Every
// wait on it, the name's lookup and connecting included, ends at the deadline: a spooler that
// takes the connection and never answers is one that does not answer.
class SpoolerConnection {
 public:
  explicit SpoolerConnection(Steady::duration allowed) : deadline_(Steady::now() + allowed) {
    const char* server = cupsServer();
    const std::shared_ptr<http_addrlist_t> addresses = SpoolerAddresses(server, ippPort(), deadline_);
    if (!addresses) return;
    http_ = httpConnect2(server, ippPort(), addresses.get(), AF_UNSPEC, cupsEncryption(), 1,
                         MillisecondsLeft(), nullptr);
    if (http_) httpSetTimeout(http_, DeadlineLookSeconds, &SpoolerConnection::StillInTime, this);
  }
  ~SpoolerConnection() { httpClose(http_); }
  SpoolerConnection(const SpoolerConnection&) = delete;
  SpoolerConnection& operator=(const SpoolerConnection&) = delete;

  http_t* Get() const { return http_; }
  // Whatever came after the deadline is no answer.
  bool Expired() const { return Steady::now() >= deadline_; }

 private:
  int MillisecondsLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Steady::now());
    return static_cast<int>(std::max<std::int64_t>(left.count(), 1));
  }
  static int StillInTime(http_t*, void* connection) {
    return Steady::now() < static_cast<SpoolerConnection*>(connection)->deadline_;
  }

  Steady::time_point deadline_;
  http_t* http_ = nullptr;
};

// The destination's name: the one given, or the default one as the client library finds it
// (LPDEST, PRINTER, lpoptions, then the spooler's own). Nothing when there is none.
std::optional<std::string> DestinationName(http_t* http, const std::string& name) {
  if (!name.empty()) return name;
  const Destination destination(cupsGetNamedDest(http, nullptr, nullptr));
  if (!destination) return std::nullopt;
  return std::string(destination->name);
}

// A request about the destination, as the spooler names its printers and classes.
ipp_t* RequestFor(ipp_op_t operation, const std::string& name) {
  ipp_t* request = ippNewRequest(operation);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/printers/%s", name.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  return request;
}

bool Succeeded(ipp_status_t status) { return status < IPP_STATUS_REDIRECTION_OTHER_SITE; }

Response AskState(http_t* http, const std::string& name) {
  ipp_t* request = RequestFor(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(StateAttributes)), nullptr, StateAttributes);
  return Response(cupsDoRequest(http, request, "/"));
}

DestinationState ReadState(ipp_t* response) {
  DestinationState state;
  if (ipp_attribute_t* accepting =
          ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
    state.acceptingJobs = ippGetBoolean(accepting, 0) != 0;
  if (ipp_attribute_t* printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
    state.stopped = ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
  if (ipp_attribute_t* reasons =
          ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
    char text[ReasonsTextSize];
    ippAttributeString(reasons, text, sizeof text);
    state.reasons = SplitReasons(text);
  }
  return state;
}

DestinationState WithoutDestination(DestinationState::Answer answer) {
  DestinationState state;
  state.answer = answer;
  return state;
}

// A question the spooler did not answer with the destination's state: the destination is
// unknown only when the spooler said so in time.
DestinationState Unanswered(const SpoolerConnection& connection) {
  const bool unknown = !connection.Expired() && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
  return WithoutDestination(unknown ? DestinationState::Answer::NotFound
                                    : DestinationState::Answer::Unreachable);
}

DestinationState StateOf(const SpoolerConnection& connection, const std::string& name) {
  const std::optional<std::string> destination = DestinationName(connection.Get(), name);
  if (!destination) return Unanswered(connection);
  const Response response = AskState(connection.Get(), *destination);
  if (!response || connection.Expired() || !Succeeded(ippGetStatusCode(response.get())))
    return Unanswered(connection);
  return ReadState(response.get());
}

// The job's number, or 0 when the spooler did not create it. (The client library's own
// job creation looks the destination up again, without the connection's deadline.)
int CreateJob(http_t* http, const std::string& destination) {
  ipp_t* request = RequestFor(IPP_OP_CREATE_JOB, destination);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, JobTitle);
  const Response response(cupsDoRequest(http, request, ("/printers/" + destination).c_str()));
  if (!response || !Succeeded(ippGetStatusCode(response.get()))) return 0;
  ipp_attribute_t* id = ippFindAttribute(response.get(), "job-id", IPP_TAG_INTEGER);
  return id ? ippGetInteger(id, 0) : 0;
}

// Sends the document of a created job. It has reached the spooler only when the spooler
// says so in time; the client library's own last status would still be the job's creation.
bool SendDocument(const SpoolerConnection& connection, const std::string& destination, int job,
                  const std::string& text) {
  http_t* http = connection.Get();
  if (cupsStartDocument(http, destination.c_str(), job, JobTitle, CUPS_FORMAT_TEXT, 1) !=
      HTTP_STATUS_CONTINUE)
    return false;
  const bool written = cupsWriteRequestData(http, text.data(), text.size()) == HTTP_STATUS_CONTINUE;
  // The answer is read even after a failed write: it says why.
  const Response answer(cupsGetResponse(http, ("/printers/" + destination).c_str()));
  return written && answer && !connection.Expired() && Succeeded(ippGetStatusCode(answer.get()));
}

// The spooler may hold the job without its document, or with a document it never confirmed.
void CancelJob(const std::string& destination, int job) {
  const SpoolerConnection connection(CancelTimeLimit);
  if (connection.Get()) cupsCancelJob2(connection.Get(), destination.c_str(), job, 0);
}

}  // namespace

std::uint8_t CupsPort::Status() {
  const SpoolerConnection connection(StatusTimeLimit);
  if (!connection.Get())
    return SpoolerStatusByte(WithoutDestination(DestinationState::Answer::Unreachable));
  return SpoolerStatusByte(StateOf(connection, name_));
}

bool CupsPort::Deliver(std::string_view job) {
  const SpoolerConnection connection(JobTimeLimit);
  http_t* http = connection.Get();
  if (!http) return false;
  const std::optional<std::string> destination = DestinationName(http, name_);
  if (!destination) return false;
  const int id = CreateJob(http, *destination);
  if (id == 0) return false;
  if (SendDocument(connection, *destination, id, Cp437ToUtf8(job))) return true;
  CancelJob(*destination, id);
  return false;
}

}  // namespace almanor
