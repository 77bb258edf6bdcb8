#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

// Changes the scene, or opens it as an overlay. Main thread only.
class SceneButton : public engine::Behaviour {
 public:
  std::string _scene;
  bool _asOverlay = false;
  bool _addToBackStack = true;

  void ChangeScene();

 private:
  BOOST_DESCRIBE_CLASS(SceneButton, (engine::Behaviour), (), (_scene, _asOverlay, _addToBackStack), ())
};
