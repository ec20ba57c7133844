/*
 * Plays a small IPP print server on top of CUPS's own HTTP and IPP calls. The listener's thread
 * accepts a connection and gives it a thread of its own, which loops: wait for a request, read its
 * message and body, then answer by operation. Job numbers, documents and cancellations are
 * recorded under one mutex, and a condition variable wakes the test when a document or a
 * cancellation comes in. Once a document is in, the chosen behaviour decides whether its
 * connection is answered, held or ended. Destruction wakes the held threads and joins them all.
 */
#include "tests/platform/host/SpoolerStandIn.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>

namespace almanor::testing {

namespace {

constexpr int WaitLook = 100;  // ms between looks at whether the stand-in is stopping

struct MessageFreer {
  void operator()(ipp_t* message) const { ippDelete(message); }
};
using Message = std::unique_ptr<ipp_t, MessageFreer>;

bool Send(http_t* http, ipp_t* response) {
  httpClearFields(http);
  httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
  // The length goes into the headers, so it has to be set before httpWriteResponse sends them.
  httpSetLength(http, ippLength(response));
  if (httpWriteResponse(http, HTTP_STATUS_OK) != 0) return false;
  for (;;) {
    // One call may write only part of the message. IPP_STATE_DATA means that all its attributes
    // are out, and the flush then pushes what is still buffered.
    const ipp_state_t state = ippWrite(http, response);
    if (state == IPP_STATE_DATA) return httpFlushWrite(http) >= 0;
    if (state == IPP_STATE_ERROR) return false;
  }
}

Message Answer(ipp_t* request, ipp_status_t status) {
  Message response(ippNewResponse(request));
  ippSetStatusCode(response.get(), status);
  return response;
}

// A request may name its job by number or by URI. A job-uri ending in "/jobs/42" gives 42, from
// the text after the last slash. The result is 0 when neither attribute is there.
int JobOf(ipp_t* request) {
  if (ipp_attribute_t* id = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER)) return ippGetInteger(id, 0);
  if (ipp_attribute_t* uri = ippFindAttribute(request, "job-uri", IPP_TAG_URI)) {
    const char* text = ippGetString(uri, 0, nullptr);
    const char* slash = std::strrchr(text, '/');
    return slash ? std::atoi(slash + 1) : 0;
  }
  return 0;
}

// The request's IPP message, once the headers are in; nothing when the connection ends.
Message ReadRequest(http_t* http) {
  char resource[HTTP_MAX_URI];
  if (httpReadRequest(http, resource, sizeof resource) != HTTP_STATE_POST) return nullptr;
  http_status_t status;
  // Each call takes in more of the headers and returns HTTP_STATUS_CONTINUE until they are
  // complete, so the loop needs no body.
  while ((status = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
  }
  if (status != HTTP_STATUS_OK) return nullptr;
  // A client that sent "Expect: 100-continue" may hold its body back until it gets this interim
  // response.
  if (httpGetExpect(http) == HTTP_STATUS_CONTINUE && httpWriteResponse(http, HTTP_STATUS_CONTINUE) != 0)
    return nullptr;
  Message request(ippNew());
  for (;;) {
    const ipp_state_t state = ippRead(http, request.get());
    if (state == IPP_STATE_DATA) return request;
    if (state == IPP_STATE_ERROR) return nullptr;
  }
}

// Reads what follows the IPP message, which for Send-Document is the document itself. It is called
// for every operation, so that the connection stands at the start of the next request.
std::string ReadBody(http_t* http) {
  std::string body;
  char buffer[4096];
  ssize_t n;
  while ((n = httpRead2(http, buffer, sizeof buffer)) > 0) body.append(buffer, static_cast<std::size_t>(n));
  return body;
}

}  // namespace

SpoolerStandIn::SpoolerStandIn(AfterDocument after)
    : after_(after), listener_(std::make_unique<LoopbackListener>([this](int listener) { Take(listener); })) {}

SpoolerStandIn::~SpoolerStandIn() {
  {
    // The lock keeps Serve from removing and closing a socket during this walk. It is released
    // before the joins, because the serving threads need the mutex to finish.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    // Shutting down wakes a thread blocked on the socket but leaves the descriptor open, since the
    // serving thread closes it through httpClose.
    for (int connection : connections_) ::shutdown(connection, SHUT_RDWR);
  }
  changed_.notify_all();
  // With the listener gone no thread can be added to servers_, so the joins below cover them all.
  listener_.reset();
  for (std::thread& server : servers_) server.join();
}

std::string SpoolerStandIn::Address() const { return listener_->Address(); }

std::optional<std::string> SpoolerStandIn::WaitForDocument(std::chrono::milliseconds within) {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, within, [this] { return !documents_.empty(); })) return std::nullopt;
  // The document stays in the list, so a later call returns the same first document at once.
  return documents_.front();
}

