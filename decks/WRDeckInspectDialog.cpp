/*
 * Shows one deck, which is the player's own, a received one or an event's, and carries out the
 * actions offered on it. Each Show stores its source in _deck, _create or _eventInfo and starts
 * SetupDeckView, which has the deck judged by the edit model and fills the title, hero column,
 * land and rows. Edit, delete, share and export work from _deck, and import works from _create.
 * The view models come from searches begun in the constructor, so routines wait for them before
 * reading their value. A change of the inventory judges the deck again and updates just the
 * warning marks.
 */
#include "decks/WRDeckInspectDialog.h"

#include <algorithm>
#include <any>
#include <stdexcept>
#include <utility>

#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CardCollectionViewModel.h"
#include "common/App.h"
#include "common/AppUIPreferences.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/UIPreferences.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckImportExportManager.h"
#include "decks/DeckSet.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/ImportReplaceDeckDialog.h"
#include "decks/WayriderColumn.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "net/PlayerAPIService.h"
#include "progression/events/EventInfo.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardContext.h"
#include "social/SocialSdkViewModel.h"
#include "social/TeamsChatViewModel.h"
#include "social/screens/TeamsHeaderMenu.h"
#include "telemetry/BiApiService.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"

ENGINE_TYPE(Corvane::WRDeckInspectDialog, CanvasDialog);
ENGINE_TYPE_INSTANTIATE(Corvane::WRDeckInspectDialog);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

// This helper and the next accept an unset button, so callers need not check which buttons a
// dialog has.
void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

// Begins a search for each view model the dialog uses. The value may not be there yet, so each
// routine awaits Wait() first and then still checks Value() for an empty reference.
WRDeckInspectDialog::WRDeckInspectDialog()
    : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _eventsViewModel(DynamicRef<>::SearchByType<::RunBasedEvents::RunBasedEventsViewModel>()),
      _teamsChatViewModel(DynamicRef<>::SearchByType<UI::Teams::TeamsChatViewModel>()),
      _cardCollectionViewModel(DynamicRef<>::SearchByType<CardCollectionViewModel>()),
      _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}
WRDeckInspectDialog::~WRDeckInspectDialog() = default;

// Opens a deck the player holds. The fields are filled before the coroutine starts, because the
// setup chooses its path by which source is set. An empty result means that the stack showed no
// dialog.
engine::Ref<WRDeckInspectDialog> WRDeckInspectDialog::Show(const WRDeckInspectDialog& dialogTemplate,
                                                           const DeckResponse& deck, bool readOnly) {
  engine::Ref<WRDeckInspectDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) return d;
  d->_deck = deck;
  d->_readOnly = readOnly;
  if (d->_deckViewLoadingCircle) d->_deckViewLoadingCircle->SetActive(true);
  d->StartCoroutine(d->SetupDeckView());
  return d;
}

// Opens a deck received from elsewhere. It is read-only whatever its content, and the share type
// and id are kept for the later import and its report.
engine::Ref<WRDeckInspectDialog> WRDeckInspectDialog::Show(const WRDeckInspectDialog& dialogTemplate,
                                                           const CreateDeckResponse& deck,
                                                           DeckShareType shareType, std::string shareId) {
  engine::Ref<WRDeckInspectDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) return d;
  d->_create = deck;
  // A deck sent with plain card ids gets one pair per copy with an empty finish, because the code
  // below reads the pairs. Cards "a", "a", "b" become three pairs, two of them for "a".
  if (!d->_create->CardVariations && d->_create->Cards) {
    d->_create->CardVariations.emplace();
    for (const std::string& id : *d->_create->Cards) d->_create->CardVariations->emplace_back(id, "");
  }
  d->_shareType = shareType;
  d->_shareId = std::move(shareId);
  d->_readOnly = true;
  d->StartCoroutine(d->SetupDeckView());
  return d;
}

engine::Ref<WRDeckInspectDialog> WRDeckInspectDialog::Show(
    const WRDeckInspectDialog& dialogTemplate, std::shared_ptr<const ::RunBasedEvents::EventInfo> event) {
  // Refused before a dialog is made, so no empty dialog is left on the stack.
  if (!event) throw std::invalid_argument("The deck inspect dialog was asked to show no event");
  engine::Ref<WRDeckInspectDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) return d;
  d->_eventInfo = std::move(event);
  d->_readOnly = true;
  if (d->_deckViewLoadingCircle) d->_deckViewLoadingCircle->SetActive(true);
  d->StartCoroutine(d->SetupDeckView());
  return d;
}

// Joins the colours as bits, so repeats give one symbol, and writes them in a fixed order whatever
// the order of the list. Green, White, Green gives the White symbol and then the Green one. An
// empty list, or one whose bits are all zero, gives the Colorless symbol.
std::string WRDeckInspectDialog::AppendDeckColors(const std::vector<SharedConstants::Color>& colors) {
  using C = SharedConstants::Color;
  int32_t all = 0;
  for (C c : colors) all |= static_cast<int32_t>(c);
  if (all == 0) return Format(ManaSpriteFormat, std::string("Colorless"));
  std::string out;
  const std::pair<C, const char*> order[] = {
      {C::White, "White"}, {C::Blue, "Blue"}, {C::Black, "Black"}, {C::Red, "Red"}, {C::Green, "Green"}};
  for (const auto& [c, name] : order)
    if (all & static_cast<int32_t>(c)) out += Format(ManaSpriteFormat, std::string(name));
  return out;
}

