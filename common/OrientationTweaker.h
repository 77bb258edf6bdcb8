#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "common/SKUTweaker.h"
#include "common/ScreenOrientation.h"

namespace Drovask::Tweaker {

// A tuning asset tagged with the screen orientation it is for: on top of
// the SKU selection, a candidate for the active orientation gets
// PriorityOrientation and one for another orientation is dropped (Any fits
// every orientation). Cached like the SKU choice.
class OrientationTweaker : public SKUTweaker {
 public:
  using Orientation = Corvane::ScreenOrientation;
  static inline Orientation AnyOrientation = Orientation::Any;
  static inline float PriorityOrientation = 200.0f;

  static Orientation ActiveOrientation() { return _activeOrientation; }
  // The screen monitor sets it on every orientation change.
  static void SetActiveOrientation(Orientation o) {
    _activeOrientation = o;
    InvalidateCache();
  }

  Orientation MyOrientation = AnyOrientation;

  std::vector<engine::Ref<Tweaker>> GetCurrentPossibles() override;
  engine::Ref<OrientationTweaker> Active();

 protected:
  OrientationTweaker() = default;

 private:
  static inline Orientation _activeOrientation = Orientation::Any;
  int32_t _cacheVersionOrient = 0;
  engine::Ref<OrientationTweaker> _cachedItemOrient;

  BOOST_DESCRIBE_CLASS(OrientationTweaker, (SKUTweaker), (MyOrientation), (), ())
};

}  // namespace Drovask::Tweaker
