#pragma once

#include <map>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "rewards/PostMatchScreens.h"

namespace Corvane {

class InventoryViewModel;
class RewardsDialog;
template <class T>
class DynamicRef;

// League key to the object holding that league's promotion animation; data
// of the dialog's template.
using LeaguePromotionDictionary = std::map<std::string, engine::Ref<engine::GameObject>>;

// The promotion celebration: plays the new league's animation ("Play", then
// from its "Enter" state until its "Exit" state; a tap asks for "Exit" once,
// also a tap made before "Enter" was reached), then hands out the promotion
// awards waiting in the lockers and dismisses itself, setting Finished. A
// league without an animated object goes straight to the awards. Enabled
// again after being hidden, it returns the animation to idle and resumes
// where it stopped. Main thread only.
class LeaguePromotionDialog : public PostMatchLeaguePromotion {
 public:
  static constexpr const char* EnterState = "Enter";
  static constexpr const char* ReturnIdleTrigger = "ReturnIdle";
  static constexpr const char* ExitState = "Exit";
  static constexpr const char* PlayTrigger = "Play";
  static constexpr const char* ExitTrigger = "Exit";

  LeaguePromotionDictionary leagueObjects;
  engine::Ref<RewardsDialog> _rewardsDialogPrefab;

  LeaguePromotionDialog();
  ~LeaguePromotionDialog() override;

  // On the template: the open instance celebrating that league; none
  // without a dialog stack.
  engine::Ref<LeaguePromotionDialog> Show(const std::string& newLeagueName) const;
  engine::Ref<PostMatchLeaguePromotion> ShowPromotion(const std::string& leagueName) const override {
    return Show(leagueName);
  }
  // The tap anywhere on the dialog.
  void OnTapped();

  bool Finished() const override { return _finished; }
  const std::string& NewLeagueName() const { return _newLeagueName; }

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  enum class Phase { NotStarted, WaitingForEnter, Playing, Rewards, Done };
  engine::Routine Sequence();
  engine::Routine ShowRewards();
  void StartSequence();
  void Finish();

  engine::Ref<engine::Animator> _leagueObjectAnimator;
  engine::RoutineHandle _promotionRoutine;
  bool _interrupted = false;
  bool _initFail = false;
  bool _exitAsked = false;
  bool _started = false;
  bool _finished = false;
  Phase _phase = Phase::NotStarted;
  std::string _newLeagueName;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;

  BOOST_DESCRIBE_CLASS(LeaguePromotionDialog, (PostMatchLeaguePromotion), (), (), (_rewardsDialogPrefab))
};

}  // namespace Corvane
