/*
 * Runs the deck editing screen: it lays the deck out in columns, sets up the card filter and saves
 * the deck. The constructor starts the search for the view model, and the start, rebuild and save
 * routines wait for it. Model updates start Rebuild, which fetches the partial deck info and
 * passes it to SetDeckList; AddCard and RemoveCard change only the model and leave the redrawing
 * to those updates. One save runs at a time, guarded by _saving, and _resumeSave lets OnEnable
 * restart a save cut off by disabling the screen.
 */
#include "decks/DeckEdit.h"

#include <algorithm>
#include <any>
#include <string>
#include <utility>

#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CollectionFilterController.h"
#include "collection/CollectionFilterDialog.h"
#include "collection/CollectionFilterPanel.h"
#include "collection/ICardListViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "decks/DeckEditDialogs.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckNameEdit.h"
#include "decks/DeckResponse.h"
#include "decks/DeckRulesDialog.h"
#include "decks/WayriderColumn.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "rewards/RewardContext.h"

ENGINE_TYPE(Corvane::DeckEdit, engine::Behaviour);
ENGINE_TYPE_INSTANTIATE(Corvane::DeckEdit);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

DeckEdit::DeckEdit() : _deckEditViewModel(DynamicRef<>::SearchByType<DeckEditViewModel>()) {}
DeckEdit::~DeckEdit() = default;

CardPreviewData DeckEdit::Tile(const DeckValidationResponse::DeckEntry& entry) {
  return {entry.Id, entry.Variant, entry.Count, !entry.DeckInvalidationReasons.empty()};
}

// The land is shown in the hero's column, so entries with its id are left out here, whatever their
// variant. Without a land every entry becomes a tile.
std::vector<CardPreviewData> DeckEdit::Tiles(const DeckValidationResponse& deck) {
  std::vector<CardPreviewData> tiles;
  for (const DeckValidationResponse::DeckEntry& entry : deck.Deck)
    if (!deck.Land || entry.Id != deck.Land->Id) tiles.push_back(Tile(entry));
  return tiles;
}

void DeckEdit::SetPortraitAlpha(float alpha) {
  if (_portraitCanvasGroup) _portraitCanvasGroup->SetAlpha(alpha);
}

void DeckEdit::Start() {
  SetPortraitAlpha(0.0f);
  StartCoroutine(StartRoutine());
}

engine::Routine DeckEdit::StartRoutine() {
  // Without an app or an intent these defaults stand, and the screen treats the deck as new and
  // opens the rules dialog.
  bool isNew = true, fromTemplate = false;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Intent) {
    auto [hasId, id] = app->Intent.TryGetExtra<std::string>("DeckId");
    isNew = !hasId || id.empty();
    // The pointer form of any_cast yields null for another type instead of throwing, so an extra
    // of an unexpected type simply does not count as a template.
    if (const std::any* deck = app->Intent.Extras().Find("DefaultDeck"))
      fromTemplate = std::any_cast<DeckResponse>(deck) || std::any_cast<DeckValidationResponse>(deck);
  }
  // A new deck without a template cannot be closed until the setup below has finished.
  if (_closeButton) _closeButton->SetInteractable(!isNew || fromTemplate);
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) co_return;
  engine::Routine ready = model->IsReady();
  co_await ready;
  auto first = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(first);
  _filterController = CollectionFilterController::ForPanels(model, _filterView, _embeddedFilterView,
                                                            _filterTemplate, _filterContainer);
  // The allowed colours are known only from the verdict, which is why the filter is set up after
  // waiting for it. A faulted verdict leaves the filter without this restriction.
  if (!first->IsFaulted())
    _filterController->SetAllowed(CollectionRequest().WithContainsColors(first->Result().AllowedColors));
  _filterController->OpenFilterDialog(true);
  if (isNew && !fromTemplate) OpenRulesDialog();
  if (_closeButton) _closeButton->SetInteractable(true);
  // Remembered so that OnDestroy removes the handlers from the very model they were added to.
  // Updates raised during setup have no listener yet; the UpdateUi call at the end draws the
  // current state instead.
  _subscribed = model;
  model->OnPartialDeckUpdated.Add(this, [this] { UpdateUi(); });
  model->OnCardListUpdated.Add(this, [this] { UpdateUi(); });
  UpdateUi();
}

void DeckEdit::OnEnable() {
  if (!_resumeSave) return;
  _resumeSave = false;
  // SaveDeck returns at once while this is set. The resumed save starts from the beginning, name
  // check included.
  _saving = false;
  SaveDeck();
}

void DeckEdit::OnDestroy() {
  _filterController.reset();
  if (_subscribed) {
    _subscribed->OnPartialDeckUpdated.RemoveAll(this);
    _subscribed->OnCardListUpdated.RemoveAll(this);
  }
}

