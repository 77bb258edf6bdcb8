#pragma once

#include <functional>
#include <memory>

#include "engine/Event.h"
#include "social/ISocialConnection.h"

namespace Corvane::Net {

// Tells the team services when the player's realtime connection is made and
// dropped.
class IUserConnectionSource {
 public:
  using Handler = std::function<void(std::shared_ptr<ISocialConnection>)>;
  virtual ~IUserConnectionSource() = default;
  virtual engine::EventToken AddConnected(Handler handler) = 0;
  virtual void RemoveConnected(engine::EventToken token) = 0;
  virtual engine::EventToken AddDisconnected(Handler handler) = 0;
  virtual void RemoveDisconnected(engine::EventToken token) = 0;
};

}  // namespace Corvane::Net
