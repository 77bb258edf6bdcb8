#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace Corvane {

// The ribbon a swung weapon leaves behind: a colour the effect tint sets,
// and a lifetime of the trail's points. State only; nothing is drawn.
class WeaponTrail : public engine::Behaviour {
 public:
  engine::Color _color = engine::Color::white();
  float _lifetime = 0.2f;

  engine::Color Color() const { return _color; }
  void SetColor(engine::Color c) { _color = c; }

  BOOST_DESCRIBE_CLASS(WeaponTrail, (engine::Behaviour), (_color, _lifetime), (), ())
};

}  // namespace Corvane
