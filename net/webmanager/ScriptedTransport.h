#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/webmanager/WebTransport.h"

namespace Tolvar::WebManager {

// What the in-memory transport answers to one request.
struct ScriptedAnswer {
  enum class Fault {
    None,
    Timeout,  // no reply: the exchange times out at the request's own limit
    Cut,      // the connection closes before a full reply (after the delay)
    Refused,  // no connection at all
  };

  int status = 200;
  platform::net::HttpHeaders headers;
  std::string body;
  // Engine seconds between the request and its reply (or its cut). A delay
  // past the request's time-out ends the exchange as timed out.
  double delay = 0.0;
  Fault fault = Fault::None;

  static ScriptedAnswer Json(std::string body, int status = 200);
  static ScriptedAnswer Failing(Fault fault, double delay = 0.0);
};

// A transport held in memory: no socket, and time is the engine's, handed
// in once a frame, never the wall clock. So a test of what sits above the
// exchange (view models, screens) runs the same however loaded the machine
// is.
//
//   auto memory = std::make_shared<ScriptedTransport>();
//   memory->Script("GET", "/store/inventory", ScriptedAnswer::Json(R"({...})"));
//   WebCall<>::SetTransport(memory);  // or per call, or per web manager
//   after each frame: memory->AdvanceTo(engine::Time::unscaledTime);
//
// Answers are looked up by method and path (the URL's path, without host
// and query; method "*" answers any method): each has a queue, a request
// takes its front answer and the last one stays for every later request.
// A request without a script goes to the responder, if any, and is answered
// 404 otherwise. Every request is recorded first.
//
// A delayed answer holds the exchange (on its attempt's thread) until the
// engine time reaches it. Close() ends every held exchange and every later
// one as cut, so that no attempt waits for a time that no longer comes, and
// returns once no responder call is running (none starts after it).
//
// Threads: Send runs on attempts' threads; everything else is main-thread
// (the responder is called on attempts' threads, outside the transport's
// lock).
class ScriptedTransport final : public IWebTransport {
 public:
  using Responder = std::function<std::optional<ScriptedAnswer>(const WebRequest&)>;

  ScriptedTransport() = default;
  ScriptedTransport(const ScriptedTransport&) = delete;
  ScriptedTransport& operator=(const ScriptedTransport&) = delete;

  // Replaces the answers of method and path by this one.
  void Script(const std::string& method, const std::string& path, ScriptedAnswer answer);
  // Queues one more answer for method and path.
  void Then(const std::string& method, const std::string& path, ScriptedAnswer answer);
  // Answers what no script answers (none: 404).
  void SetResponder(Responder responder);

  // The engine time, in seconds, that delays count in; never goes back.
  void SetNow(double seconds);
  // Waits until every web attempt still running is held here for a later
  // engine time, so that whatever was due by now has been answered; false
  // when an attempt still runs after bound. Counts every running attempt,
  // so use it where all calls go through this transport.
  [[nodiscard]] bool Settle(std::chrono::milliseconds bound = std::chrono::seconds(10)) const;
  // One step of engine time, as a frame loop takes it after each frame:
  // settles (so the exchanges begun in the frame count from the time
  // before), moves the time to seconds, and settles again (so whatever was
  // due by then has been answered before the next frame). False as Settle.
  [[nodiscard]] bool AdvanceTo(double seconds, std::chrono::milliseconds bound = std::chrono::seconds(10));
  // Ends the held exchanges, and every later one, as cut.
  void Close();

  std::vector<WebRequest> Requests() const;
  // The path of url, without scheme, host, query and fragment ("/" when none).
  static std::string PathOf(const std::string& url);

  WebResponse Send(const WebRequest& request) const override;

 private:
  // Held exchanges that wait for a time after now; _mutex held.
  std::size_t HeldPastNowLocked() const;

  mutable std::mutex _mutex;
  mutable std::condition_variable _changed;
  mutable std::map<std::pair<std::string, std::string>, std::deque<ScriptedAnswer>> _scripts;
  Responder _responder;
  double _now = 0.0;
  bool _closed = false;
  // Responder calls running outside the lock.
  mutable int _responding = 0;
  // The engine time until which each held exchange waits.
  mutable std::list<double> _held;
  mutable std::vector<WebRequest> _requests;
};

}  // namespace Tolvar::WebManager