// Merges the list into one tile per card id and finish, in order of first appearance. Entries of
// the same card and finish with counts 2 and 1 give one tile with count 3, while another finish of
// that card gets its own tile. The land is left out by its id, as it is shown apart from the rows.
std::vector<CardPreviewData> WRDeckInspectDialog::GroupCards(const std::vector<DeckCard>& list,
                                                             const std::optional<std::string>& landId,
                                                             const DeckValidationResponse& verdict) {
  std::vector<CardPreviewData> out;
  for (const DeckCard& entry : list) {
    if (landId && entry.CardId == *landId) continue;
    auto it = std::find_if(out.begin(), out.end(), [&](const CardPreviewData& c) {
      return c.Id == entry.CardId && c.Variant == entry.VariationId;
    });
    if (it == out.end()) {
      // The mark is set once, when the tile is made. It needs an entry in the verdict with the
      // same id and finish and at least one reason; a card the verdict does not mention is not
      // marked.
      const bool warn = std::any_of(verdict.Deck.begin(), verdict.Deck.end(), [&](const auto& e) {
        return e.Id == entry.CardId && e.Variant == entry.VariationId && !e.DeckInvalidationReasons.empty();
      });
      out.push_back({entry.CardId, entry.VariationId, 0, warn});
      // Adding to the vector may move its elements, so the iterator is taken again before the
      // count is raised.
      it = out.end() - 1;
    }
    it->Count += entry.Count();
  }
  return out;
}

// Copies the row template under the layout group until the index exists. Rows are kept for later
// fills, and the result is empty only when a row is missing and there is no template to copy.
engine::Ref<DeckRow> WRDeckInspectDialog::GetDeckRowInstance(std::size_t index) {
  while (index >= _deckRowInstances.size()) {
    if (!_deckRowTemplate) return {};
    _deckRowInstances.push_back(engine::Instantiate(*_deckRowTemplate, _layoutGroup.get()));
  }
  return _deckRowInstances[index];
}

// Lays the tiles and then the empty places over as many rows as they need. It reads _cardsCounts,
// so GroupCards has to have filled that first.
void WRDeckInspectDialog::PopulateDeck(int32_t deckCount, int32_t maxCount) {
  if (_countText)
    _countText->SetText(Format("{0}/{1} ", deckCount, maxCount) + LocalizationSource::GetText("cards"));
  // Copies still missing from the deck. With 27 of 30 there are 3 empty places, and 10 tiles then
  // make 13 positions. A deck over its maximum gives 0, where a plain unsigned subtraction would
  // wrap to a huge number.
  const std::size_t empty = maxCount > deckCount ? static_cast<std::size_t>(maxCount - deckCount) : 0;
  const std::size_t positions = _cardsCounts.size() + empty;
  std::size_t position = 0, row = 0;
  const DeckRow::OnInspect inspect = [this](const CardPreviewData& card) { InspectDeck(card); };
  while (position < positions) {
    engine::Ref<DeckRow> target = GetDeckRowInstance(row++);
    // SetDeckRow moves the position on by what it places, and the loop ends through that. A row
    // without slots could place nothing and would keep the loop running for ever, so it stops the
    // fill.
    if (!target || target->Slots.empty()) break;
    target->SetDeckRow(_cardsCounts, empty, position, inspect);
  }
  // Rows left from a longer fill are given a start past the last position, so they have nothing to
  // show.
  for (; row < _deckRowInstances.size(); ++row) {
    std::size_t unused = positions;
    _deckRowInstances[row]->SetDeckRow(_cardsCounts, empty, unused, nullptr);
  }
  if (_pinnedSlots) StartCoroutine(DeckRow::PinClassCards(_deckRowInstances, _pinnedSlots));
}

// Hides the loading circle once no row is loading cards any more. It goes over a copy of the row
// list, so rows added during the wait cannot upset the loop, and a row destroyed meanwhile ends
// its own wait.
engine::Routine WRDeckInspectDialog::WaitForDeckLoadingComplete() {
  engine::Ref<WRDeckInspectDialog> self(this);
  std::vector<engine::Ref<DeckRow>> rows = _deckRowInstances;
  if (_landRow) rows.push_back(_landRow);
  for (const engine::Ref<DeckRow>& row : rows)
    while (row && row->CardsLoading()) co_await engine::NextFrame{};
  if (self && _deckViewLoadingCircle) _deckViewLoadingCircle->SetActive(false);
}

// Import takes the place of OK for a received deck. The share button also needs
// _showDeckShareButton, which Start works out, so Start has to run before the setup's last call of
// this method.
void WRDeckInspectDialog::ShowButtons(bool readOnly, bool importMode) {
  ShowButton(_editButton, !readOnly);
  ShowButton(_deleteButton, !readOnly);
  ShowButton(_exportButton, !readOnly);
  ShowButton(_shareButton, !readOnly && _showDeckShareButton);
  ShowButton(_importButton, importMode);
  ShowButton(_okButton, !importMode);
}

