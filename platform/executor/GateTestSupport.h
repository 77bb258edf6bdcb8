#pragma once

// Work for tests of thread pools: slow work holds until Open, quick work
// records its id; every wait is bounded in real time. Counters are read
// under the gate's lock, inside WaitFor's predicate.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform::test {

class Gate {
 public:
  std::function<void()> Slow() {
    return [this] {
      std::unique_lock lock(mu_);
      ++started_;
      cv_.notify_all();
      cv_.wait(lock, [this] { return open_; });
      ++finished_;
      cv_.notify_all();
    };
  }
  std::function<void()> Quick(int id = 0) {
    return [this, id] {
      std::lock_guard lock(mu_);
      quick_.push_back(id);
      cv_.notify_all();
    };
  }
  void Open() {
    std::lock_guard lock(mu_);
    open_ = true;
    cv_.notify_all();
  }
  // Waits until pred holds; false on time-out.
  template <class P>
  bool WaitFor(P pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, limit, [&] { return pred(*this); });
  }
  int Finished() {
    std::lock_guard lock(mu_);
    return finished_;
  }

  int started_ = 0, finished_ = 0;
  std::vector<int> quick_;  // the ids of the quick work that ran, in order

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool open_ = false;
};

}  // namespace platform::test
