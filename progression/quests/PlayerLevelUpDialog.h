#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/animation/Animator.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class InventoryViewModel;

// Celebrates a new player level: the level, its description, the gems the
// level awards and the gem balance. It claims the level's reward lockers;
// the first tap counts the balance up, the second (or a tap during the
// count) ends it, and the dialog closes once its exit animation plays. A
// failed wallet or locker request closes it at once, claiming nothing. Main
// thread only.
class PlayerLevelUpDialog : public CanvasDialog, public engine::IPointerClickHandler {
 public:
  static constexpr const char* EnterTrigger = "LevelEnter";
  static constexpr const char* SkipTrigger = "Skip";
  static constexpr const char* ExitState = "LevelUp_Exit";
  static constexpr const char* JsonCurrencyTypeProperty = "CurrencyType";
  static constexpr const char* JsonCountProperty = "Count";
  static constexpr const char* DescriptionKey = "playerLevelDescription";

  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _playerLevelText, _descriptionText, _gemsRewardText, _playerGemsText;
  engine::Ref<engine::Animator> _dialogAnimator;
  float _timeToIncrementGems = 2.0f;

  PlayerLevelUpDialog();

  // On the template: a new instance on the application's dialog stack with
  // the dimmed background.
  engine::Ref<PlayerLevelUpDialog> Show(int32_t newLevel) const;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  // The gems among the items: those whose meta names the currency Gems by
  // name; a currency given by number counts nothing.
  static int32_t SumGems(const std::vector<LockerItem>& lockerItems);

 protected:
  void Start() override;

 private:
  engine::Routine LevelUpSequence();
  bool ExitReached() const;

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  bool _userClicked = false;

  BOOST_DESCRIBE_CLASS(PlayerLevelUpDialog, (CanvasDialog), (), (),
                       (_playerLevelText, _descriptionText, _gemsRewardText, _playerGemsText, _dialogAnimator,
                        _timeToIncrementGems))
};

}  // namespace Corvane
