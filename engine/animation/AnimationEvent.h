#pragma once

#include <cstdint>
#include <string>

#include "engine/MessageArg.h"
#include "engine/Object.h"

namespace engine {

// A call that a clip makes when its playback passes `time`: the by-name
// method `functionName` on the components of the animated object. The method
// gets the one parameter of the kind it takes (none, float, int, string or an
// object handle); the others are ignored.
struct AnimationEvent {
  float time = 0.0f;  // seconds from the clip's start, within [0, length]
  std::string functionName;
  float floatParameter = 0.0f;
  int32_t intParameter = 0;
  std::string stringParameter;
  Ref<Object> objectReferenceParameter;
  // RequireReceiver: an error line when no component has the method.
  SendMessageOptions messageOptions = SendMessageOptions::RequireReceiver;
};

}  // namespace engine