// Wraps the setup steps so that the canvas is off while they run and the player does not see a
// half-filled dialog. Both the normal end and an exception go through finish, which switches it on
// again.
engine::Routine WRDeckInspectDialog::SetupDeckView() {
  _setupDone = false;
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(false);
  // However the steps end, the dialog shows what they set up and waits for
  // its rows.
  const auto finish = [self = engine::Ref<WRDeckInspectDialog>(this)] {
    // The lambda holds its own reference, because the dialog may have been closed while the steps
    // were waiting.
    if (!self) return;
    if (engine::Ref<engine::Canvas> canvas = self->Canvas()) canvas->SetEnabled(true);
    self->_setupDone = true;
    if (self->isActiveAndEnabled()) self->StartCoroutine(self->WaitForDeckLoadingComplete());
  };
  engine::Routine steps = SetupDeckViewSteps();
  try {
    co_await steps;
  } catch (...) {
    // The dialog is made visible before the exception goes on, so a failed step does not leave an
    // invisible dialog on the stack.
    finish();
    throw;
  }
  finish();
}

// Readies the model, gives it the deck from whichever source is set, reads back hero, name, list
// and verdict, and then fills the view. The rows come last, because they need the grouped tiles
// and the final counts.
engine::Routine WRDeckInspectDialog::SetupDeckViewSteps() {
  ShowButtons(true, false);
  // The call above has just shown OK. It is hidden too, so none of these buttons is offered until
  // the kind of deck is settled.
  ShowButton(_okButton, false);
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel;
  if (!model) co_return;
  // The dialog's model is made with the dialog, apart from every scene: it
  // judges the deck, the player's own or a received one, with the rules
  // adapter of the scene that opened it.
  if (!model->_deckValidationManager)
    model->_deckValidationManager = DynamicRef<>::FindByType<DeckValidationManager>();
  engine::Routine ready = model->IsReady();
  co_await ready;
  if (_deck) {
    model->Init(*_deck);
  } else if (_create) {
    // Filled by the callback through a reference. This holds because the validation is awaited to
    // its end before the value is read or leaves scope. It stays empty when the deck could not be
    // judged.
    std::optional<DeckValidationResponse> judged;
    engine::Routine validate = ValidateReceived(
        [&judged](std::optional<DeckValidationResponse> result) { judged = std::move(result); });
    co_await validate;
    if (judged) {
      _importDeck = *judged;
      model->Init(*judged);
    }
  } else if (_eventInfo) {
    model->Init(*_eventInfo);
  }
  // Waited for a second time after Init, so that the reads below see the deck just given to the
  // model.
  engine::Routine readyAgain = model->IsReady();
  co_await readyAgain;
  DeckValidationResponse judged;
  std::string title;
  std::optional<std::vector<DeckCard>> cards;
  if (_create && !_importDeck) {
    // The rules could not judge the received deck (a hero or card the game
    // does not know): the model holds none of it, so the deck shows as it
    // came, every card marked.
    _wayriderId = _create->WayriderId;
    cards.emplace();
    for (const CardVariation& card : _create->CardVariations.value_or(std::vector<CardVariation>{})) {
      cards->emplace_back(card.CardId, card.VariationId, 1);
      judged.Deck.push_back({});
      judged.Deck.back().Id = card.CardId;
      judged.Deck.back().Variant = card.VariationId;
      judged.Deck.back().DeckInvalidationReasons.push_back("notJudged");
    }
    // Size and maximum are both the number of cards received, so 30 cards read as 30/30 and no
    // empty places are drawn for a deck whose real limit was not established.
    judged.DeckDetails.CurrentDeckSize = judged.DeckDetails.MaxDeckSize = static_cast<int32_t>(cards->size());
  } else {
    // The four requests are made first and then awaited in turn. One that fails leaves its
    // default, such as an empty title or no cards, and the rest of the dialog is still filled.
    auto name = model->GetDeckName();
    auto hero = model->GetWayriderId();
    auto list = model->GetDeckList();
    auto verdict = model->GetPartialDeckInfo(true);
    co_await engine::EnumPtr(name);
    co_await engine::EnumPtr(hero);
    if (!hero->IsFaulted()) _wayriderId = hero->Result();
    co_await engine::EnumPtr(verdict);
    co_await engine::EnumPtr(list);
    if (!verdict->IsFaulted()) judged = verdict->Result();
    if (!name->IsFaulted()) title = name->Result();
    if (!list->IsFaulted() && list->Result()) cards = *list->Result();
  }
  int32_t count = 0, max = 0;
  std::vector<SharedConstants::Color> colors;
  std::optional<DeckValidationResponse::DeckEntry> land = judged.Land;
  bool readOnly = _readOnly;
  if (_deck) {
    // A locked deck is read-only even if the caller did not ask for it, and it is titled after its
    // hero instead of by its stored name.
    if (_deck->Locked) {
      readOnly = true;
      title = LocalizationSource::GetText("defaultDeck") + " " +
              LocalizationSource::GetText(_wayriderId + "_Name");
    }
    // For the player's own deck the counts come from the deck itself, and for a received one from
    // the verdict.
    count = _deck->DisplayCount;
    max = _deck->MaxCount;
    colors = _deck->DeckColors.value_or(std::vector<SharedConstants::Color>{});
  } else if (_create) {
    // A deck the rules could not judge still shows under its name.
    if (title.empty()) title = ReceivedName(*_create);
    colors = _create->Colors.value_or(std::vector<SharedConstants::Color>{});
    count = judged.DeckDetails.CurrentDeckSize;
    max = judged.DeckDetails.MaxDeckSize;
  } else if (_eventInfo) {
    // An event hands out a whole deck: it is shown full, with no empty slots.
    count = max = EventDeckSize;
    if (_eventInfo->Deck)
      for (int32_t bits : _eventInfo->Deck->CardColors)
        colors.push_back(static_cast<SharedConstants::Color>(bits));
  }
  std::optional<std::string> landId;
  if (land) landId = land->Id;
  // When the card list could not be read, the tiles stay as they were. The land id is passed along
  // so that the land does not also appear among the cards.
  if (cards) _cardsCounts = GroupCards(*cards, landId, judged);
  // Kept because a locked deck can be read-only while _readOnly is false. ShareDeck and ExportDeck
  // check this value, so they follow what the buttons show.
  _shownReadOnly = readOnly;
  ShowButtons(readOnly, _create.has_value());
  if (_shareConfirmationDialogCanvas) _shareConfirmationDialogCanvas->gameObject().SetActive(false);
  if (_shareDeckRequestLoadingCircle) _shareDeckRequestLoadingCircle->SetActive(false);
  Interactable(_shareButton, true);
  if (_titleText) {
    // Deck names are typed by players (another player's, for a received
    // deck): shown as typed, never as markup.
    _titleText->SetRichText(false);
    _titleText->SetText(title);
  }
  if (_deckDetailText)
    _deckDetailText->SetText(AppendDeckColors(colors) +
                             Format(LocalizationSource::GetText("deckCountFormat"), count, max));
  if (_wrColumn) {
    std::optional<CardPreviewData> landTile;
    // The tile exists only when the verdict names a land. Without one the column still shows the
    // hero and receives no tile.
    if (land)
      landTile =
          CardPreviewData{land->Id, land->Variant, land->Count, !land->DeckInvalidationReasons.empty()};
    engine::Routine column =
        _wrColumn->SetUi(_wayriderId, landTile, [this](const CardPreviewData& card) { InspectDeck(card); });
    co_await column;
  }
  if (_landRow && land) {
    _landRow->gameObject().SetActive(true);
    // SetDeckRow needs a position it can move on. The land row holds a single tile, so the value
    // is not used afterwards.
    std::size_t position = 0;
    _landRow->SetDeckRow(
        {CardPreviewData{land->Id, land->Variant, land->Count, !land->DeckInvalidationReasons.empty()}}, 0,
        position, [this](const CardPreviewData& card) { InspectDeck(card); });
  }
  PopulateDeck(count, max);
}

