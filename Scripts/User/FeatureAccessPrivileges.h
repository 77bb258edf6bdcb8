#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Button;
}

namespace Corvane {

class UITooltip;

// Locks the player-team feature for a player without an account: when it
// starts, an anonymous player's teams button stops reacting (it stays
// visible) and its press-and-hold tooltip is enabled to explain why. A player
// with an account sees no change. Main thread only.
class FeatureAccessPrivileges : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _teamsButton;
  engine::Ref<UITooltip> _teamsToolTip;

 protected:
  void Start() override;

 private:
  BOOST_DESCRIBE_CLASS(FeatureAccessPrivileges, (engine::Behaviour), (), (), (_teamsButton, _teamsToolTip))
};

}  // namespace Corvane