bool SpoolerStandIn::WaitForCancel(int job, std::chrono::milliseconds within) {
  std::unique_lock lock(mutex_);
  // Cancellations are kept, so one that arrived before this call counts too.
  return changed_.wait_for(lock, within, [&] {
    return std::find(cancelled_.begin(), cancelled_.end(), job) != cancelled_.end();
  });
}

int SpoolerStandIn::LastJob() const {
  const std::lock_guard lock(mutex_);
  return lastJob_;
}

void SpoolerStandIn::Take(int listener) {
  http_t* http = httpAcceptConnection(listener, 1);
  if (!http) return;
  // Held until the thread is stored: the socket is listed before Serve can try to erase it, and
  // the destructor sees both or neither.
  const std::lock_guard lock(mutex_);
  connections_.push_back(httpGetFd(http));
  servers_.emplace_back([this, http] { Serve(http); });
}

void SpoolerStandIn::Serve(http_t* http) {
  while (RequestWaiting(http) && ServeRequest(http)) {
  }
  {
    const std::lock_guard lock(mutex_);
    // The socket leaves the list before it is closed. Afterwards the system may reuse its number,
    // and the destructor would shut down some other descriptor.
    std::erase(connections_, httpGetFd(http));
  }
  httpClose(http);
}

bool SpoolerStandIn::ServeRequest(http_t* http) {
  const Message request = ReadRequest(http);
  if (!request) return false;
  const std::string body = ReadBody(http);
  // Looked at only after the request is read, so a frozen spooler still takes the bytes in and
  // then stays silent.
  if (Frozen()) {
    HoldUntilStopped();
    return false;
  }
  switch (ippGetOperation(request.get())) {
    case IPP_OP_GET_PRINTER_ATTRIBUTES: {
      Message response = Answer(request.get(), IPP_STATUS_OK);
      ippAddInteger(response.get(), IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
      ippAddBoolean(response.get(), IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
      ippAddString(response.get(), IPP_TAG_PRINTER, IPP_TAG_KEYWORD, "printer-state-reasons", nullptr, "none");
      return Send(http, response.get());
    }
    case IPP_OP_CREATE_JOB: {
      Message response = Answer(request.get(), IPP_STATUS_OK);
      int job;
      {
        const std::lock_guard lock(mutex_);
        // Counting starts at 1, which leaves 0 to mean that no job was created.
        job = ++lastJob_;
      }
      ippAddInteger(response.get(), IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", job);
      ippAddInteger(response.get(), IPP_TAG_JOB, IPP_TAG_ENUM, "job-state", IPP_JSTATE_HELD);
      return Send(http, response.get());
    }
    case IPP_OP_SEND_DOCUMENT:
      if (!AfterTheDocument(body)) return false;
      // The temporary message lives until the end of the full expression, so the pointer stays
      // valid throughout Send.
      return Send(http, Answer(request.get(), after_ == AfterDocument::Answer ? IPP_STATUS_OK
                                                                              : IPP_STATUS_ERROR_INTERNAL)
                            .get());
    case IPP_OP_CANCEL_JOB: {
      {
        const std::lock_guard lock(mutex_);
        cancelled_.push_back(JobOf(request.get()));
      }
      changed_.notify_all();
      return Send(http, Answer(request.get(), IPP_STATUS_OK).get());
    }
    default:
      return Send(http, Answer(request.get(), IPP_STATUS_ERROR_OPERATION_NOT_SUPPORTED).get());
  }
}

// Whether the document gets an answer at all.
bool SpoolerStandIn::AfterTheDocument(const std::string& document) {
  {
    const std::lock_guard lock(mutex_);
    documents_.push_back(document);
    // Set under the same lock as the document, so a test that has seen the document finds the
    // other connections already frozen.
    frozen_ = after_ == AfterDocument::Freeze;
  }
  changed_.notify_all();
  switch (after_) {
    case AfterDocument::Answer:
    case AfterDocument::Refuse: return true;
    case AfterDocument::Hang:
    case AfterDocument::Freeze: HoldUntilStopped(); return false;
    case AfterDocument::Close: return false;
  }
  return false;
}

bool SpoolerStandIn::RequestWaiting(http_t* http) {
  // Waits in steps of 100 ms, so an idle connection notices the stop even without a wake-up on its
  // socket.
  while (!httpWait(http, WaitLook)) {
    const std::lock_guard lock(mutex_);
    if (stopping_) return false;
  }
  return true;
}

bool SpoolerStandIn::Frozen() const {
  const std::lock_guard lock(mutex_);
  return frozen_;
}

void SpoolerStandIn::HoldUntilStopped() {
  std::unique_lock lock(mutex_);
  // The wait gives up the mutex, so other connections go on being served. This socket stays open
  // meanwhile, and the client sees silence instead of a closed connection.
  changed_.wait(lock, [this] { return stopping_; });
}

}  // namespace almanor::testing
