#include "battle/scene/ResolutionMonitor.h"

#include "app/OrientationTweaker.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ResolutionMonitor, engine::Behaviour);

namespace Corvane {

void ResolutionMonitor::SetCurrentOrientation(Orientation o) {
  _currentOrientation = o;
  Drovask::Tweaker::OrientationTweaker::SetActiveOrientation(o);
}

}  // namespace Corvane
