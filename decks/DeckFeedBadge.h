#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// The hub's mark for feed decks the player has not seen yet.
class DeckFeedBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _badge;

  void SetVisible(bool isVisible);
  bool IsVisible() const;

  BOOST_DESCRIBE_CLASS(DeckFeedBadge, (engine::Behaviour), (), (), (_badge))
};

}  // namespace Corvane
