/*
 * Queues two card lists and presents them batch by batch. SetRewards fills the queues and starts
 * the opening; NextBatch then takes cards from one queue, picks the layout and sums the influence.
 * After a batch, ResetCards empties and hides the slots, and Finish either starts the setup again
 * for the next batch or closes the dialog.
 */
#include "rewards/MultiCardPresentationStandalone.h"

#include <algorithm>

#include "cards/view/CardLoader.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/PackCard.h"
#include "rewards/RewardsDialog.h"

ENGINE_TYPE(Corvane::MultiCardPresentationStandalone, Corvane::MultiCardPresentationBase);

namespace Corvane {

void MultiCardPresentationStandalone::SetRewards(std::vector<std::shared_ptr<RewardContext>> faceDownCards,
                                                 std::vector<std::shared_ptr<RewardContext>> faceUpCards,
                                                 bool faceDownByRarity) {
  _faceDownByRarity = faceDownByRarity;
  // Null cards are dropped here, which lets NextBatch read Influence without a test; the others go
  // behind any cards still queued.
  for (auto& card : faceDownCards)
    if (card) _faceDownQueue.push_back(std::move(card));
  for (auto& card : faceUpCards)
    if (card) _faceUpQueue.push_back(std::move(card));
  // Releases NextBatch, which may already be waiting: without this flag it would take the still
  // empty queues for the end and deliver no group.
  _cardsSet = true;
  StartCoroutine(OpenPackWait());
}

std::shared_ptr<MultiCardPresentationBase::CardRequest> MultiCardPresentationStandalone::GetCardData() {
  return StartCardRequest([this](CardRequest::Setter done) { return NextBatch(std::move(done)); });
}

engine::Routine MultiCardPresentationStandalone::NextBatch(CardRequest::Setter done) {
  while (!_cardsSet) co_await engine::NextFrame{};
  CardList batch;
  auto take = [&](std::deque<std::shared_ptr<RewardContext>>& queue, CardRevealedOverrideState face) {
    while (!queue.empty() && batch.size() < MaxBatch) {
      batch.push_back(std::move(queue.front()));
      queue.pop_front();
    }
    // The override holds for the whole group, so a batch cannot mix the two queues. With none, the
    // rarity threshold decides each face.
    _cardRevealedOverride = _faceDownByRarity ? CardRevealedOverrideState::none : face;
  };
  // A short face-down batch is not topped up with face-up cards: 8 down and 2 up give batches of
  // 6, 2 and 2.
  if (!_faceDownQueue.empty()) {
    take(_faceDownQueue, CardRevealedOverrideState::FaceDown);
  } else if (!_faceUpQueue.empty()) {
    take(_faceUpQueue, CardRevealedOverrideState::FaceUp);
  }
  if (!batch.empty()) {
    SetLayout(static_cast<int32_t>(batch.size()));
    _batchSizes.push_back(static_cast<int32_t>(batch.size()));
  }
  // Summed afresh for each batch, not as a running total; a value set earlier through SetInfluence
  // is overwritten.
  _influenceEarned = 0;
  for (const auto& card : batch) _influenceEarned += card->Influence;
  co_await InitInfluenceUi(engine::Ref<engine::Transform>(&transform()));
  if (batch.empty()) co_return done(std::nullopt);
  done(std::move(batch));
}

void MultiCardPresentationStandalone::SetLayout(int32_t count) {
  // The shorter list sets the limit, so an id without a layout, or the reverse, is ignored. The
  // first match wins.
  const std::size_t layouts = std::min(_cardLayoutIds.size(), _cardLayouts.size());
  for (std::size_t i = 0; i < layouts; ++i) {
    if (_cardLayoutIds[i] != count || !_cardLayouts[i]) continue;
    _cardLayouts[i]->SetActive(true);
    _packCards = _cardLayouts[i]->GetComponentsInChildren<PackCard>(true);
    // ResetCards switches the slots off after a batch, so a layout used again needs them switched
    // back on.
    for (const auto& slot : _packCards)
      if (slot) slot->gameObject().SetActive(true);
    return;
  }
}

void MultiCardPresentationStandalone::ShowNextCard() {
  MultiCardPresentationBase::ShowNextCard();
  if (AllDealt()) TryEnableButtons();
}

void MultiCardPresentationStandalone::ResetCards(bool showNextPack) {
  MultiCardPresentationBase::ResetCards(showNextPack);
  for (const auto& slot : _packCards) {
    if (!slot) continue;
    if (slot->CardLoader) slot->CardLoader->Unload();
    slot->gameObject().SetActive(false);
  }
}

engine::Routine MultiCardPresentationStandalone::Finish(bool showNextPack) {
  if (showNextPack) {
    FireTrigger(_packAnim, "Reset");
    if (_influenceMeter) _influenceMeter->SetTextActive(false);
    // Still true from the last batch, so it is cleared before the two routines start and neither
    // can take the old setup for the new one.
    _packInitialized = false;
    StartInitialization();
    OpenChestPack();
    co_return;
  }
  if (_influenceMeter) _influenceMeter->SetTextActive(false);
  _cardsDismissing = {};
  CollectLockerItemsAwarded();
  // Comes last, because the dialog hosts this presentation and the steps above still use it.
  DismissParent();
}

}  // namespace Corvane