// Opens the card view for a pressed tile. The routine is started on the application object, so it
// does not depend on this dialog staying open.
void WRDeckInspectDialog::InspectDeck(const CardPreviewData& card) {
  CardVariantData data(card.Id, card.Variant, card.Count);
  auto context = InspectBuilder::CardInspect(std::make_shared<RewardContext>(data));
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

void WRDeckInspectDialog::EditDeck() {
  if (!_deck || _deck->Locked) return;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(StartDeckEditSceneRoutine());
}

// Runs on the application object: the collection's opening routine may
// outlast the dialog.
engine::Routine WRDeckInspectDialog::StartDeckEditSceneRoutine() {
  // Lets the end of the routine tell whether the dialog still exists.
  engine::Ref<WRDeckInspectDialog> self(this);
  // Copied before the first wait. After that wait the routine uses just this copy, its other
  // locals and the checked reference, so it can finish when the dialog has gone.
  const DeckResponse deck = *_deck;
  std::string island;
  if (engine::Ref<MenuSlide> slide = DynamicRef<>::FindByType<MenuSlide>()) island = slide->CurrentScene();
  if (island == "MainMenu") island = "WayriderSelect";
  // When opened from the collection, that screen's own opening routine runs to its end before the
  // editor scene is started.
  if (island == "Collection") {
    if (engine::Ref<CardCollectionViewModel> collection =
            DynamicRef<>::FindByType<CardCollectionViewModel>()) {
      engine::Routine opening = collection->OnDeckEditOpeningRoutine(false);
      co_await opening;
    }
  }
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) co_return;
  Tolvar::Intent intent = app->CreateIntent("DeckEdit");
  intent.PutExtra("DefaultDeck", deck);
  intent.PutExtra("DeckId", deck.Id);
  intent.PutExtra("MainMenuSnap", island);
  app->StartScene(std::move(intent), true, false);
  if (self) self->Dismiss();
}

void WRDeckInspectDialog::DeleteDeck() {
  // A locked deck cannot be deleted. The flag is set here, before the routine starts, so a second
  // press does not bring up a second question.
  if (!_deck || _deck->Locked || _deleting) return;
  _deleting = true;
  StartCoroutine(PerformDeckDelete());
}

