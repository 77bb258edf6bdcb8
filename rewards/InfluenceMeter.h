#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/UIPreferences.h"
#include "engine/Behaviour.h"
#include "engine/animation/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InfluenceDetailsDialog.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace Corvane {

class InfluenceViewModel;
class InventoryViewModel;

// The influence meter that revealed cards fill: its image's fill amount
// shows the progress, an earned-points text the influence just earned, and
// the count beside it the wallet's hero currency. A fill that completes a
// meter raises the count by one, plays "Complete", opens the rewards dialog
// on the rewards the reply lists and waits until that dialog is gone before
// the count is read from the wallet again. A faulted influence request leaves
// the meter as it is; a faulted wallet leaves the count. Main thread only;
// its routines run on whoever waits for them.
class InfluenceMeter : public engine::Behaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::Image> _influenceMeter;
  engine::Ref<engine::GameObject> _glow;  // on when a meter completes or fills to the top
  engine::Ref<engine::TextGraphic> _influenceText;
  engine::Ref<engine::TextGraphic> _influenceWRBuckCount;  // may be absent
  engine::Ref<InfluenceDetailsDialog> _influenceDetailsDialog;
  // Fractions of the whole fill animation per second.
  float fillSpeed = 1.0f;
  engine::Ref<engine::Animator> _influenceAnimator;  // may be absent
  // Seconds waited after the "Complete" trigger.
  float _completedAnimationDelay = 2.0f;
  // The UI preferences (the wait after a fill); the application's when none
  // is set by the time the meter starts.
  engine::Ref<UIPreferences> _uiPrefs;

  InfluenceMeter();

  // The meter at the current progress, without animation.
  engine::Routine Initialize();
  // Puts the meter into a host rectangle at the given scale and shows it.
  engine::Routine InitAndActivate(engine::Ref<engine::RectTransform> refRect, float scale);
  engine::Routine FillInfluenceMeter(int32_t influenceEarned);
  engine::Routine FillInfluenceMeterToTop();
  // From the current fill to endVal, linearly, at fillSpeed.
  engine::Routine FillAmountUp(float endVal);
  engine::Routine SetWRBuckText();
  void SetTextActive(bool active);
  // The meter's button: the explanation, once the new-user tutorial is done.
  void InfluenceInspect();
  void Destroy();
  // Where influence flies to: the meter image's world position.
  engine::Vector3 Center() const;

  int32_t LastSetWRBucks() const { return _lastSetWRBucks; }

 protected:
  void Start() override;

 private:
  engine::Routine StartRoutine();
  void LoadPreferences();
  float WaitAfterFill() const;

  int32_t _completeHash = 0;
  int32_t _lastSetWRBucks = 0;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;

  BOOST_DESCRIBE_CLASS(InfluenceMeter, (engine::Behaviour), (), (),
                       (_influenceMeter, _glow, _influenceText, _influenceWRBuckCount,
                        _influenceDetailsDialog, fillSpeed, _influenceAnimator, _completedAnimationDelay,
                        _uiPrefs))
};

}  // namespace Corvane
