/*
 * Lets the player add, remove and craft copies of a card, both from the inspect view and from the
 * strips in the card list. The inspect section asks the editor's model for the card's state, sends
 * its requests there or to the crafting model, and redraws through SetupButtons once a request
 * ends. A strip sends no requests itself: it copies the record of its list item and raises events,
 * which BindToScreen forwards to the DeckEdit screen.
 */
#include "decks/DeckEditInspectActions.h"

#include <utility>
#include <vector>

#include "cards/view/CardLoadingLayoutItem.h"
#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "decks/DeckEdit.h"
#include "decks/DeckValidationManager.h"
#include "engine/TypeRegistration.h"
#include "net/RequestFault.h"

ENGINE_TYPE(Corvane::DeckEditInspectActions, Corvane::InspectViewDeckEditActionSection);
ENGINE_TYPE(Corvane::CardLoadingLayoutItemDeckEdit, engine::Behaviour);

namespace Corvane {
namespace {

// This helper and the ones below skip widgets that are not set, so a layout may leave some out.
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}
template <class R>
void Show(const R& object, bool on) {
  if (object) object->gameObject().SetActive(on);
}
void ShowObject(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}
// One copy or more gives the enabled tint; zero gives the disabled one.
void Tint(const engine::Ref<engine::Image>& icon, int32_t count, engine::Color enabled,
          engine::Color disabled) {
  if (icon) icon->SetColor(count >= 1 ? enabled : disabled);
}

}  // namespace

DeckEditInspectActions::DeckEditInspectActions()
    : _deckEditViewModel(DynamicRef<>::SearchByType<DeckEditViewModel>()),
      _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}
DeckEditInspectActions::~DeckEditInspectActions() = default;

// The handler captures this, so it must be removed before the section goes away.
void DeckEditInspectActions::OnDestroy() {
  if (_subscribed && _craftingViewModel->Value()) _subscribed->OnCardCrafted.RemoveAll(this);
  _subscribed = {};
}

// The order matters: the recipe is settled first because SetupButtons reads it to show the craft
// button and the spacers.
engine::Routine DeckEditInspectActions::SetCard(std::string cardId, std::string variant) {
  CardId = std::move(cardId);
  Variant = std::move(variant);
  co_await _craftingViewModel->Wait();
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value()) {
    auto info = crafting->GetCraftingInfo();
    co_await engine::EnumPtr(info);
    // Dropped before the result is read, so a failed fetch or a card without a recipe does not
    // keep the previous card's recipe.
    _craftingRecipe.reset();
    // Result() hands out a copy: the recipe is read while it is alive.
    const std::optional<CraftingInfo> fetched = info->IsFaulted() ? std::nullopt : info->Result();
    if (fetched)
      if (const CraftingInfo::RecipeInfo* recipe = fetched->TryGetRecipe(CardId, Variant))
        _craftingRecipe = *recipe;
  }
  engine::Routine setup = SetupButtons();
  co_await setup;
  if ((_subscribed = _craftingViewModel->Value()))
    _subscribed->OnCardCrafted.Add(this, [this] { RefreshUi(); });
}

// An inactive section is not redrawn.
void DeckEditInspectActions::RefreshUi() {
  if (isActiveAndEnabled()) StartCoroutine(SetupButtons());
}

// No count blanks the text, unlike a count of zero, which prints "0"; both give the disabled tint.
void DeckEditInspectActions::SetCount(std::optional<int32_t> count) {
  if (_deckCountText) _deckCountText->SetText(count ? std::to_string(*count) : std::string());
  Tint(_inDeckIcon, count.value_or(0), _inDeckIconEnabledTint, _inDeckIconDisabledTint);
}

// Both buttons go off before the first wait and come back only from a fetched entry, so on each
// early return below they stay off.
engine::Routine DeckEditInspectActions::SetupButtons() {
  Interactable(_addButton, false);
  Interactable(_removeButton, false);
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) co_return;
  // Polls once a frame until the validation manager exists and is initialized. The model is tested
  // again each time because it may disappear during the wait, which is also why it is checked
  // after the loop.
  while (model && (!model->GetDeckValidationManager() || !model->GetDeckValidationManager()->IsInitialized))
    co_await engine::NextFrame{};
  if (!model) co_return;
  auto info = model->GetEditInfo(CardId, Variant);
  co_await engine::EnumPtr(info);
  if (info->IsFaulted()) {
    // A card the deck information does not list at all: none in the deck.
    const std::optional<RequestFault> fault = RequestFault::Of(info->RequestException());
    // Other faults leave the count and the tint as they were.
    if (fault && fault->Kind() == Tolvar::WebManager::WebFailureKind::NoData) {
      if (_deckCountText) _deckCountText->SetText("0");
      Tint(_inDeckIcon, 0, _inDeckIconEnabledTint, _inDeckIconDisabledTint);
    }
    co_return;
  }
  const DeckValidationResponse::DeckEntry& entry = info->Result();
  // When the card can replace others, add stays usable even if CanAdd is false, and remove is
  // hidden. With Count 1, CanAdd false and one entry in CanReplace, the text reads "1", add is on
  // and remove is gone.
  const bool replaces = entry.CanReplace && !entry.CanReplace->empty();
  SetCount(entry.Count);
  Interactable(_addButton, entry.CanAdd || replaces);
  Show(_removeButton, !replaces);
  Interactable(_removeButton, entry.CanRemove);
  Show(_craftButton, _craftingRecipe.has_value());
  // The spacers hide only when remove and craft are both hidden, which leaves add alone.
  ShowObject(_spacer1, !replaces || _craftingRecipe.has_value());
  ShowObject(_spacer2, !replaces || _craftingRecipe.has_value());
}

