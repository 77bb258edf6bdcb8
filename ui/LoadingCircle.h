#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class RectTransform;
}

// The spinning loading circle: turns its rectangle about Z by _rotateSpeed
// degrees per second of game time. Main thread only.
class LoadingCircle : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> _rectTransform;
  float _rotateSpeed = 0;

 protected:
  void Update() override;

 private:
  BOOST_DESCRIBE_CLASS(LoadingCircle, (engine::Behaviour), (_rectTransform, _rotateSpeed), (), ())
};
