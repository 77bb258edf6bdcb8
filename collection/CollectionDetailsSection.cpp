/*
 * Fills the collection part of a card inspect and the small strip under a card in the lists.
 * Setting a card leads to Fill, which loads the crafting info and looks up the card's recipe, then
 * to Buttons, which loads the owned list and shows the count, price, stock and one of two buttons.
 * The crafting model's invalidation event runs Fill again for the current card, and the button
 * handlers act on the recipe the last Fill stored. A wait can let another fill run in between,
 * which is why some state is checked again or copied.
 */
#include "collection/CollectionDetailsSection.h"

#include <algorithm>

#include "app/Localization.h"
#include "cards/view/ICardContext.h"
#include "collection/CraftCardConfirmDialog.h"
#include "collection/CraftCardCost.h"
#include "collection/CraftingViewModel.h"
#include "collection/ICardListViewModel.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "ui/ScreenParts.h"

ENGINE_TYPE(Corvane::CollectionDetailsSection, Corvane::InspectViewCollectionDetailsSection);
ENGINE_TYPE(Corvane::CardLoadingLayoutItemCollectionDetail, engine::Behaviour);

namespace Corvane {
namespace {

using ScreenParts::Show;

// A negative count shows as none: -1 gives x0, 3 gives x3.
std::string OwnedText(int32_t count) { return Format("x{0}", std::max(0, count)); }

}  // namespace

CollectionDetailsSection::CollectionDetailsSection()
    : _cardViewModel(DynamicRef<>::SearchByType<ICardListViewModel>()),
      _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

CollectionDetailsSection::~CollectionDetailsSection() = default;

void CollectionDetailsSection::Awake() {
  const auto wire = [this](const engine::Ref<engine::GameObject>& object,
                           void (CollectionDetailsSection::*click)()) {
    // An object left unset or without a button component is skipped, so a layout may omit either
    // button.
    if (engine::Ref<engine::Button> button = object ? object->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener(this, click);
  };
  wire(_craftButton, &CollectionDetailsSection::OnCraftButtonClicked);
  wire(_requestButton, &CollectionDetailsSection::OnRequestButtonClicked);
}

void CollectionDetailsSection::OnEnable() {
  if (engine::Ref<CraftingViewModel> model = _craftingViewModel->Value()) {
    model->CraftingInfoInvalidated.Add(this, &CollectionDetailsSection::OnInvalidate);
    _subscribed = model;
  }
}

void CollectionDetailsSection::OnDisable() {
  Show(_craftCardCurrencySection, false);
  if (_subscribed) _subscribed->CraftingInfoInvalidated.RemoveAll(this);
  _subscribed = {};
}

void CollectionDetailsSection::OnInvalidate() {
  if (isActiveAndEnabled() && Card) StartCoroutine(Fill(Card));
}

engine::Routine CollectionDetailsSection::SetCard(std::shared_ptr<ICardContext> cardContext) {
  co_await Fill(std::move(cardContext));
}

engine::Routine CollectionDetailsSection::Fill(std::shared_ptr<ICardContext> cardContext) {
  Card = cardContext;
  // No card only clears Card, which also stops later invalidations from refilling; what is on
  // screen stays.
  if (!Card) co_return;
  // An inspect opened where no crafting or card list model lives (a hub
  // whose collection has not loaded) offers no craft and names no count
  // rather than holding the window until one comes.
  if (!_craftingViewModel->HasValue() || !_cardViewModel->HasValue()) {
    DeactivateCraftingUI();
    if (_deckCountText) _deckCountText->SetText("");
    co_return;
  }
  co_await _craftingViewModel->Wait();
  engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value();
  if (!crafting) co_return;
  // Covers a model that appeared after OnEnable found none. While disabled nothing is added, since
  // no OnDisable is due to remove it.
  if (!_subscribed && isActiveAndEnabled()) {
    crafting->CraftingInfoInvalidated.Add(this, &CollectionDetailsSection::OnInvalidate);
    _subscribed = crafting;
  }
  auto info = crafting->GetCraftingInfo();
  co_await engine::EnumPtr(info);
  _craftingInfo = !info->IsFaulted() ? info->Result() : std::nullopt;
  // Dropped before the lookup, so a card without a recipe cannot keep the previous card's one for
  // the click handlers.
  _craftingRecipe.reset();
  if (_craftingInfo)
    if (const auto* recipe = _craftingInfo->TryGetRecipe(Card->CardId(), Card->Variant()))
      _craftingRecipe = *recipe;
  co_await Buttons();
}

engine::Routine CollectionDetailsSection::Buttons() {
  co_await _cardViewModel->Wait();
  engine::Ref<ICardListViewModel> model = _cardViewModel->Value();
  if (!model || !Card) co_return;
  auto owned = model->GetPlayerCardList();
  co_await engine::EnumPtr(owned);
  // An unreadable list keeps what the section showed.
  if (owned->IsFaulted() || !owned->Result() || !Card) co_return;
  // Read after the wait, so a card set in the meantime is the one looked up.
  const std::string id = Card->CardId(), variant = Card->Variant();
  const ICardListViewModel::Cards list = owned->Result();
  const auto& cards = *list;
  // Takes the first matching record and adds nothing up. With records A/foil 2 and A/plain 1, a
  // card A with variant plain shows x1, and one with an empty variant shows x2.
  const auto record = std::find_if(cards.begin(), cards.end(), [&](const PlayerCardResponse& c) {
    return c.Id == id && (variant.empty() || c.VariationId == variant);
  });
  if (_deckCountText) _deckCountText->SetText(OwnedText(record == cards.end() ? 0 : record->Count));
  // A price needs a recipe flagged as available and a replacement cost with at least one entry,
  // which the front() below relies on.
  const bool priced = _craftingRecipe && _craftingRecipe->AvailableToBeCrafted &&
                      _craftingRecipe->OriginalReplacementCost &&
                      !_craftingRecipe->OriginalReplacementCost->empty();
  if (!priced) {
    DeactivateCraftingUI();
    co_return;
  }
  // Copied because the waits below let another fill reset _craftingRecipe, while price still
  // refers into this recipe.
  const CraftingInfo::RecipeInfo recipe = *_craftingRecipe;
  Show(_craftCardCurrencySection, true);
  if (_craftCardCost) _craftCardCost->SetActive(true);
  Show(_craftButton, recipe.CanBeCrafted);
  Show(_requestButton, !recipe.CanBeCrafted);
  const CraftingAmount& price = recipe.OriginalReplacementCost->front();
  const int32_t stock = _craftingInfo ? std::max(0, _craftingInfo->GetOwnedCount(price.Currency)) : 0;
  if (_playerOwnedTotal) co_await _playerOwnedTotal->SetUI(price.Currency, std::to_string(stock));
  if (_craftCardCost) co_await _craftCardCost->SetUI(price.Currency, std::to_string(price.Amount));
  // Only the first cost counts: owning 1 of its currency shows the notice if the card can be
  // crafted, owning 0 hides it.
  const bool teaser = recipe.Costs && !recipe.Costs->empty() && _craftingInfo &&
                      _craftingInfo->GetOwnedCount(recipe.Costs->front().Currency) >= 1 &&
                      recipe.CanBeCrafted;
  if (_teaserText) {
    _teaserText->gameObject().SetActive(teaser);
    if (teaser) _teaserText->SetText(Localization::GetLocalizedString("discountsAvailable"));
  }
}

void CollectionDetailsSection::DeactivateCraftingUI() {
  Show(_craftButton, false);
  Show(_requestButton, false);
  if (_craftCardCost) _craftCardCost->SetActive(false);
  if (_teaserText) _teaserText->gameObject().SetActive(false);
  Show(_craftCardCurrencySection, false);
}

void CollectionDetailsSection::OnCraftButtonClicked() {
  if (!_craftingRecipe) return;
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    crafting->ViewCraftCardConfirmationDialog(*_craftingRecipe);
}

void CollectionDetailsSection::OnRequestButtonClicked() {
  if (!_craftingRecipe) return;
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    crafting->ViewTeamMaterialRequestDialog(*_craftingRecipe);
}

// Without info the text and icon are still reset, to x0 and the disabled sprite, so a reused strip
// keeps nothing of an earlier card.
void CardLoadingLayoutItemCollectionDetail::RefreshUi(const CardCollectionInfo* cardInfo) {
  if (_collectionDetailsUiRoot) _collectionDetailsUiRoot->SetActive(cardInfo != nullptr);
  if (_ownedCont) _ownedCont->SetText(OwnedText(cardInfo ? cardInfo->OwnedCount : 0));
  if (_craftingIcon)
    _craftingIcon->SetSprite(cardInfo && cardInfo->CanBeCrafted ? _craftEnabledSprite : _craftDisabledSprite);
}

}  // namespace Corvane
