#pragma once

#include <shared_mutex>
#include <stdexcept>
#include <utility>

namespace Corvane {

class MirelleWebManager;

// The gateway client's lifetime, shared by everything a call keeps (request
// hooks, handlers, remedies) so that none of it holds the client itself. The
// client ends it first thing in its destructor; from then on every use fails
// with "the gateway client is gone". A use holds the client for its length,
// so the destructor waits for a use running on an attempt thread and the
// client is only ever destroyed where its owner lets go of it.
class GatewayClientLifetime {
 public:
  static constexpr const char* kGone = "the gateway client is gone";

  explicit GatewayClientLifetime(MirelleWebManager& manager) : _manager(&manager) {}
  GatewayClientLifetime(const GatewayClientLifetime&) = delete;
  GatewayClientLifetime& operator=(const GatewayClientLifetime&) = delete;

  // use(client) while the client lives; throws std::runtime_error(kGone)
  // once it is gone. use must not end the client.
  template <class F>
  decltype(auto) With(F&& use) const {
    std::shared_lock lock(_mutex);
    if (!_manager) throw std::runtime_error(kGone);
    return std::forward<F>(use)(*_manager);
  }

  bool Alive() const {
    std::shared_lock lock(_mutex);
    return _manager != nullptr;
  }

  // The client's destructor: waits for running uses, then refuses new ones.
  void End() {
    std::unique_lock lock(_mutex);
    _manager = nullptr;
  }

 private:
  mutable std::shared_mutex _mutex;
  MirelleWebManager* _manager;
};

}  // namespace Corvane
