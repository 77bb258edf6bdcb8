#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Corvane {

// A test-scene logger that follows one scene object: every
// LoggingFrequecySeconds it appends a line with the expected name, the
// object's name, whether it is active in the hierarchy and its world
// position, and writes the buffer to the log once it is longer than
// LogLengthBeforeWrite characters (and when the object is gone or the
// tracker is disabled).
class TrackThatPack : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Prop;
  std::string ExpectedName = "<unset>";
  float LoggingFrequecySeconds = 0.1f;
  int32_t LogLengthBeforeWrite = 10000;

  const std::string& Buffer() const { return _buffer; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Flush();
  std::string _buffer;
  float _timer = 0.0f;
  BOOST_DESCRIBE_CLASS(TrackThatPack, (engine::Behaviour),
                       (Prop, ExpectedName, LoggingFrequecySeconds, LogLengthBeforeWrite), (), ())
};

}  // namespace Corvane
