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
    std::lock_guard lock(mu_);
    handlers_.emplace_back(++next_, std::move(h));
    return next_;
  }
  void Remove(Token t) {
    std::lock_guard lock(mu_);
    std::erase_if(handlers_, [t](const auto& e) { return e.first == t; });
  }
  void Raise(Arg& arg) const {
    std::vector<std::pair<Token, Handler>> copy;
    {
      std::lock_guard lock(mu_);
      copy = handlers_;
    }
    for (auto& [t, h] : copy) h(arg);
  }

 private:
  mutable std::mutex mu_;
  std::vector<std::pair<Token, Handler>> handlers_;
  Token next_ = 0;
};

}  // namespace Tolvar::WebManager
