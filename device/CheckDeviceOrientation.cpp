/*
 * On entering an animator state, copies the app's current orientation into the animator's
 * parameters. Without an app or a resolution monitor it reports not landscape.
 */
#include "device/CheckDeviceOrientation.h"

#include "app/CorvaneApp.h"
#include "battle/scene/ResolutionMonitor.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"

ENGINE_TYPE(Corvane::CheckDeviceOrientation, engine::StateMachineBehaviour);

namespace Corvane {

void CheckDeviceOrientation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                          int32_t) {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  const bool landscape =
      app && app->ResolutionMonitor &&
      app->ResolutionMonitor->CurrentOrientation() == ResolutionMonitor::Orientation::Landscape;
  animator.SetBool(IsLandscapeKey, landscape);
  // Tells a false that was really written from a landscape parameter not yet set.
  animator.SetBool(IsLandscapeFlagSetKey, true);
}

}  // namespace Corvane
