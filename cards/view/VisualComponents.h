#pragma once

#include <boost/describe/class.hpp>

#include "engine/Transform.h"

#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace Corvane {

// Anchors of a card's mana, power and health symbols (each object carries
// the symbol's renderer); the pain-cost effect is made at Mana.
class VisualComponents : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Mana, Power, Health;

 public:
  BOOST_DESCRIBE_CLASS(VisualComponents, (engine::Behaviour), (Mana, Power, Health), (), ())
};

}  // namespace Corvane
