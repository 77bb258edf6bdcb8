#pragma once

#include "engine/routine/Routine.h"

namespace Tolvar {

// A child service of the application object whose start routine must end
// before the rest of the system may run.
class IAppRunRoutineOnStart {
 public:
  virtual ~IAppRunRoutineOnStart() = default;
  virtual engine::Routine AfterAppStart() = 0;
};

// A child service with a routine run when a full scene change clears memory.
class IAppRunRoutineOnMemoryClearSceneChange {
 public:
  virtual ~IAppRunRoutineOnMemoryClearSceneChange() = default;
  virtual engine::Routine OnMemoryClearSceneChange(bool reloadBundles) = 0;
};

}  // namespace Tolvar
