/*
 * Switches a separate mark object on and off, and reports it as hidden while no mark is assigned.
 */
#include "decks/DeckFeedBadge.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DeckFeedBadge, engine::Behaviour);

namespace Corvane {

void DeckFeedBadge::SetVisible(bool isVisible) {
  if (_badge) _badge->SetActive(isVisible);
}

bool DeckFeedBadge::IsVisible() const { return _badge && _badge->activeSelf(); }

}  // namespace Corvane
