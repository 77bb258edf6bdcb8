#pragma once

// The connections a server can still reach, to send to or close them all:
// each is held weakly, so one that has ended is skipped. Safe from any
// thread; what is done with a snapshot is the caller's.

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace server_stream {

template <class T>
class Connections {
 public:
  // Connections that have ended are dropped here, so a long-running server
  // that sees many short connections keeps a list as long as those open.
  void Add(const std::shared_ptr<T>& connection) {
    std::lock_guard lock(mutex_);
    std::erase_if(list_, [](const std::weak_ptr<T>& weak) { return weak.expired(); });
    list_.push_back(connection);
  }

  // Those still alive, in the order they were added.
  std::vector<std::shared_ptr<T>> Live() const {
    std::lock_guard lock(mutex_);
    return Lock(list_);
  }

  // How many the list holds, ended ones not yet dropped included.
  std::size_t Held() const {
    std::lock_guard lock(mutex_);
    return list_.size();
  }

  // Those still alive; the list is emptied, so nothing reaches them through
  // it any more (a server that stops).
  std::vector<std::shared_ptr<T>> TakeAll() {
    std::lock_guard lock(mutex_);
    std::vector<std::weak_ptr<T>> taken = std::exchange(list_, {});
    return Lock(taken);
  }

 private:
  static std::vector<std::shared_ptr<T>> Lock(const std::vector<std::weak_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> live;
    for (const auto& weak : list)
      if (auto connection = weak.lock()) live.push_back(std::move(connection));
    return live;
  }

  mutable std::mutex mutex_;
  std::vector<std::weak_ptr<T>> list_;
};

}  // namespace server_stream