// Asks for confirmation, sends the request and closes the dialog when it succeeds. The local
// object below clears _deleting in its destructor, which covers each early return and an exception
// alike.
engine::Routine WRDeckInspectDialog::PerformDeckDelete() {
  // However the routine ends, the next press may delete again.
  struct Clear {
    engine::Ref<WRDeckInspectDialog> dialog;
    ~Clear() {
      if (dialog) dialog->_deleting = false;
    }
  } clear{engine::Ref<WRDeckInspectDialog>(this)};
  int answer = 0;  // 0 waiting, 1 yes, 2 no
  engine::Ref<CancelConfirmDialog> question;
  if (_confirmDialog)
    question = _confirmDialog->Show(
        [&answer] { answer = 1; }, [&answer] { answer = 2; }, LocalizationSource::GetText("DeleteDeck"),
        Format(LocalizationSource::GetText("DeleteDeckMessage"), _deck->Name), "", "");
  // With no confirm dialog to ask through, nothing is deleted.
  if (!question) co_return;
  while (answer == 0 && question && question->IsOpen()) co_await engine::NextFrame{};
  // Closing the question without a press leaves the answer at 0, which counts as no.
  if (answer != 1) co_return;
  // Edit and delete are locked and close is hidden while the request runs, so the deck cannot be
  // opened or deleted again in the meantime. They come back only after a failure, since success
  // dismisses the dialog.
  Interactable(_deleteButton, false);
  Interactable(_editButton, false);
  ShowButton(_closeButton, false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  // Stays false both when there is no view model and when the request fails, so both cases restore
  // the buttons.
  bool deleted = false;
  if (decks) {
    auto request = decks->DeleteDeck(_deck->Id);
    co_await engine::EnumPtr(request);
    deleted = !request->IsFaulted();
  }
  if (!deleted) {
    Interactable(_deleteButton, true);
    Interactable(_editButton, true);
    ShowButton(_closeButton, true);
    co_return;
  }
  Dismiss();
}

void WRDeckInspectDialog::ImportDeck() {
  // Works only for a received deck. ImportDeckCheck raises _importing itself and clears it on the
  // way out, so presses during a running import do nothing.
  if (_create && !_importing) StartCoroutine(ImportDeckCheck());
}

// Shows a localized message and hands it a callback that dismisses this dialog. The callback holds
// a reference and checks it, because the dialog may be gone by then. Without a message dialog the
// dismissal happens at once.
void WRDeckInspectDialog::Message(const char* title, const char* body) {
  engine::Ref<WRDeckInspectDialog> self(this);
  if (_messageDialog)
    _messageDialog->ShowMessageDialog(LocalizationSource::GetText(title), LocalizationSource::GetText(body),
                                      [self] {
                                        if (self) self->Dismiss();
                                      });
  else
    Dismiss();
}

// Copies a received deck into the player's decks. It stops with a message when the player has no
// deck set for the hero or the deck was not judged, and turns to the replace dialog when the
// hero's slots are full. Otherwise it asks about leaving an event, switches to standard mode and
// creates the deck.
engine::Routine WRDeckInspectDialog::ImportDeckCheck() {
  engine::Ref<WRDeckInspectDialog> self(this);
  // However the routine ends, the next press may copy again.
  struct Clear {
    engine::Ref<WRDeckInspectDialog> dialog;
    ~Clear() {
      if (dialog) dialog->_importing = false;
    }
  } clear{self};
  _importing = true;
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto sets = decks->GetDecksByWayrider();
  co_await engine::EnumPtr(sets);
  if (!self || sets->IsFaulted()) co_return;
  std::shared_ptr<DeckSet> found;
  // Looks for the deck set of the deck's hero. The judged deck names the hero if there is one, and
  // the received deck's own id serves otherwise, so a missing hero is reported even for a deck
  // that could not be judged.
  if (sets->Result())
    for (const std::shared_ptr<DeckSet>& set : *sets->Result())
      if (set && set->WayriderId == (_importDeck ? _importDeck->Wayrider : _create->WayriderId)) found = set;
  if (!found) {
    Message("cantImport", "wrCantImportBody");
    ReportBi(DeckCopyResult::MissingWayrider);
    co_return;
  }
  if (!_importDeck) {
    // The hero is owned but the deck could not be judged: nothing to save.
    Message("cantImport", "genericError");
    co_return;
  }
  // A hero has room for three decks here: with two the copy goes on below, with three the player
  // has to choose one to replace.
  if (found->Decks.size() >= 3) {
    // Every own slot of the hero is taken: the player may replace a deck.
    if (!_replaceDialog) {
      ReportImportBiAndDismiss(DeckCopyResult::NoAvailableSlot);
      co_return;
    }
    // The choice is made after this routine has returned, so the callback keeps its own reference
    // to the dialog and reports the outcome from there.
    ImportReplaceDeckDialog::Show(*_replaceDialog, *found, *_importDeck, _shareType,
                                  [self](DeckCopyResult result) {
                                    if (self) self->ReportImportBiAndDismiss(result);
                                  });
    co_return;
  }
  YesNoResult answer = YesNoResult::Waiting;
  engine::Routine ask =
      ShowYesNoDialogIfInEvent([&answer](YesNoResult r) { answer = r; }, "AskToConfirmSwitchToStdCopy");
  co_await ask;
  if (!self) co_return;
  // Only a clear no stops the copy. The answer is still Waiting when no question was needed, for
  // instance in standard mode, and then the copy goes on.
  if (answer == YesNoResult::No) {
    Dismiss();
    co_return;
  }
  // Standard mode is set before the deck is created. Without an events view model there is no mode
  // to change, and the copy goes on.
  co_await _eventsViewModel->Wait();
  if (engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value())
    events->SetStandardMode();
  auto created = decks->CreateImportedDeck(*_importDeck, _shareType);
  co_await engine::EnumPtr(created);
  co_await engine::NextFrame{};
  if (!self) co_return;
  if (!created->IsFaulted() && created->Result()) {
    Message("successTitle", "deckImported");
    ReportBi(DeckCopyResult::Success);
  }
  Dismiss();
}

// Asks whether to go on only when the player is in a mode other than the standard one. The
// callback is not called when no question is shown, so the caller must treat its untouched initial
// value as permission to continue. Once a question has been shown, the callback gets Yes or No and
// never Waiting.
engine::Routine WRDeckInspectDialog::ShowYesNoDialogIfInEvent(std::function<void(YesNoResult)> result,
                                                              std::string bodyText) {
  engine::Ref<WRDeckInspectDialog> self(this);
  co_await _eventsViewModel->Wait();
  engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events || !self) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!self) co_return;
  if (_cancelConfirmDialog) _cancelConfirmDialog->BlockerDismisses = false;
  // A mode that cannot be read is taken as the standard one: the copy goes on
  // without a question rather than being lost.
  if (mode->IsFaulted() || !mode->Result() || mode->Result()->Type() == ::RunBasedEvents::ModeType::Standard)
    co_return;
  if (!_cancelConfirmDialog) co_return;
  // Shared with the question's two callbacks, so a press that arrives after this routine has ended
  // still writes to living memory.
  auto answer = std::make_shared<YesNoResult>(YesNoResult::Waiting);
  engine::Ref<CancelConfirmDialog> question = _cancelConfirmDialog->Show(
      [answer] { *answer = YesNoResult::Yes; }, [answer] { *answer = YesNoResult::No; },
      LocalizationSource::GetText("warning"), LocalizationSource::GetText(bodyText),
      LocalizationSource::GetText("selectionYes"), LocalizationSource::GetText("selectionNo"));
  while (*answer == YesNoResult::Waiting && question && question->IsOpen()) co_await engine::NextFrame{};
  // Closed without a press counts as no.
  if (result) result(*answer == YesNoResult::Yes ? YesNoResult::Yes : YesNoResult::No);
}