// The redraw follows however the request ended, since its outcome is not examined here.
template <class Ptr>
engine::Routine DeckEditInspectActions::RunThenRedraw(Ptr request) {
  co_await engine::EnumPtr(request);
  engine::Routine setup = SetupButtons();
  co_await setup;
}

// A null request, or a section that is not active, starts no routine and so no redraw.
template <class Ptr>
void DeckEditInspectActions::RunAction(Ptr request) {
  if (request && isActiveAndEnabled()) StartCoroutine(RunThenRedraw(std::move(request)));
}

void DeckEditInspectActions::OnAddClicked() {
  if (engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value())
    RunAction(model->AddToDeckList(CardId, Variant));
}

void DeckEditInspectActions::OnRemoveClicked() {
  // Each press asks for one copy to be removed.
  if (engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value())
    RunAction(model->RemoveFromDeckList(std::vector<DeckCard>{DeckCard(CardId, Variant, 1)}));
}

void DeckEditInspectActions::OnCraftClicked() {
  if (!_craftingRecipe) return;
  if (engine::Ref<CraftingViewModel> crafting = _craftingViewModel->Value())
    RunAction(crafting->ViewRecipeDialog(*_craftingRecipe));
}

CardLoadingLayoutItemDeckEdit::CardLoadingLayoutItemDeckEdit() = default;
CardLoadingLayoutItemDeckEdit::~CardLoadingLayoutItemDeckEdit() = default;

// FollowItem is called right after subscribing, because the item may already have had its record
// set and would not announce it again.
void CardLoadingLayoutItemDeckEdit::Awake() {
  if (_add) _add->onClick.AddListener(this, &CardLoadingLayoutItemDeckEdit::OnAddClicked);
  if (_remove) _remove->onClick.AddListener(this, &CardLoadingLayoutItemDeckEdit::OnRemoveClicked);
  if ((_item = gameObject().GetComponent<CardLoadingLayoutItem>())) {
    _item->OnCardInfoSet.Add(this, [this] { FollowItem(); });
    FollowItem();
  }
}

void CardLoadingLayoutItemDeckEdit::Start() {
  // A strip outside a list item has nothing to bind.
  if (_item) StartCoroutine(BindToScreen());
}

// Undoes the bindings made in Awake, all of them keyed by this.
void CardLoadingLayoutItemDeckEdit::OnDestroy() {
  if (_add) _add->onClick.RemoveAll(this);
  if (_remove) _remove->onClick.RemoveAll(this);
  if (_item) _item->OnCardInfoSet.RemoveAll(this);
  _item = {};
}

void CardLoadingLayoutItemDeckEdit::FollowItem() {
  // The cast gives null for a record of another type or for no record, and RefreshUi then hides
  // the strip.
  if (_item) RefreshUi(dynamic_cast<const DeckEditCardInfo*>(_item->Record().get()));
}

// Until the screen is found, the events have no listener from here.
engine::Routine CardLoadingLayoutItemDeckEdit::BindToScreen() {
  _screen = DynamicRef<>::SearchByType<DeckEdit>();
  co_await _screen->Wait();
  engine::Ref<DeckEdit> screen = _screen->Value();
  if (!screen) co_return;
  // The screen is captured by reference handle and tested on each event, since it may be gone
  // while the strip remains.
  OnAddClick.Add(this, [screen](const CardCollectionInfo& card) {
    if (screen) screen->AddCard(card);
  });
  OnRemoveClick.Add(this, [screen](const CardCollectionInfo& card) {
    if (screen) screen->RemoveCard(card);
  });
}

// The record is copied, so a later click does not depend on the list keeping its own. Null turns
// both buttons off and sets the count to 0.
void CardLoadingLayoutItemDeckEdit::RefreshUi(const DeckEditCardInfo* info) {
  _cardInfo = info ? std::optional<DeckEditCardInfo>(*info) : std::nullopt;
  ShowObject(_extraUiRoot, info != nullptr);
  Interactable(_add, info && info->CanAdd);
  Interactable(_remove, info && info->CanRemove);
  const int32_t count = info ? info->InDeckCount : 0;
  if (_inDeckCount) _inDeckCount->SetText(std::to_string(count));
  Tint(_inDeckIcon, count, _inDeckIconEnabledTint, _inDeckIconDisabledTint);
}

// Without a stored record there is no card to report, so no event is raised.
void CardLoadingLayoutItemDeckEdit::OnAddClicked() {
  if (_cardInfo) OnAddClick(*_cardInfo);
}

void CardLoadingLayoutItemDeckEdit::OnRemoveClicked() {
  if (_cardInfo) OnRemoveClick(*_cardInfo);
}

}  // namespace Corvane
