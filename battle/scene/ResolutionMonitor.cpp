/*
 * Passes orientation changes on to the tuning selection and works out the layout area on demand,
 * caching no screen size.
 */
#include "battle/scene/ResolutionMonitor.h"

#include "app/OrientationTweaker.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::ResolutionMonitor, engine::Behaviour);

namespace Corvane {

// Forwards even an unchanged value, and does not raise OnDimensionsChanged itself.
void ResolutionMonitor::SetCurrentOrientation(Orientation o) {
  _currentOrientation = o;
  Drovask::Tweaker::OrientationTweaker::SetActiveOrientation(o);
}

// One non-positive side is enough to fall back: a set 800x0 area yields the full screen from
// origin 0,0.
engine::Rect ResolutionMonitor::TrimmedRect() const {
  if (_trimmedRect.width > 0 && _trimmedRect.height > 0) return _trimmedRect;
  return {0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace Corvane
