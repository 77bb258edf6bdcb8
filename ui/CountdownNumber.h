#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class TextGraphic;
}

namespace Corvane {

// A number that shows itself for a while and then switches its object off
// (on game time). Main thread only.
class CountdownNumber : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> Text;

  // Switches the object on with the number shown, for `duration` seconds.
  void Show(int32_t number, float duration);
  float DeactivationTime() const { return _deactivationTime; }

 protected:
  void Update() override;

 private:
  float _deactivationTime = 0.0f;

  BOOST_DESCRIBE_CLASS(CountdownNumber, (engine::Behaviour), (), (), (Text, _deactivationTime))
};

}  // namespace Corvane
