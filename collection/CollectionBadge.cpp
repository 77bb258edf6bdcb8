/*
 * Switches a badge icon on or off according to whether the player's card list holds a card marked
 * new. Start subscribes to the view model's list updates once the app and the model are ready; an
 * update raises a flag, and one routine consumes the flag, loads the list and sets the icon.
 * Enabling runs the same routine, which picks up a flag raised while inactive.
 */
#include "collection/CollectionBadge.h"

#include <algorithm>

#include "collection/CardCollectionViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CollectionBadge, engine::Behaviour);

namespace Corvane {

CollectionBadge::CollectionBadge()
    : _cardCollectionViewModel(DynamicRef<>::SearchByType<CardCollectionViewModel>()) {}

CollectionBadge::~CollectionBadge() = default;

void CollectionBadge::Start() { StartCoroutine(StartRoutine()); }

engine::Routine CollectionBadge::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _cardCollectionViewModel->Wait();
  _subscribed = _cardCollectionViewModel->Value();
  if (!_subscribed) co_return;
  _subscribed->OnCardListUpdated.Add(this, &CollectionBadge::UpdateNewCards);
  UpdateNewCards();
}

void CollectionBadge::OnEnable() { StartCoroutine(BadgeRoutine()); }

void CollectionBadge::UpdateNewCards() {
  _shouldUpdate = true;
  if (isActiveAndEnabled()) StartCoroutine(BadgeRoutine());
}

engine::Routine CollectionBadge::BadgeRoutine() {
  if (!_shouldUpdate) co_return;
  // Cleared before the waits, so an update arriving while the list loads raises it again and gets
  // its own pass.
  _shouldUpdate = false;
  co_await _cardCollectionViewModel->Wait();
  engine::Ref<CardCollectionViewModel> model = _cardCollectionViewModel->Value();
  if (!model) co_return;
  auto owned = model->GetPlayerCardList();
  co_await engine::EnumPtr(owned);
  if (owned->IsFaulted() || !owned->Result()) co_return;
  const CardCollectionViewModel::Cards list = owned->Result();
  const auto& cards = *list;
  const bool anyNew =
      std::any_of(cards.begin(), cards.end(), [](const PlayerCardResponse& c) { return c.IsNew; });
  if (_badgeIcon) _badgeIcon->SetActive(anyNew);
}

void CollectionBadge::OnDestroy() {
  if (_subscribed) _subscribed->OnCardListUpdated.RemoveAll(this);
}

}  // namespace Corvane