// Sends the outcome of a copy to the statistics service. Copies from an external link are not
// reported, and without a received deck or a service the call does nothing. The cards and hero
// sent are those of the deck as received, not of the judged one.
void WRDeckInspectDialog::ReportBi(DeckCopyResult result) {
  if (_shareType == DeckShareType::ExternalLink || !_create) return;
  Net::BiApiService* bi = Net::BiApiService::OfApp();
  if (!bi) return;
  std::vector<CardVariation> cards = _create->CardVariations.value_or(std::vector<CardVariation>{});
  bi->SendDeckCopy(DeckCopyRequest(result, _shareType, _create->WayriderId, std::move(cards), _shareId));
}

void WRDeckInspectDialog::ReportImportBiAndDismiss(DeckCopyResult result) {
  ReportBi(result);
  Dismiss();
}

// Checks the read-only state that the setup arrived at, so a locked deck is refused here as well
// as by its hidden button.
void WRDeckInspectDialog::ShareDeck() {
  if (_deck && !_shownReadOnly) StartCoroutine(ShareDeckCoroutine());
}

// Tells the listener, gathers the cost curve, posts the deck to the team chat and then takes the
// player to the teams screen. The dialog can close during any of these waits, so the reference is
// checked after each one before a member is used.
engine::Routine WRDeckInspectDialog::ShareDeckCoroutine() {
  engine::Ref<WRDeckInspectDialog> self(this);
  if (_onDeckShared) _onDeckShared();
  // Stays empty when there is no model or the verdict fails; the deck is then shared without a
  // cost curve.
  std::map<int32_t, int32_t> costToCount;
  if (engine::Ref<DeckEditViewModel> model = _deckEditViewModel) {
    auto verdict = model->GetPartialDeckInfo(false);
    co_await engine::EnumPtr(verdict);
    if (!self) co_return;
    if (!verdict->IsFaulted()) costToCount = verdict->Result().DeckDetails.ManaCurve;
  }
  co_await _teamsChatViewModel->Wait();
  if (!self) co_return;
  if (engine::Ref<UI::Teams::TeamsChatViewModel> chat = _teamsChatViewModel->Value())
    chat->SubmitDeckShareMessage(*_deck, costToCount);
  co_await _mainMenuDirector->Wait();
  if (!self) co_return;
  // Hero selection is left, and its leaving routine awaited, before the menu moves to the teams
  // screen.
  if (engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value();
      director && director->CurrentMenuUiState() == MenuUiState::WayriderSelect) {
    engine::Routine leave = director->ExitWayriderSelectRoutine();
    co_await leave;
    if (!self) co_return;
  }
  if (engine::Ref<MenuSlide> slide = DynamicRef<>::FindByType<MenuSlide>())
    slide->SnapToMenu(MenuSlide::TeamsScene);
  Dismiss();
}

// Turns the deck's cards into export entries, grouped by design id and not by card id. Two cards
// with the same design and counts 2 and 1 become one entry with count 3. The cost is taken from
// the first card of the group, and the entries keep the order of first appearance.
std::vector<ExportDeckEntry> WRDeckInspectDialog::ExportEntries(
    const std::vector<DeckCard>& cards,
    const std::function<std::optional<std::pair<std::string, int32_t>>(const std::string&)>& designOf) {
  struct Group {
    std::string id;
    int32_t cost, count;
  };
  std::vector<Group> groups;
  for (const DeckCard& card : cards) {
    // A card without a design id stops the export, since leaving it out would hand over a deck
    // that is short of cards with no sign of it.
    const auto design = designOf(card.CardId);
    if (!design)
      throw std::runtime_error("The card " + card.CardId + " has no design id; the deck cannot be exported");
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.id == design->first; });
    const int32_t copies = card.Count();
    if (it == groups.end())
      groups.push_back({design->first, design->second, copies});
    else
      it->count += copies;
  }
  std::vector<ExportDeckEntry> out;
  for (const Group& g : groups) out.emplace_back(g.id, g.cost, g.count);
  return out;
}

