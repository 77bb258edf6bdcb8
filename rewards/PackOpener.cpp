/*
 * Claims one waiting pack per group and feeds its cards to the base presentation. GetCardData
 * starts OpenNextPack, which lists the locker, claims the first pack and passes the cards, or
 * nullopt, to the request's setter. Once the cards are dealt, a delay runs before the buttons are
 * tried. Finish either starts the initialization again for another pack or raises
 * OnPackDialogDismiss. Two flags, _packInitialized and _prevPackClosing, decide whether a tap
 * counts in between.
 */
#include "rewards/PackOpener.h"

#include "common/App.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "platform/json/Json.h"
#include "rewards/AnimatorWaits.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/PackCard.h"
#include "rewards/RewardsDialog.h"
#include "store/items/SkuMeta.h"
#include "tutorial/MetaNue.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::PackOpenDialog, CanvasDialog);
ENGINE_TYPE(Corvane::PackOpener, Corvane::MultiCardPresentationBase);

namespace Corvane {

engine::Event<> PackOpener::OnPackDialogDismiss;

engine::Ref<PackOpenDialog> PackOpenDialog::Show() const { return ShowOnAppStack(*this, true); }

void PackOpener::Start() {
  MultiCardPresentationBase::Start();
  if (_nextButton) _nextButton->onClick.AddListener(this, &PackOpener::NextPack);
}

std::shared_ptr<MultiCardPresentationBase::CardRequest> PackOpener::GetCardData() {
  return StartCardRequest([this](CardRequest::Setter done) { return OpenNextPack(std::move(done)); });
}

engine::Routine PackOpener::OpenNextPack(CardRequest::Setter done) {
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  // Each way out of this routine hands done one result, nullopt when there is nothing to show.
  if (!inventory) co_return done(std::nullopt);
  auto packs = inventory->GetPacksInLocker();
  co_await engine::EnumPtr(packs);
  if (packs->IsFaulted() || !packs->Result() || packs->Result()->empty()) {
    DismissParent();
    co_return done(std::nullopt);
  }
  // A copy taken before the claim: its front is the pack to claim, and its size later tells
  // whether another one waits.
  const std::vector<LockerItem> waiting = *packs->Result();
  co_await InitInfluenceUi(engine::Ref<engine::Transform>(&transform()));
  auto claim = inventory->ClaimLockerItemAndReturnResults(waiting.front());
  co_await engine::EnumPtr(claim);
  std::optional<OpenedPackMetaData> opened;
  if (!claim->IsFaulted() && claim->Result() && !claim->Result()->MetaData.empty()) {
    try {
      // A record that cannot be read leaves opened empty, so it ends in the same dismissal as a
      // failed claim.
      opened = platform::json::FromValue<OpenedPackMetaData>(claim->Result()->MetaData.front());
    } catch (const std::exception& e) {
      Tolvar::Log::Warn("Rewards", std::string("The opened pack's record is unreadable: ") + e.what());
    }
  }
  if (!opened || opened->CardVariations.empty()) {
    if (opened) Tolvar::Log::Warn("Rewards", "The opened pack holds no cards");
    DismissParent();
    co_return done(std::nullopt);
  }
  // Influence is reported for the pack as a whole, so the cards below are built with 0 each.
  _influenceEarned = opened->Influence;
  // The list still counts the pack just claimed: with 3 listed 2 remain, with 1 none does.
  _nextPackAvailable = waiting.size() > 1;
  CardList cards;
  for (const CardVariation& card : opened->CardVariations)
    cards.push_back(std::make_shared<RewardContext>(card.CardId, 0, card.VariationId, 0));
  done(std::move(cards));
}

void PackOpener::AdditionalInit() { SetNextButtonActive(false); }

void PackOpener::ShowNextCard() {
  MultiCardPresentationBase::ShowNextCard();
  if (!AllDealt()) return;
  FireTrigger(_packAnim, "Close");
  StartCoroutine(EnableButtonsAfter(_waitTimeToEnableButtons));
}

engine::Routine PackOpener::EnableButtonsAfter(float seconds) {
  co_await engine::Seconds{seconds};
  TryEnableButtons();
}

void PackOpener::TryEnableButtons() {
  MultiCardPresentationBase::TryEnableButtons();
  // While a card still lies face down the next button stays as it was.
  if (_faceDownPackCards.empty()) SetNextButtonActive(_nextPackAvailable);
}

bool PackOpener::NextButtonShown() const { return _nextButton && _nextButton->gameObject().activeSelf(); }

void PackOpener::SetNextButtonActive(bool active) {
  if (_nextButton) _nextButton->gameObject().SetActive(active);
}

void PackOpener::DismissCards(bool showNextPack) {
  // Set before the base class starts dismissing, so that OnTap ignores taps until Finish clears
  // it.
  _prevPackClosing = true;
  MultiCardPresentationBase::DismissCards(showNextPack);
  // The next pack's claim must not be cut short by a tap.
  if (showNextPack) _cardsDismissing = {};
  SetNextButtonActive(false);
}

engine::Routine PackOpener::Finish(bool showNextPack) {
  if (engine::Ref<MetaNue> nue = MetaNue::Current())
    co_await nue->WaitForMenuUpdate(nue->HasCompletedAllIslands());
  if (showNextPack) {
    FireTrigger(_packAnim, "Reset");
    if (_influenceMeter) _influenceMeter->SetTextActive(false);
    // Cleared before the new initialization starts: OnTap drops taps for as long as this is false.
    _packInitialized = false;
    engine::AudioMiddleware::PostEvent(OpeningPackSound, engine::Ref<engine::GameObject>(&gameObject()));
    StartInitialization();
  } else {
    OnPackDialogDismiss();
  }
  _prevPackClosing = false;
  co_await MultiCardPresentationBase::Finish(showNextPack);
}

void PackOpener::OnTap() {
  if (_packInitialized && !_prevPackClosing) MultiCardPresentationBase::OnTap();
}

}  // namespace Corvane
