#pragma once

#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class Animator;
}

namespace Corvane {

class CardLoader;

// One card slot of a multi-card presentation: its card view loader, one
// burst object per rarity index and the card animator. Taps reach OnClick's
// listeners once the card has first come to rest (OnIdleStateReached).
// Main thread only.
class PackCard : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  // ---- template data ----
  engine::Ref<Corvane::CardLoader> CardLoader;
  std::vector<engine::Ref<engine::GameObject>> _revealExplosionVFXs;  // by rarity index
  engine::Ref<engine::Animator> _cardAnim;                            // found on first use when unset

  engine::Event<engine::Ref<PackCard>> OnClick;
  engine::Event<engine::Ref<PackCard>> OnClickEnabled;

  engine::Ref<engine::Animator> CardAnim();
  // The loader's rarity index; 0 without a loader.
  int32_t RarityIndex() const;
  bool ClickEnabled() const { return _clickEnabled; }

  void OnPointerClick(engine::PointerEventData& eventData) override;
  // Taps the card as a pointer would.
  void Tap();
  // Shows the burst of the card's rarity only.
  void RefreshRarityVFXExplosion();
  // The card's idle state reached: from the first time on the slot's
  // collider takes pointer hits and clicks are taken.
  void OnIdleStateReached();
  // The slot's collider off: the card takes no more hits.
  void DisableClick();

 private:
  void SetColliderEnabled(bool enabled);

  bool _clickEnabled = false;
  bool _idleReached = false;

  BOOST_DESCRIBE_CLASS(PackCard, (engine::Behaviour), (), (), (CardLoader, _revealExplosionVFXs, _cardAnim))
};

}  // namespace Corvane

namespace Corvane {

// On the card animator's idle state: the slot under that animator takes
// taps from the first time the card comes to rest.
class PackCardIdleBehaviour : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                    int32_t layerIndex) override;
  BOOST_DESCRIBE_CLASS(PackCardIdleBehaviour, (engine::StateMachineBehaviour), (), (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::PackCard);
