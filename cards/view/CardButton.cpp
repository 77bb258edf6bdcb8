/*
 * Turns pointer events into target sizes for the card on the same object. Each handler picks a
 * size from the tuning or the card and passes it to ChangeState, which checks the conditions and
 * starts the scaling on the card's spring.
 */
#include "cards/view/CardButton.h"

#include "battle/board/SpringFollow.h"
#include "battle/state/NetCard.h"
#include "cards/view/CardBehaviour.h"
#include "cards/view/CardTweaker.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void CardButton::Awake() { _behaviour = gameObject().GetComponent<CardBehaviour>(); }

// Looks the card up again while the cached reference is empty, as it is before Awake; being const,
// it does not store the result.
CardBehaviour* CardButton::Behaviour() const {
  if (_behaviour) return _behaviour.get();
  return gameObject().GetComponent<CardBehaviour>().get();
}

std::shared_ptr<NetCard> CardButton::Card() const {
  CardBehaviour* card = Behaviour();
  return card ? card->ClientCard() : nullptr;
}

void CardButton::ChangeState(engine::Vector3 size) {
  CardBehaviour* card = Behaviour();
  if (!card || !card->ClientCard() || !enabled() || !card->Spring) return;
  card->Spring->ScaleOverTime(card->transform(), size, CardTweaker::Active().ButtonHoverTime);
}

void CardButton::OnPointerEnter(engine::PointerEventData&) {
  ChangeState(CardTweaker::Active().ButtonHoverScale());
}

// A release goes back to the hover size; the original size returns only with the exit event.
void CardButton::OnPointerUp(engine::PointerEventData&) {
  ChangeState(CardTweaker::Active().ButtonHoverScale());
}

void CardButton::OnPointerDown(engine::PointerEventData&) {
  ChangeState(CardTweaker::Active().ButtonPressedScale());
}

void CardButton::OnPointerExit(engine::PointerEventData&) {
  if (CardBehaviour* card = Behaviour()) ChangeState(card->OriginalScale());
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardButton, engine::Behaviour);
