/*
 * Registers the state behaviour and passes the screen orientation to the animator on state entry.
 */
#include "app/CheckDeviceOrientation.h"

#include "app/ResolutionMonitor.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"

ENGINE_TYPE(Corvane::CheckDeviceOrientation, engine::StateMachineBehaviour);

namespace Corvane {

void CheckDeviceOrientation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                          int32_t) {
  // The application's monitor, found among the scene objects it provides.
  engine::Ref<ResolutionMonitor> monitor = DynamicRef<>::FindByType<ResolutionMonitor>();
  // The monitor is tested first, so a missing one yields false without being dereferenced.
  const bool landscape =
      monitor && monitor->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  animator.SetBool(IsLandscapeKey, landscape);
  // Set even without a monitor, so true does not prove an orientation was read.
  animator.SetBool(IsLandscapeFlagSetKey, true);
}

}  // namespace Corvane
