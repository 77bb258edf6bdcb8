/*
 * Feeds the presentation with the cards of a chest dialog and reports the end through
 * OnPresentationEnded. The request made by GetCardData polls the dialog until its cards exist,
 * prepares the influence UI and then delivers them. Finish unloads the card slots and collects the
 * locker items before it raises the event.
 */
#include "rewards/MultiCardPresentationChest.h"

#include "cards/view/CardLoader.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "rewards/ChestDialog.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/PackCard.h"
#include "rewards/RewardsDialog.h"

ENGINE_TYPE(Corvane::MultiCardPresentationChest, Corvane::MultiCardPresentationBase);

namespace Corvane {

std::shared_ptr<MultiCardPresentationBase::CardRequest> MultiCardPresentationChest::GetCardData() {
  return StartCardRequest([this](CardRequest::Setter done) { return WaitForChestCards(std::move(done)); });
}

engine::Routine MultiCardPresentationChest::WaitForChestCards(CardRequest::Setter done) {
  // The dialog is tested on each pass, so a missing one answers with nullopt (no group) instead of
  // being waited for.
  while (!_chestDialog || !_chestDialog->CardData()) {
    if (!_chestDialog) co_return done(std::nullopt);
    co_await engine::NextFrame{};
  }
  // Held in a local across the wait below, so the delivery no longer depends on the dialog.
  CardList cards = *_chestDialog->CardData();
  // Named first: g++ 12 evaluates both arms of a conditional inside a
  // co_await operand, and the rectangle may be absent.
  engine::Ref<engine::Transform> place;
  if (_influenceRect) place = engine::Ref<engine::Transform>(&_influenceRect->transform());
  co_await InitInfluenceUi(place);
  done(std::move(cards));
}

void MultiCardPresentationChest::AdditionalInit() {
  if (_cardCount == 0) OnPresentationEnded();
}

void MultiCardPresentationChest::ShowNextCard() {
  MultiCardPresentationBase::ShowNextCard();
  // Tested after the base step, so it sees the index that step leaves: with 3 cards it holds once
  // _currentCardIndex is 3.
  if (AllDealt()) TryEnableButtons();
}

engine::Routine MultiCardPresentationChest::Finish(bool /*showNextPack*/) {
  for (const auto& slot : _packCards)
    if (slot && slot->CardLoader) slot->CardLoader->Unload();
  if (_influenceMeter) _influenceMeter->SetTextActive(false);
  // Dropped before the event, so listeners do not find this presentation still dismissing.
  _cardsDismissing = {};
  CollectLockerItemsAwarded();
  OnPresentationEnded();
  co_return;
}

}  // namespace Corvane
