/*
 * Lets a card slot take pointer clicks once its animator has first entered the idle state. The
 * idle behaviour looks up the slot above the animator and reports the state; the slot then enables
 * its collider and raises OnClickEnabled. A pointer click ends in Tap, which raises OnClick with
 * the slot itself.
 */
#include "rewards/PackCard.h"

#include "cards/view/CardLoader.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/ui/EventData.h"

ENGINE_TYPE(Corvane::PackCard, engine::Behaviour, engine::IPointerClickHandler);
ENGINE_TYPE_INSTANTIATE(Corvane::PackCard);

namespace Corvane {

engine::Ref<engine::Animator> PackCard::CardAnim() {
  if (!_cardAnim) _cardAnim = gameObject().GetComponentInChildren<engine::Animator>(true);
  return _cardAnim;
}

int32_t PackCard::RarityIndex() const { return CardLoader ? CardLoader->Rarity : 0; }

void PackCard::OnPointerClick(engine::PointerEventData& eventData) {
  // With no listener the event is not marked as used.
  if (OnClick.empty()) return;
  eventData.Use();
  Tap();
}

void PackCard::Tap() { OnClick(engine::Ref<PackCard>(this)); }

void PackCard::RefreshRarityVFXExplosion() {
  const int32_t rarity = RarityIndex();
  // With rarity 2 only the object at index 2 is active; a rarity beyond the list turns them all
  // off.
  for (std::size_t i = 0; i < _revealExplosionVFXs.size(); ++i)
    if (_revealExplosionVFXs[i]) _revealExplosionVFXs[i]->SetActive(static_cast<int32_t>(i) == rarity);
}

void PackCard::SetColliderEnabled(bool enabled) {
  if (engine::Ref<engine::Collider> collider = gameObject().GetComponent<engine::Collider>())
    collider->SetEnabled(enabled);
}

void PackCard::OnIdleStateReached() {
  // The animator can enter idle again; without this latch that would undo an earlier DisableClick.
  if (_idleReached) return;
  _idleReached = true;
  SetColliderEnabled(true);
  OnClickEnabled(engine::Ref<PackCard>(this));
  _clickEnabled = true;
}

void PackCard::DisableClick() {
  SetColliderEnabled(false);
  _clickEnabled = false;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PackCardIdleBehaviour, engine::StateMachineBehaviour);

namespace Corvane {

void PackCardIdleBehaviour::OnStateEnter(engine::Animator& animator,
                                         const engine::AnimatorStateInfo& /*stateInfo*/,
                                         int32_t /*layerIndex*/) {
  if (engine::Ref<PackCard> card = animator.gameObject().GetComponentInParent<PackCard>(true))
    card->OnIdleStateReached();
}

}  // namespace Corvane
