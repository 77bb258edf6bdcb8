#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

class ClientPlayer;

// A component that shows one side's data: bound to the side's battle object
// and redrawn on its events until unbound. Main thread only.
class PlayerDataBinder : public engine::Behaviour {
 public:
  virtual void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) = 0;
  virtual void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) = 0;

  // The side is the battle hub's local player (false without a hub).
  static bool IsHubLocalPlayer(const ClientPlayer& player);

  BOOST_DESCRIBE_CLASS(PlayerDataBinder, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
