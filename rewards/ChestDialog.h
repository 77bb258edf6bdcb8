#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "rewards/LockerItem.h"
#include "rewards/RewardContext.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Corvane {

class InventoryViewModel;
class MultiCardPresentationChest;
class RewardPopupController;

// The opening of a league chest: the chest model of the given name (the
// "league-play" one when there is none) waits closed; the first tap opens
// it once it rests, the chest's cards are revealed by the card presentation
// of the screen's orientation, then every other reward of the opened chest
// by the embedded reward popup; when the popup has finished the chest plays
// its closing and the dialog dismisses itself. The cards are claimed one by
// one as soon as the lockers are known. A failed or empty fetch closes the
// chest at once. Main thread only.
class ChestDialog : public CanvasDialog, public engine::IPointerClickHandler {
 public:
  static constexpr const char* NextTrigger = "Next";
  static constexpr const char* ReturnToStateTrigger = "ReturnTo";
  static constexpr const char* CloseTrigger = "Close";
  static constexpr const char* ClosedIdleState = "Idle";
  static constexpr const char* OpenIdleState = "Open_Idle";
  static constexpr const char* CloseState = "Close";
  static constexpr const char* DefaultChestName = "league-play";
  static constexpr const char* SingleCardSkuAssetName = "SingleCardSkuAsset";

  // ---- template data ----
  engine::Ref<RewardPopupController> _popupController;
  // Chest models (each with its animator): _chestModels[i] is the chest
  // named _chestNames[i].
  std::vector<std::string> _chestNames;
  std::vector<engine::Ref<engine::GameObject>> _chestModels;
  engine::Ref<MultiCardPresentationChest> _cardPresentationPortrait;
  engine::Ref<MultiCardPresentationChest> _cardPresentationLandscape;

  ChestDialog();
  ~ChestDialog() override;

  // On the template: the open instance for the chest; none without a dialog stack.
  engine::Ref<ChestDialog> Show(std::string chestName) const;
  // The chest's cards, once its lockers are known.
  const std::optional<std::vector<std::shared_ptr<RewardContext>>>& CardData() const { return _cardData; }
  // The second half: the rewards that are not cards, once the cards are gone.
  void ProceedToCurrencyRewards();
  bool IsState(const std::string& stateName) const;
  void OnPointerClick(engine::PointerEventData& eventData) override;
  void Click();

  engine::Ref<MultiCardPresentationChest> CurrentPresentation() const;
  engine::Ref<engine::Animator> ChestAnimator() const { return _chestAnimator; }
  bool ChestOpened() const { return _chestOpened; }
  const std::vector<LockerItem>& Lockers() const { return _lockerItems; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine FetchRewards();
  engine::Routine HandleClick();
  engine::Routine Proceed();
  engine::Routine CloseAndDismissRoutine();
  engine::Ref<engine::GameObject> ChestModel(const std::string& name) const;
  void CloseAndDismiss();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  bool _chestOpened = false;
  bool _closing = false;
  engine::RoutineHandle _handleClickCoroutine;
  std::string _chestName;
  engine::Ref<engine::Animator> _chestAnimator;
  std::vector<LockerItem> _lockerItems;
  std::optional<std::vector<std::shared_ptr<RewardContext>>> _cardData;

  BOOST_DESCRIBE_CLASS(ChestDialog, (CanvasDialog), (), (),
                       (_popupController, _chestNames, _chestModels, _cardPresentationPortrait,
                        _cardPresentationLandscape))
};

// The chest model's particle bursts, played by its animations.
class ChestDialogVfxController : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> _explosionParticleSystem;
  engine::Ref<engine::ParticleSystem> _impactParticleSystem;
  void PlayExplosion();
  void PlayImpact();
  BOOST_DESCRIBE_CLASS(ChestDialogVfxController, (engine::Behaviour), (PlayExplosion, PlayImpact), (),
                       (_explosionParticleSystem, _impactParticleSystem))
};

}  // namespace Corvane
