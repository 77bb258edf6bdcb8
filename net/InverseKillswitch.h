#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// Shows a stand-by object when the gateway does not list its feature as
// enabled (the same once-per-start test as Killswitch).
class InverseKillswitch : public engine::Behaviour {
 public:
  std::string SwitchName;                       // scene data
  engine::Ref<engine::GameObject> whichObject;  // activated when the feature is off

 protected:
  void Start() override;

 private:
  engine::Routine Check();
};

BOOST_DESCRIBE_STRUCT(InverseKillswitch, (engine::Behaviour), (SwitchName, whichObject))

}  // namespace Corvane
