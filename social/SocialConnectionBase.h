#pragma once

#include <cstdint>

#include "engine/Event.h"

namespace Corvane::Net {

enum class ConnectionState : int32_t { Disconnected = 0, AttemptingConnection = 1, Connected = 2 };

// The state of a social connection. PlatformConnected is raised when the
// state enters (true) or leaves (false) Connected; moves between
// Disconnected and AttemptingConnection raise nothing.
class SocialConnectionBase {
 public:
  virtual ~SocialConnectionBase() = default;

  virtual bool IsOnline() const { return _connectionState == ConnectionState::Connected; }
  ConnectionState GetConnectionState() const { return _connectionState; }
  // Stores the state first, then raises PlatformConnected when Connected was
  // entered or left.
  void SetConnectionState(ConnectionState state) {
    const ConnectionState old = _connectionState;
    _connectionState = state;
    const bool was = old == ConnectionState::Connected;
    const bool is = state == ConnectionState::Connected;
    if (was != is) PlatformConnected(is);
  }

  engine::Event<bool> PlatformConnected;

 private:
  ConnectionState _connectionState = ConnectionState::Disconnected;
};

}  // namespace Corvane::Net