void DeckEdit::UpdateUi() {
  if (isActiveAndEnabled()) StartCoroutine(Rebuild());
}

engine::Routine DeckEdit::Rebuild() {
  // The portrait stays hidden while the deck is fetched and shown again even if the info is
  // faulted, in which case the old list remains.
  SetPortraitAlpha(0.0f);
  // The model raises its update while it is still storing the verdict: asking
  // for it again at once would start another validation that raises again.
  co_await engine::NextFrame{};
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) co_return;
  auto info = model->GetPartialDeckInfo(false);
  co_await engine::EnumPtr(info);
  if (!info->IsFaulted()) SetDeckList(info->Result());
  SetPortraitAlpha(1.0f);
}

// Grows the list of columns until the index exists and reuses them afterwards, so a shorter deck
// leaves spare columns behind. Returns an empty reference when there is no template.
engine::Ref<DeckColumn> DeckEdit::GetDeckColumnInstance(std::size_t index) {
  while (index >= _deckColumnInstances.size()) {
    if (!_deckColumnTemplate) return {};
    _deckColumnInstances.push_back(engine::Instantiate(*_deckColumnTemplate, _layoutGroup.get()));
  }
  return _deckColumnInstances[index];
}

void DeckEdit::SetDeckList(const DeckValidationResponse& deck) {
  StartCoroutine(ShowWayrider(deck));
  const std::vector<CardPreviewData> tiles = Tiles(deck);
  std::size_t counted = 0;
  // A negative count is taken as zero, as the cast would otherwise turn it into a huge size.
  for (const CardPreviewData& tile : tiles) counted += static_cast<std::size_t>(std::max(0, tile.Count));
  const auto maxSize = static_cast<std::size_t>(std::max(0, deck.DeckDetails.MaxDeckSize));
  // Copies use up the deck size, but a tile takes one position whatever its count. With a maximum
  // of 30 and tiles of 2, 2 and 1 copies, 5 are counted, 25 places stay empty and there are 3 + 25
  // = 28 positions. An overfull deck gives 0 instead of wrapping around.
  const std::size_t empty = maxSize > counted ? maxSize - counted : 0;
  const std::size_t positions = tiles.size() + empty;
  std::size_t position = 0, column = 0;
  const DeckRow::OnInspect inspect = [this](const CardPreviewData& card) { InspectCard(card); };
  // SetDeckColumn moves position forward, and the loop relies on that to end. With 28 positions
  // and ten slots per column, the columns would start at 0, 10 and 20.
  while (position < positions) {
    engine::Ref<DeckColumn> target = GetDeckColumnInstance(column++);
    if (!target || target->Slots.empty()) break;  // a template without slots cannot lay anything out
    target->SetDeckColumn(tiles, empty, position, inspect);
  }
  // Columns left from a longer deck start past the last position, so they have no tile or empty
  // place to show.
  for (; column < _deckColumnInstances.size(); ++column) {
    std::size_t unused = positions;
    _deckColumnInstances[column]->SetDeckColumn(tiles, empty, unused, nullptr);
  }
  // A pinning still under way belongs to the previous layout and must not run alongside the new
  // one.
  if (_pinning) _pinning.Stop();
  _pinning = StartCoroutine(PinClassCards());
}

// Takes the deck by value because the routine may outlive the reference its caller holds.
engine::Routine DeckEdit::ShowWayrider(DeckValidationResponse deck) {
  if (!_wrColumnInstance) {
    if (!_wrColumnTemplate) co_return;
    _wrColumnInstance = engine::Instantiate(*_wrColumnTemplate, _layoutGroup.get());
    // Made before any deck column, so it stays first in the layout.
    _wrColumnInstance->transform().SetSiblingIndex(0);
  }
  std::optional<CardPreviewData> land;
  if (deck.Land) land = Tile(*deck.Land);
  engine::Routine show = _wrColumnInstance->SetUi(deck.Wayrider, land,
                                                  [this](const CardPreviewData& card) { InspectCard(card); });
  co_await show;
}

engine::Routine DeckEdit::PinClassCards() {
  engine::Routine pin = DeckRow::PinClassCards(
      std::vector<engine::Ref<DeckRow>>(_deckColumnInstances.begin(), _deckColumnInstances.end()),
      _pinnedSlots);
  co_await pin;
  _pinning = {};
}

