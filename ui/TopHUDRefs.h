#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Animator;
}

namespace Corvane::UI {

// The hub's top HUD: holds the animator the main-menu director plays on it.
class TopHUDRefs : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _mainAnimator;

  // The first top HUD of the loaded scenes; none when there is none.
  static engine::Ref<TopHUDRefs> Find();
  engine::Ref<engine::Animator> Animator() const { return _mainAnimator; }

 private:
  BOOST_DESCRIBE_CLASS(TopHUDRefs, (engine::Behaviour), (), (), (_mainAnimator))
};

}  // namespace Corvane::UI
