/*
 * Drives a card list's filter panel: toggles, a keyword field, three choice buttons and a card
 * count. Toggles and keyword change the inner view, which builds the request; sort, ownership and
 * foil choices go straight to the list's view model, whose update events come back to redraw the
 * buttons and the count. Start wires the toggles and then loads the initial request, while
 * enabling subscribes to the model and starts a single clean-up that hides set and type toggles no
 * card uses. Two flags order these steps: the clean-up waits until the subscription and the wiring
 * are both done.
 */
#include "collection/CollectionFilterPanel.h"

#include <algorithm>
#include <set>

#include <boost/describe/enum_to_string.hpp>

#include "collection/CollectionFilterController.h"
#include "collection/CollectionFilterIcons.h"
#include "collection/CollectionFilterToggle.h"
#include "collection/ICardListViewModel.h"
#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "common/MirelleInputFieldHandler.h"
#include "common/StringExtensions.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::CollectionFilterPanel, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::CollectionFilterPanel);

namespace Corvane {
CollectionFilterPanel::CollectionFilterPanel()
    : _viewModel(DynamicRef<>::SearchByType<ICardListViewModel>()) {
  // A handler, when there is one, owns the field's text; otherwise the field is set without
  // notifying, so a shown keyword is not taken for an edit.
  _view.OnKeywordShown.Add(this, [this](const std::string& keyword) {
    if (_keywordHandler)
      _keywordHandler->SetText(keyword);
    else if (KeywordInput)
      KeywordInput->SetTextWithoutNotify(keyword);
  });
  // The view already holds the new choices here, so none are passed and the toggles are just wired
  // again.
  _view.OnAllowedChanged.Add(this, [this] { SetAllowedChoices(std::nullopt); });
}

CollectionFilterPanel::~CollectionFilterPanel() {
  _view.OnKeywordShown.RemoveAll(this);
  _view.OnAllowedChanged.RemoveAll(this);
}

void CollectionFilterPanel::OnEnable() {
  StartCoroutine(RegisterViewModelEvents());
  // Runs until it has finished once; _cleaning keeps a second run from starting beside the first.
  if (!_buttonsCleaned && !_cleaning) StartCoroutine(ButtonSetup());
}

void CollectionFilterPanel::Start() {
  _started = true;
  // The toggles must be wired before the request is loaded, so that their redraws hear the changes
  // it makes.
  SetAllowedChoices(std::nullopt);
  if (KeywordInput) {
    _keywordHandler = KeywordInput->gameObject().GetComponent<MirelleInputFieldHandler>();
    KeywordInput->onEndEdit.AddListener(this, &CollectionFilterPanel::OnKeywordEdited);
    _listenedField = KeywordInput;
  }
  const CollectionRequest initial = _initialRequest.value_or(CollectionRequest());
  _initialRequest.reset();
  _view.InitializeFromRequest(initial);
  UpdateCount();
}

void CollectionFilterPanel::Update() {
  if (!KeywordInput || !KeywordInput->isFocused() || KeywordInput->readOnly()) return;
  if (_keywordHandler && !_keywordHandler->IsValid()) return;
  const std::string text = _keywordHandler ? _keywordHandler->Text() : KeywordInput->text();
  if (text.empty()) return;
  std::string kept = StringExtensions::FilterUnsupportedInput(text);
  // Text the filter leaves as it is must not be written back, or the field would be set on every
  // frame while focused.
  if (kept == text) return;
  if (_keywordHandler)
    _keywordHandler->SetText(std::move(kept));
  else
    KeywordInput->SetText(std::move(kept));
}

void CollectionFilterPanel::OnDisable() {
  UnsubscribeViewModel();
  // Holds back choice changes and the clean-up until the next enabling has subscribed again.
  _setupComplete = false;
  // A clean-up cut short runs again at the next enabling.
  _cleaning = false;
}

void CollectionFilterPanel::OnDestroy() {
  UnsubscribeViewModel();
  if (_listenedField) _listenedField->onEndEdit.RemoveAll(this);
  _listenedField = {};
  _view.OnRequestChanged.Clear();
}

void CollectionFilterPanel::UnsubscribeViewModel() {
  if (_subscribed) {
    _subscribed->OnSortModeUpdated.RemoveAll(this);
    _subscribed->OnCardListUpdated.RemoveAll(this);
    _subscribed->OnOwnershipUpdated.RemoveAll(this);
    _subscribed->OnFoilUpdated.RemoveAll(this);
  }
  _subscribed = {};
}

engine::Routine CollectionFilterPanel::RegisterViewModelEvents() {
  co_await _viewModel->Wait();
  engine::Ref<ICardListViewModel> model = _viewModel->Value();
  if (!model) co_return;
  UnsubscribeViewModel();
  model->OnSortModeUpdated.Add(this, &CollectionFilterPanel::UpdateSortButton);
  model->OnCardListUpdated.Add(this, &CollectionFilterPanel::UpdateCount);
  model->OnOwnershipUpdated.Add(this, &CollectionFilterPanel::UpdateOwnershipButton);
  model->OnFoilUpdated.Add(this, &CollectionFilterPanel::UpdateFoilButton);
  _subscribed = model;
  // Set last, since the routines waiting on it rely on the handlers being in place.
  _setupComplete = true;
}

void CollectionFilterPanel::InitializeFromRequest(const CollectionRequest& request) {
  if (!_started) {
    // The start applies it after wiring; of several requests given before then, the last one
    // counts.
    _initialRequest = request;
    return;
  }
  _initialRequest.reset();
  _view.InitializeFromRequest(request);
}

// ---- toggles ----

void CollectionFilterPanel::SetAllowedChoices(const std::optional<CollectionRequest>& allowed) {
  if (allowed) _view.Allowed = *allowed;
  // Before start only kept: the start wires the toggles shown then.
  if (!_started) return;
  for (auto* event : {&_view.OnColorsChanged, &_view.OnTypesChanged, &_view.OnRaritiesChanged,
                      &_view.OnCostsChanged, &_view.OnSetChanged}) {
    // Only the toggles' redraws go: the view's own publishing stays.
    for (const auto& toggle : gameObject().GetComponentsInChildren<CollectionFilterToggle>(true))
      event->RemoveAll(toggle.get());
  }
  // Only active toggles are wired. The loop above also covers inactive ones, so a toggle hidden
  // since the last wiring loses its redraw.
  for (const auto& toggle : gameObject().GetComponentsInChildren<CollectionFilterToggle>(false))
    WireToggle(*toggle);
  // Raised after the wiring because CleanButtons hides its toggles, and the loop above would then
  // miss them.
  _existingTogglesWired = true;
}

// Connects a toggle to the view's toggle and query functions for its kind, and puts the returned
// redraw on the event of that kind. The functions hold a reference to _view, so a wired toggle
// must not be used after the panel is gone.
void CollectionFilterPanel::WireToggle(CollectionFilterToggle& toggle) {
  CollectionFilterView& v = _view;
  engine::Event<bool>* redrawOn = nullptr;
  std::function<void(bool)> redraw;
  switch (toggle.FilterSet) {
    case CollectionFilterSet::Mana:
      redraw = toggle.Wire([&v](const std::string& k) { v.ToggleCost(k); },
                           [&v](const std::string& k) { return v.IsCostSet(k); }, false);
      redrawOn = &v.OnCostsChanged;
      break;
    case CollectionFilterSet::Color: {
      const auto& colours = _view.Allowed.Colors();
      // An empty allowed list restricts nothing. With A and B allowed, a toggle for C is disabled.
      const bool disabled =
          !colours.empty() && std::find(colours.begin(), colours.end(), toggle.Value) == colours.end();
      redraw = toggle.Wire([&v](const std::string& k) { v.ToggleColor(k); },
                           [&v](const std::string& k) { return v.IsColorSet(k); }, disabled);
      redrawOn = &v.OnColorsChanged;
      break;
    }
    case CollectionFilterSet::Type:
      redraw = toggle.Wire([&v](const std::string& k) { v.ToggleType(k); },
                           [&v](const std::string& k) { return v.IsTypeSet(k); }, false);
      redrawOn = &v.OnTypesChanged;
      break;
    case CollectionFilterSet::Rarity:
      redraw = toggle.Wire([&v](const std::string& k) { v.ToggleRarity(k); },
                           [&v](const std::string& k) { return v.IsRaritySet(k); }, false);
      redrawOn = &v.OnRaritiesChanged;
      break;
    case CollectionFilterSet::Set:
      redraw = toggle.Wire([&v](const std::string& k) { v.ToggleSet(k); },
                           [&v](const std::string& k) { return v.IsCardSetSet(k); }, false);
      redrawOn = &v.OnSetChanged;
      break;
  }
  if (redrawOn) {
    // The toggle is the key of its handler, so wiring it again replaces the redraw instead of
    // doubling it.
    redrawOn->RemoveAll(&toggle);
    redrawOn->Add(&toggle, std::move(redraw));
  }
}

engine::Routine CollectionFilterPanel::ButtonSetup() {
  _cleaning = true;
  bool sets = false, types = false;
  StartCoroutine(CleanButtons(Container::Sets, &sets));
  StartCoroutine(CleanButtons(Container::Types, &types));
  while (!sets || !types) {
    // OnDisable has cleared the flag: end without setting _buttonsCleaned, so that the next
    // enabling starts over.
    if (!_cleaning) co_return;
    co_await engine::NextFrame{};
  }
  _cleaning = false;
  _buttonsCleaned = true;
}

engine::Routine CollectionFilterPanel::CleanButtons(Container which, bool* done) {
  const engine::Ref<engine::GameObject> parent =
      which == Container::Sets ? _cardSetButtonParent : _cardTypeButtonParent;
  if (!parent) {
    *done = true;
    co_return;
  }
  while (!_setupComplete || !_existingTogglesWired) co_await engine::NextFrame{};
  const auto toggles = parent->GetComponentsInChildren<CollectionFilterToggle>(true);
  // Tells later which toggles were active, and so already wired, before all of them are hidden.
  std::vector<bool> wasShown;
  for (const auto& toggle : toggles) {
    wasShown.push_back(toggle->gameObject().activeSelf());
    toggle->gameObject().SetActive(false);
  }
  engine::Ref<ICardListViewModel> model = _viewModel->Value();
  if (!model) co_return;
  auto all = model->GetAllCardsList();
  co_await engine::EnumPtr(all);
  std::set<std::string> names;
  if (!all->IsFaulted() && all->Result()) {
    for (const PlayerCardResponse& card : *all->Result()) {
      const char* name = which == Container::Sets ? boost::describe::enum_to_string(card.SetId, nullptr)
                                                  : boost::describe::enum_to_string(card.CardType, nullptr);
      // enum_to_string gives the passed nullptr for a value without a described name; such a card
      // keeps no toggle shown.
      if (name) names.insert(name);
    }
  }
  for (std::size_t i = 0; i < toggles.size(); ++i) {
    CollectionFilterToggle& toggle = *toggles[i];
    // With cards from sets A and B, the toggles for A and B return and C stays hidden; the
    // signature toggle returns whatever the cards are.
    const bool show = names.count(toggle.Value) > 0 ||
                      (which == Container::Sets && toggle.Value == GameConstants::SignatureValue);
    if (!show) continue;
    toggle.gameObject().SetActive(true);
    // Toggles active before were wired at the start; wiring the rest here gives them their redraw.
    if (!wasShown[i]) WireToggle(toggle);
  }
  if (which == Container::Sets)
    _view.OnSetChanged(false);
  else
    _view.OnTypesChanged(false);
  *done = true;
}

// ---- keyword ----

void CollectionFilterPanel::OnKeywordEdited(const std::string&) { StartCoroutine(PublishKeyword()); }

engine::Routine CollectionFilterPanel::PublishKeyword() {
  if (!isActiveAndEnabled()) co_return;
  if (_keywordHandler) co_await _keywordHandler->WaitForPendingText();
  _view.Keyword = _keywordHandler ? _keywordHandler->Text() : (KeywordInput ? KeywordInput->text() : "");
  _view.RebuildRequest(true);
}

// ---- choice buttons ----

engine::Routine CollectionFilterPanel::ChangeChoice(bool* idle,
                                                    std::function<void(ICardListViewModel&)> apply) {
  while (!_setupComplete) co_await engine::NextFrame{};
  // Reached only after the subscription, so update events the change raises find the button
  // redraws.
  if (engine::Ref<ICardListViewModel> model = _viewModel->Value()) apply(*model);
  *idle = true;
}

void CollectionFilterPanel::SetSortMode(const std::string& name) {
  // A choice made while an earlier one still waits for the setup is dropped, not queued.
  if (!_sortModeRoutineDone) return;
  _sortModeRoutineDone = false;
  // The name is captured by value because the change may run frames after the caller's string is
  // gone.
  StartCoroutine(ChangeChoice(&_sortModeRoutineDone, [name](ICardListViewModel& model) {
    if (auto mode = CollectionFilterController::ParseMember<CollectionSortMode>(name))
      model.SetCardSort(*mode);
  }));
}

void CollectionFilterPanel::SetOwnershipFilter(const std::string& name) {
  if (!_ownershipRoutineDone) return;
  _ownershipRoutineDone = false;
  StartCoroutine(ChangeChoice(&_ownershipRoutineDone, [name](ICardListViewModel& model) {
    if (auto f = CollectionFilterController::ParseMember<CollectionOwnershipFilter>(name))
      model.SetOwnershipFilter(*f);
  }));
}

void CollectionFilterPanel::SetFoilFilter(const std::string& name) {
  if (!_foilFilterRoutineDone) return;
  _foilFilterRoutineDone = false;
  StartCoroutine(ChangeChoice(&_foilFilterRoutineDone, [name](ICardListViewModel& model) {
    if (auto f = CollectionFilterController::ParseMember<CollectionFoilFilter>(name)) model.SetFoilFilter(*f);
  }));
}

void CollectionFilterPanel::UpdateSortButton() {
  if (_sortModeText && isActiveAndEnabled()) StartCoroutine(RedrawChoice(0));
}
void CollectionFilterPanel::UpdateOwnershipButton() {
  if (_ownershipText && isActiveAndEnabled()) StartCoroutine(RedrawChoice(1));
}
void CollectionFilterPanel::UpdateFoilButton() {
  if (_foilText && isActiveAndEnabled()) StartCoroutine(RedrawChoice(2));
}

// Draws one choice button: 0 is sort, 1 is ownership, anything else is foil. The value is read
// from the model after the wait, so redraws started in quick succession show the latest.
engine::Routine CollectionFilterPanel::RedrawChoice(int which) {
  co_await _viewModel->Wait();
  engine::Ref<ICardListViewModel> model = _viewModel->Value();
  if (!model) co_return;
  const CollectionFilterIcons* icons = _collectionFilterIcons ? _collectionFilterIcons.get() : nullptr;
  // Used when there is no icon set, without copying a vector; an empty list has no valid index, so
  // the image keeps its sprite.
  static const std::vector<engine::Ref<engine::Sprite>> none;
  if (which == 0) {
    const CollectionSortMode mode = model->GetCardSort();
    if (_sortModeText) _sortModeText->SetText(CollectionFilterView::ChoiceText("sortBy", mode));
    CollectionFilterIcons::TrySetSpriteForImage(_sortModeImage, icons ? icons->SortModeSprites : none,
                                                static_cast<int32_t>(mode));
  } else if (which == 1) {
    const CollectionOwnershipFilter filter = model->GetOwnershipFilter();
    if (_ownershipText) _ownershipText->SetText(CollectionFilterView::ChoiceText("ownershipFilter", filter));
    CollectionFilterIcons::TrySetSpriteForImage(_ownershipImage, icons ? icons->OwnershipSprites : none,
                                                static_cast<int32_t>(filter));
  } else {
    const CollectionFoilFilter filter = model->GetFoilFilter();
    if (_foilText) _foilText->SetText(CollectionFilterView::ChoiceText("foilFilter", filter));
    CollectionFilterIcons::TrySetSpriteForImage(_foilImage, icons ? icons->FoilSprites : none,
                                                static_cast<int32_t>(filter));
  }
}

// ---- count ----

void CollectionFilterPanel::UpdateCount() {
  if (CountText && isActiveAndEnabled()) StartCoroutine(RedrawCount());
}

engine::Routine CollectionFilterPanel::RedrawCount() {
  // Shown while the list loads, and left in place if there is no model or the list fails.
  CountText->SetText(CollectionFilterView::CountPending);
  co_await _viewModel->Wait();
  engine::Ref<ICardListViewModel> model = _viewModel->Value();
  if (!model) co_return;
  auto list = model->GetCardList();
  co_await engine::EnumPtr(list);
  // Checked again because the label can be destroyed during the waits.
  if (list->IsFaulted() || !list->Result() || !CountText) co_return;
  CountText->SetText(CollectionFilterView::CountText(*list->Result()));
}

}  // namespace Corvane