void DeckEdit::InspectCard(const CardPreviewData& card) {
  CardVariantData data(card.Id, card.Variant, card.Count);
  auto context = InspectBuilder::DeckEditInspect(std::make_shared<RewardContext>(data));
  // The app runs the dialog's routine, so disabling this screen does not stop it.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

void DeckEdit::AddCard(const CardCollectionInfo& cardInfo) {
  // Does not wait for the search: until the model is found, the call has no effect.
  if (engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value())
    model->AddToDeckList(cardInfo.Id(), cardInfo.Variant());
}

void DeckEdit::RemoveCard(const CardCollectionInfo& cardInfo) {
  if (engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value()) model->RemoveFromDeckList(cardInfo);
}

void DeckEdit::OpenRulesDialog() {
  if (_rulesDialogTemplate) _rulesDialogTemplate->Show();
}

void DeckEdit::SaveDeck() {
  if (_saving) return;
  _saving = true;
  StartCoroutine(SaveDeckRequest());
}

engine::Routine DeckEdit::SaveDeckRequest() {
  // The next SaveDeck starts afresh however this routine ends; disabling the
  // screen stops it and enabling the screen starts it again.
  struct Forget {
    // A counted reference instead of a plain pointer, so that the destructor can test whether the
    // screen still exists.
    engine::Ref<DeckEdit> screen;
    bool finished = false;
    ~Forget() {
      if (!screen) return;
      // Unfinished on a disabled screen means the routine was cut off. Exits that end the attempt
      // set finished first, so enabling the screen does not repeat them.
      if (!finished && !screen->isActiveAndEnabled()) screen->_resumeSave = true;
      screen->_saving = false;
    }
  } forget{engine::Ref<DeckEdit>(this)};
  if (_deckNameEdit) {
    engine::Routine submit = _deckNameEdit->OnInputSubmittedRoutine();
    co_await submit;
    // A rejected name ends the attempt before the dialog opens and before the model is asked to
    // save.
    if (!_deckNameEdit->IsValidDeckName) {
      forget.finished = true;
      co_return;
    }
  }
  engine::Ref<DeckEditDialog> dialog =
      _deckEditDialogTemplate ? _deckEditDialogTemplate->Show() : engine::Ref<DeckEditDialog>();
  // Shared by the failing steps below: the dialog stays open with the failure text.
  auto fail = [&] {
    if (!dialog) return;
    dialog->SetDialogText(LocalizationSource::GetText(DeckEditDialog::SaveFailedKey));
    dialog->ToggleObjectsWhileSaving(true);
  };
  if (dialog) {
    dialog->ToggleObjectsWhileSaving(false);
    dialog->SetDialogText(LocalizationSource::GetText(DeckEditDialog::SavingKey));
  }
  co_await _deckEditViewModel->Wait();
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel->Value();
  if (!model) {
    fail();
    forget.finished = true;
    co_return;
  }
  auto verdict = model->GetPartialDeckInfo(true);
  co_await engine::EnumPtr(verdict);
  if (verdict->IsFaulted()) {
    fail();
    forget.finished = true;
    co_return;
  }
  // A valid deck is saved and the screen left. For an invalid one the answer decides: the first
  // callback saves and leaves, the second leaves without saving. Closing the question without
  // either, or having no question to show, does neither.
  bool save = true, leave = true;
  if (!verdict->Result().IsValid) {
    save = leave = false;
    engine::Ref<InvalidDeckSaveDialog> question;
    if (_invalidDeckSaveDialogTemplate)
      question = _invalidDeckSaveDialogTemplate->Show([&] { save = leave = true; }, [&] { leave = true; });
    if (question) {
      question->SetInvalidReasons(verdict->Result());
      while (question && question->IsOpen()) co_await engine::NextFrame{};
    }
  }
  if (save) {
    auto saved = model->SaveDeck();
    co_await engine::EnumPtr(saved);
    if (saved->IsFaulted()) {
      fail();
      forget.finished = true;
      co_return;
    }
  }
  if (leave) {
    if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
      // The value this screen was opened with is handed on to the next scene. Without one the
      // extra is still put, holding an empty value.
      std::optional<std::string> snap;
      if (app->Intent)
        if (auto [has, value] = app->Intent.TryGetExtra<std::string>("MainMenuSnap"); has) snap = value;
      Tolvar::Intent intent = app->CreateIntent("HUD");
      if (snap)
        intent.PutExtra("MainMenuSnap", *snap);
      else
        intent.PutExtra("MainMenuSnap", std::any());
      intent.PutExtra("CollectionTab", std::string("WayriderSelect"));
      app->StartScene(std::move(intent), true, false);
    }
  }
  // Also reached when the player chose neither to save nor to leave; the dialog then goes away and
  // the editor stays open.
  if (dialog) {
    dialog->Dismiss();
    dialog->ToggleObjectsWhileSaving(true);
  }
  forget.finished = true;
}

}  // namespace Corvane
