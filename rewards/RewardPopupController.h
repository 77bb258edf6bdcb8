#pragma once

#include <deque>
#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "net/EnumeratingAsyncRequest.h"
#include "rewards/LockerItem.h"

namespace engine {
class Animator;
class Canvas;
class RectTransform;
}  // namespace engine

namespace Corvane {

class BaseSkuAsset;
class InfluenceViewModel;

// The rewards dialog's presentation embedded in another screen (the chest
// opening): the same groups one after another, without bundles, caption or
// gateway call. Clicks are ignored from the moment a display has loaded
// until its reveal wait ends. When the last group is dismissed it
// deactivates itself and raises OnFinished; a display that cannot be loaded
// ends it the same way. Main thread only.
class RewardPopupController : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // ---- template data ----
  engine::Ref<engine::Canvas> _canvas;  // the nearest parent canvas when unset
  engine::Ref<engine::GameObject> SummaryRoot;
  engine::Ref<engine::Animator> _buttonAnimator;
  engine::Ref<engine::RectTransform> _influenceRect;
  engine::Ref<engine::GameObject> DetailRoot;
  engine::Ref<engine::RectTransform> DetailItemLocation;
  engine::Ref<engine::GameObject> _hexBackground;

  engine::Event<> OnFinished;

  RewardPopupController();
  ~RewardPopupController() override;

  engine::Routine BeginRewardsSequence(std::vector<LockerItem> lockerItems);
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Click();

  const std::vector<std::vector<LockerItem>>& DisplayItems() const { return _displayItems; }
  engine::Ref<BaseSkuAsset> CurrentSkuAsset() const { return _currentSkuAsset; }

 protected:
  void OnEnable() override;

 private:
  void QueueNext();
  void StartRun();
  engine::Routine RunRewards(EnumeratingAsyncRequest<bool>::Setter done);
  engine::Routine SetDetail(std::vector<LockerItem> group);
  engine::Routine FillInfluence();
  void DismissReward();
  void End();
  bool AllQueued() const { return _curItem >= _displayItems.size() && _rewardQue.empty(); }

  std::vector<std::vector<LockerItem>> _displayItems;
  std::shared_ptr<DynamicRef<InfluenceViewModel>> _influenceViewModel;
  std::size_t _curItem = 0;
  bool _presenting = false;
  bool _turningIn = false;
  bool _dismiss = false;
  bool _clickBlocked = false;
  bool _influenceRecorded = false;
  engine::RoutineHandle _influenceRoutine;
  engine::RoutineHandle _startInfluenceRoutine;
  engine::Ref<BaseSkuAsset> _currentSkuAsset;
  std::deque<std::vector<LockerItem>> _rewardQue;
  std::shared_ptr<EnumeratingAsyncRequest<bool>> _runRewardsRoutine;

  BOOST_DESCRIBE_CLASS(RewardPopupController, (engine::Behaviour), (), (),
                       (_canvas, SummaryRoot, _buttonAnimator, _influenceRect, DetailRoot, DetailItemLocation,
                        _hexBackground))
};

}  // namespace Corvane
