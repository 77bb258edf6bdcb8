#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"
#include "rewards/LockerItem.h"
#include "ui/CanvasDialog.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace Corvane {

class BaseSkuAsset;
class InfluenceMeter;
class InventoryViewModel;
class RewardsDialog;
class UIPreferences;

// Preloads the displays of the new player's starting cards while the
// tutorial's intro plays; a display that does not load is left out. A scene
// component found by type. Main thread only.
class CardExplosionLoader : public engine::Behaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::Transform> _loaderNode;
  std::vector<std::string> _cardGuids;

  std::vector<engine::Ref<BaseSkuAsset>> CardList;
  bool CardsLoaded = false;

  void StartCardLoad();
  // The descriptor of the card at index; throws std::out_of_range outside the list.
  SkuDescriptor GetCardSku(std::size_t index) const;
  void DestroyCards();

 protected:
  void Start() override { CardList.clear(); }

 private:
  engine::Routine LoadCards();

  BOOST_DESCRIBE_CLASS(CardExplosionLoader, (engine::Behaviour), (), (), (_loaderNode, _cardGuids))
};

// The reveal of the starting cards: a burst of card backs, each card flying
// into the influence meter, the swirl following, the meter filling to the
// top and one unit of the hero currency shown as the key reward (shown, not
// claimed: it has no locker). Meanwhile the base-card lockers are claimed
// one by one; the dialog closes when both are done. Main thread only.
class CardExplosionDialog : public CanvasDialog {
 public:
  // ---- template data ----
  engine::Ref<engine::Animator> _explosionAnimator;  // trigger "Next", state "Idle"
  engine::Ref<RewardsDialog> _rewardsDialog;
  std::vector<engine::Ref<engine::Transform>> _cardNodes;
  engine::Ref<engine::Transform> _vfxCardnado;
  engine::Ref<InfluenceMeter> _influenceMeter;
  float _timeToWaitBeforeCloseDialog = 0.0f;
  float _timeToWaitBetweenCards = 0.0f;
  engine::Ref<UIPreferences> _uiPrefs;  // the application's when unset
  // The swirl's flight to the meter, per axis.
  engine::AnimationCurve _swirlX, _swirlY, _swirlZ;

  CardExplosionDialog();
  ~CardExplosionDialog() override;

  // On the template: the open instance; none without a dialog stack.
  engine::Ref<CardExplosionDialog> Show() const;
  void MoveToInfluenceMeter(engine::Ref<engine::Transform> objectToMove, engine::AnimationCurve x,
                            engine::AnimationCurve y, engine::AnimationCurve z);
  // The one reward shown at the end.
  static LockerItem KeyReward();
  bool ClaimsDone() const { return _claimsDone; }

 protected:
  void Start() override;

 private:
  engine::Routine Sequence();
  engine::Routine ClaimBaseCards();
  engine::Routine CloseCardExplosion();
  float CardsLeavingPackTime() const;

  std::vector<engine::Ref<BaseSkuAsset>> _cardList;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<CardExplosionLoader>> _cardExplosionLoader;
  bool _claimsDone = false;

  BOOST_DESCRIBE_CLASS(CardExplosionDialog, (CanvasDialog), (), (),
                       (_explosionAnimator, _rewardsDialog, _cardNodes, _vfxCardnado, _influenceMeter,
                        _timeToWaitBeforeCloseDialog, _timeToWaitBetweenCards, _uiPrefs, _swirlX, _swirlY,
                        _swirlZ))
};

}  // namespace Corvane
