/*
 * Answers web requests from queued scripts or a responder and paces the replies by an engine time
 * that SetNow supplies. Send runs on an attempt's thread: it records the request, picks an answer,
 * then waits on _changed until the answer is due or the transport is closed. The main thread
 * drives this with AdvanceTo, which lets running attempts settle on both sides of a time step. The
 * shared state is guarded by _mutex, which is released while the responder runs.
 */
#include "net/webmanager/ScriptedTransport.h"

#include <algorithm>
#include <thread>

#include "net/webmanager/WebCallAttempt.h"

namespace Tolvar::WebManager {

namespace {

using platform::net::HttpError;
using platform::net::HttpFailure;

// IsDisconnectError looks for "ConnectFailure" and "timed out" in an error text, so the wording
// here decides how Refused and Timeout are classed; the Cut text matches none of its markers. None
// is grouped with Cut so that every path throws, as noreturn demands.
[[noreturn]] void ThrowFault(ScriptedAnswer::Fault fault, const std::string& url) {
  switch (fault) {
    case ScriptedAnswer::Fault::Timeout:
      throw HttpError(HttpFailure::Timeout, "The operation has timed out");
    case ScriptedAnswer::Fault::Refused:
      throw HttpError(HttpFailure::Connect, "ConnectFailure: unable to connect to " + url + " (scripted)");
    case ScriptedAnswer::Fault::Cut:
    case ScriptedAnswer::Fault::None:
      break;
  }
  throw HttpError(HttpFailure::Receive,
                  "ReceiveFailure: the connection closed before a full reply (scripted)");
}

}  // namespace

ScriptedAnswer ScriptedAnswer::Json(std::string body, int status) {
  ScriptedAnswer answer;
  answer.status = status;
  answer.headers.Set("Content-Type", "application/json");
  answer.body = std::move(body);
  return answer;
}

ScriptedAnswer ScriptedAnswer::Failing(Fault fault, double delay) {
  ScriptedAnswer answer;
  answer.fault = fault;
  answer.delay = delay;
  return answer;
}

void ScriptedTransport::Script(const std::string& method, const std::string& path, ScriptedAnswer answer) {
  std::lock_guard lock(_mutex);
  auto& queue = _scripts[{method, path}];
  queue.clear();
  queue.push_back(std::move(answer));
}

void ScriptedTransport::Then(const std::string& method, const std::string& path, ScriptedAnswer answer) {
  std::lock_guard lock(_mutex);
  _scripts[{method, path}].push_back(std::move(answer));
}

void ScriptedTransport::SetResponder(Responder responder) {
  std::lock_guard lock(_mutex);
  _responder = std::move(responder);
}

void ScriptedTransport::SetNow(double seconds) {
  std::lock_guard lock(_mutex);
  // A time earlier than the current one is ignored, so a due time once reached stays reached.
  _now = std::max(_now, seconds);
  _changed.notify_all();
}

// An exchange whose due time has come but whose thread has not yet woken is still in _held.
// Leaving it out of the count makes Settle wait for it to finish.
std::size_t ScriptedTransport::HeldPastNowLocked() const {
  return static_cast<std::size_t>(
      std::count_if(_held.begin(), _held.end(), [&](double t) { return t > _now; }));
}

bool ScriptedTransport::Settle(std::chrono::milliseconds bound) const {
  const auto limit = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // Held exchanges only leave on this thread's SetNow or Close, so once
    // every running attempt is held past now, all that was due has ended.
    std::size_t held = 0;
    {
      std::lock_guard lock(_mutex);
      held = HeldPastNowLocked();
    }
    if (WebCallAttempt::Running() <= held) return true;
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::yield();
  }
}

bool ScriptedTransport::AdvanceTo(double seconds, std::chrono::milliseconds bound) {
  // If the first settle fails, the time stays where it was.
  if (!Settle(bound)) return false;
  SetNow(seconds);
  return Settle(bound);
}

void ScriptedTransport::Close() {
  std::unique_lock lock(_mutex);
  _closed = true;
  _changed.notify_all();
  // What the responder answers from (a test's server) may go once this
  // returns: no call into it is left running.
  _changed.wait(lock, [&] { return _responding == 0; });
}

std::vector<WebRequest> ScriptedTransport::Requests() const {
  std::lock_guard lock(_mutex);
  return _requests;
}

std::string ScriptedTransport::PathOf(const std::string& url) {
  std::size_t start = 0;
  if (const std::size_t scheme = url.find("://"); scheme != std::string::npos) {
    // Adding 3 steps over the "://", so the slash found is the one that begins the path.
    start = url.find('/', scheme + 3);
    if (start == std::string::npos) return "/";
  }
  const std::size_t end = url.find_first_of("?#", start);
  std::string path = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return path.empty() ? "/" : path;
}

WebResponse ScriptedTransport::Send(const WebRequest& request) const {
  const std::string path = PathOf(request.url);
  std::optional<ScriptedAnswer> answer;
  Responder responder;
  {
    std::lock_guard lock(_mutex);
    _requests.push_back(request);
    if (_closed) ThrowFault(ScriptedAnswer::Fault::Cut, request.url);
    // An answer for the exact method wins over one for "*".
    for (const std::string& method : {request.method, std::string("*")}) {
      auto found = _scripts.find({method, path});
      if (found == _scripts.end() || found->second.empty()) continue;
      answer = found->second.front();
      // The last answer is never popped: with A and B queued, requests get A, B, B and so on.
      if (found->second.size() > 1) found->second.pop_front();
      break;
    }
    if (!answer && _responder) {
      responder = _responder;
      // Counted under the same lock as the _closed test, so Close either comes first and prevents
      // this call or waits for it.
      ++_responding;
    }
  }
  if (responder) {
    try {
      answer = responder(request);
    } catch (...) {
      // Without this decrement a throwing responder would leave Close waiting forever.
      std::lock_guard lock(_mutex);
      --_responding;
      _changed.notify_all();
      throw;
    }
    std::lock_guard lock(_mutex);
    --_responding;
    _changed.notify_all();
  }
  if (!answer) {
    answer.emplace();
    answer->status = 404;
    answer->body = "no script for " + request.method + " " + path;
  }

  std::unique_lock lock(_mutex);
  const double timeout = std::chrono::duration<double>(request.timeout).count();
  const double deadline = _now + timeout;
  // With _now at 10 and a time-out of 5 seconds, a delay of 2 is due at 12, while a delay of 5 or
  // more ends as a time-out at 15. Both count from the moment this lock is taken, after the
  // responder has returned.
  const bool timesOut = answer->fault == ScriptedAnswer::Fault::Timeout || answer->delay >= timeout;
  const double due = timesOut ? deadline : _now + answer->delay;
  if (due > _now) {
    // std::list keeps this iterator valid while other exchanges come and go, and equal due times
    // stay separate entries.
    auto held = _held.insert(_held.end(), due);
    _changed.wait(lock, [&] { return _closed || _now >= due; });
    _held.erase(held);
  }
  // An answer already due when Close comes is still delivered; only an exchange that has not
  // reached its time is cut.
  if (_closed && _now < due) ThrowFault(ScriptedAnswer::Fault::Cut, request.url);
  if (timesOut) ThrowFault(ScriptedAnswer::Fault::Timeout, request.url);
  if (answer->fault != ScriptedAnswer::Fault::None) ThrowFault(answer->fault, request.url);
  WebResponse response;
  response.status = answer->status;
  response.headers = std::move(answer->headers);
  response.body = std::move(answer->body);
  return response;
}

}  // namespace Tolvar::WebManager