void WRDeckInspectDialog::ExportDeck() {
  if (_deck && !_shownReadOnly) StartCoroutine(ExportDeckCoroutine());
}

// Loads the code tables, resolves the land and cards to design ids, reads the player's display
// name and passes it all to the collection. The ids are resolved before the player is asked for,
// so a deck that cannot be exported fails without that call.
engine::Routine WRDeckInspectDialog::ExportDeckCoroutine() {
  engine::Ref<WRDeckInspectDialog> self(this);
  co_await _cardCollectionViewModel->Wait();
  engine::Ref<CardCollectionViewModel> collection = _cardCollectionViewModel->Value();
  if (!self || !collection) co_return;
  engine::Routine load = collection->LoadDeckCodes();
  co_await load;
  if (!self || !collection) co_return;
  const DeckImportExportManager& codes = collection->DeckCodes();
  // Refers to the tables inside the collection without copying them. It is used only before the
  // next wait, while the checked collection reference is known to hold.
  auto designOf = [&codes](const std::string& id) { return codes.DesignOf(id); };
  const auto land = designOf(_deck->Land.CardId);
  if (!land) throw std::runtime_error("The deck's land " + _deck->Land.CardId + " has no design id");
  std::vector<ExportDeckEntry> entries =
      ExportEntries(_deck->Cards.value_or(std::vector<DeckCard>{}), designOf);
  auto player = _playerApiService->GetUserData();
  co_await player->Call();
  if (!self) co_return;
  if (player->IsError)
    throw std::runtime_error("The player record could not be read: " + player->ErrorText());
  collection->ExportDeck(player->Response.DisplayName, _deck->WayriderId, land->first, entries);
  Message("successTitle", "copiedDeckToClipboard");
}

// First half of the share notice: it shows the panel with the loading circle, hides the message
// and blocks the share button. DisplayShareCopyResultMessage is its counterpart, which swaps the
// circle for the message and frees the button.
void WRDeckInspectDialog::DisplayShareCopyLoadingCircle() {
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  if (_shareConfirmationDialogCanvas) {
    _shareConfirmationDialogCanvas->gameObject().SetActive(true);
    _shareConfirmationDialogCanvas->SetAlpha(1.0f);
  }
  if (_shareDeckRequestLoadingCircle) _shareDeckRequestLoadingCircle->SetActive(true);
  if (_shareConfirmationMessage) _shareConfirmationMessage->gameObject().SetActive(false);
  Interactable(_shareButton, false);
}

// Shows the result for a set time and then fades it out over the same time again. With the
// fallback of 1 second, the message stands for 1 second and is gone after about 2.
engine::Routine WRDeckInspectDialog::DisplayShareCopyResultMessage(std::string messageKey) {
  if (!_uiPrefs) _uiPrefs = AppUIPreferences();
  if (_shareDeckRequestLoadingCircle) _shareDeckRequestLoadingCircle->SetActive(false);
  Interactable(_shareButton, true);
  if (_shareConfirmationMessage) {
    _shareConfirmationMessage->gameObject().SetActive(true);
    _shareConfirmationMessage->SetText(LocalizationSource::GetText(messageKey));
  }
  const float time = _uiPrefs ? _uiPrefs->DeckShareMessageShowTime : 1.0f;
  co_await engine::Seconds{time};
  engine::Ref<engine::CanvasGroup> canvas = _shareConfirmationDialogCanvas;
  if (!canvas) co_return;
  const float from = canvas->alpha();
  // Moves from the starting alpha to 0 in a straight line: from 1.0 over 1 second, the alpha is
  // 0.75 at 0.25 seconds. A time of 0 skips the loop, so there is no division by zero.
  for (float t = 0.0f; t < time && canvas; t += engine::Time::deltaTime) {
    canvas->SetAlpha(from + (0.0f - from) * (t / time));
    co_await engine::NextFrame{};
  }
  if (!canvas) co_return;
  // The loop ends before it writes a full 0, so the last value is set here. The panel is then
  // switched off and not just left transparent.
  canvas->SetAlpha(0.0f);
  canvas->gameObject().SetActive(false);
}

// Passes the name through localization, so a name that is a text key shows as its text. An empty
// name, an empty result or the marker for an empty key all give the general "imported" title.
std::string WRDeckInspectDialog::ReceivedName(const CreateDeckResponse& deck) {
  std::string name = LocalizationSource::GetText(deck.Name.empty() ? "imported" : deck.Name);
  if (name.empty() || name == "XX_EmptyKey_XX") name = LocalizationSource::GetText("imported");
  return name;
}

// Has the received deck judged and passes the result to the callback. The callback gets no value
// when there is no view model, no received deck or a failed validation, so callers test the value
// and need not handle the fault.
engine::Routine WRDeckInspectDialog::ValidateReceived(
    std::function<void(std::optional<DeckValidationResponse>)> done) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks || !_create) co_return done(std::nullopt);
  auto validated = decks->ValidateImportDeck(*_create);
  co_await engine::EnumPtr(validated);
  if (validated->IsFaulted()) co_return done(std::nullopt);
  DeckValidationResponse result = validated->Result();
  // The title shown for a received deck replaces the name in the verdict, so the model and a later
  // import carry the same one.
  result.Name = ReceivedName(*_create);
  done(std::move(result));
}

