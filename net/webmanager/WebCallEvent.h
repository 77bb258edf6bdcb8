#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Tolvar::WebManager {

// An event of a web call: subscribe and unsubscribe from any thread; raised
// on the main thread over a copy of the subscribers.
template <class Arg>
class WebCallEvent {
 public:
  using Handler = std::function<void(Arg&)>;
  using Token = uint64_t;

  Token Add(Handler h) {
    std::lock_guard lock(_mu);
    _handlers.emplace_back(++_next, std::move(h));
    return _next;
  }
  void Remove(Token t) {
    std::lock_guard lock(_mu);
    std::erase_if(_handlers, [t](const auto& e) { return e.first == t; });
  }
  void Raise(Arg& arg) const {
    std::vector<std::pair<Token, Handler>> copy;
    {
      std::lock_guard lock(_mu);
      copy = _handlers;
    }
    for (auto& [t, h] : copy) h(arg);
  }

 private:
  mutable std::mutex _mu;
  std::vector<std::pair<Token, Handler>> _handlers;
  Token _next = 0;
};

}  // namespace Tolvar::WebManager
