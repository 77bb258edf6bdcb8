#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Loads one scene additively when it starts.
class AdditiveSceneLoader : public engine::Behaviour {
 public:
  std::string _sceneToLoad;            // scene data
  std::string _lowQualitySceneToLoad;  // scene data; not read

 protected:
  void Start() override;
};

BOOST_DESCRIBE_STRUCT(AdditiveSceneLoader, (engine::Behaviour), (_sceneToLoad, _lowQualitySceneToLoad))

}  // namespace Corvane