void WRDeckInspectDialog::Awake() {
  CanvasDialog::Awake();
  BlockerEnabled = true;
  EscapeDismisses = true;
  // Close and OK leave the deck as it is; the import button copies a
  // received deck and the edit button opens the deck editor on it.
  if (_closeButton) _closeButton->onClick.AddListener(this, [this] { Dismiss(); });
  if (_okButton) _okButton->onClick.AddListener(this, [this] { Dismiss(); });
  if (_importButton) _importButton->onClick.AddListener(this, &WRDeckInspectDialog::ImportDeck);
  if (_editButton) _editButton->onClick.AddListener(this, &WRDeckInspectDialog::EditDeck);
}

// Sharing is offered only when a teams header exists, the player is in a team and the online check
// passes. OnlineEnabled is tested before it is called, because it may be unset.
void WRDeckInspectDialog::Start() {
  engine::Ref<UI::Teams::TeamsHeaderMenu> header = engine::FindObjectOfType<UI::Teams::TeamsHeaderMenu>();
  _showDeckShareButton = header && header->CurrentView() != UI::Teams::TeamsHeaderMenu::TeamsMenu::NoTeam &&
                         UI::Teams::SocialSdkViewModel::OnlineEnabled &&
                         UI::Teams::SocialSdkViewModel::OnlineEnabled();
  StartCoroutine(SubscribeToInventory());
}

engine::Routine WRDeckInspectDialog::SubscribeToInventory() {
  co_await _inventoryViewModel->Wait();
  // Kept as a member so that OnDialogDestroy removes the handler from the same object it was added
  // to.
  _inventory = _inventoryViewModel->Value();
  if (_inventory) _inventory->CollectionInventoryUpdated.Add(this, &WRDeckInspectDialog::OnCollectionChanged);
}

void WRDeckInspectDialog::OnDialogDestroy() {
  CanvasDialog::OnDialogDestroy();
  // Drops the listeners added in Awake, so that a button which outlives the dialog does not call
  // into it.
  for (const engine::Ref<engine::Button>& button : {_closeButton, _okButton, _importButton, _editButton})
    if (button) button->onClick.RemoveAll(this);
  if (_inventory)
    _inventory->CollectionInventoryUpdated.Remove(this, &WRDeckInspectDialog::OnCollectionChanged);
  _inventory = {};
}

void WRDeckInspectDialog::OnCollectionChanged() {
  // An inactive dialog starts no update, since its coroutine belongs to the dialog object.
  if (isActiveAndEnabled()) StartCoroutine(UpdateCardWarnings());
}

// Judges the shown deck again after the player's cards have changed and sets the warning marks on
// the existing slots. The rows are not rebuilt, as the deck itself is the same. The order matters:
// the rules reload first, then the model takes the deck again, and only then is the verdict read.
engine::Routine WRDeckInspectDialog::UpdateCardWarnings() {
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel;
  if (!model) co_return;
  engine::Routine ready = model->IsReady();
  co_await ready;
  // The rules judge by the player's cards as last loaded: load them again,
  // so the marks follow the change.
  if (engine::Ref<DeckValidationManager> rules = model->GetDeckValidationManager()) {
    engine::Routine reload = rules->Init();
    co_await reload;
  }
  // The model is checked again, because it may have gone while the rules were reloading.
  if (!model) co_return;
  if (_deck) {
    model->Init(*_deck);
  } else if (_create) {
    std::optional<DeckValidationResponse> judged;
    engine::Routine validate = ValidateReceived(
        [&judged](std::optional<DeckValidationResponse> result) { judged = std::move(result); });
    co_await validate;
    // A deck that still cannot be judged keeps the marks it has.
    if (!judged) co_return;
    _importDeck = *judged;
    model->Init(*judged);
  } else if (_eventInfo) {
    model->Init(*_eventInfo);
  }
  engine::Routine readyAgain = model->IsReady();
  co_await readyAgain;
  auto verdict = model->GetPartialDeckInfo(true);
  co_await engine::EnumPtr(verdict);
  if (verdict->IsFaulted()) co_return;
  const DeckValidationResponse judged = verdict->Result();
  // Sets the mark of one slot from the new verdict. Slots without a preview or a loaded card are
  // passed over, and a card that the verdict does not list keeps its present mark.
  auto mark = [&judged](const engine::Ref<DeckEditCardSlot>& slot) {
    if (!slot) return;
    engine::Ref<CardPreview> preview = slot->GetCardPreview();
    const auto& card = slot->LoadedCard();
    if (!preview || !card) return;
    // The first entry of the card, whatever its finish.
    auto it = std::find_if(judged.Deck.begin(), judged.Deck.end(),
                           [&](const DeckValidationResponse::DeckEntry& e) { return e.Id == card->Id; });
    if (it != judged.Deck.end()) preview->SetWarning(!it->DeckInvalidationReasons.empty());
  };
  // The land can appear in two places, its own row and the hero column, so both are marked along
  // with the deck rows.
  if (_landRow)
    for (const auto& slot : _landRow->Slots) mark(slot);
  if (_wrColumn) mark(_wrColumn->Land());
  for (const auto& row : _deckRowInstances)
    if (row)
      for (const auto& slot : row->Slots) mark(slot);
}

}  // namespace Corvane
