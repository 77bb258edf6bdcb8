#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class BoxCollider;
}

namespace Corvane {

namespace Battle {
class BattleUIController;
}

// The area over the battle that closes the heroes' tooltips: a tap on it
// closes every open hero tooltip of the battle, then the area turns off
// (collider and object) until something shows it again. Main thread only.
class WRTooltipCollider : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // The battle's gesture arbiter (not owned); a tap without one only hides
  // the area.
  Battle::BattleUIController* Controller = nullptr;

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::BoxCollider> _collider;

 public:
  BOOST_DESCRIBE_CLASS(WRTooltipCollider, (engine::Behaviour), (), (), ())
};

}  // namespace Corvane
