#include "decks/WRDeckInspectDialog.h"

#include <algorithm>
#include <any>
#include <utility>

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/Format.h"
#include "app/LocalizationSource.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "collection/CardCollectionInfo.h"
#include "decks/DeckEditViewModel.h"
#include "decks/DeckSet.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderColumn.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "rewards/RewardContext.h"

ENGINE_TYPE(Corvane::WRDeckInspectDialog, CanvasDialog);

namespace Corvane {
namespace {

using Harrowfen::Localization::LocalizationSource;

void ShowButton(const engine::Ref<engine::Button>& button, bool show) {
  if (button) button->gameObject().SetActive(show);
}
void Interactable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

}  // namespace

WRDeckInspectDialog::WRDeckInspectDialog() : _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}
WRDeckInspectDialog::~WRDeckInspectDialog() = default;

engine::Ref<WRDeckInspectDialog> WRDeckInspectDialog::Show(const WRDeckInspectDialog& dialogTemplate,
                                                           const DeckResponse& deck, bool readOnly) {
  engine::Ref<WRDeckInspectDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) return d;
  d->_deck = deck;
  d->_readOnly = readOnly;
  d->StartCoroutine(d->SetupDeckView());
  return d;
}

engine::Ref<WRDeckInspectDialog> WRDeckInspectDialog::Show(const WRDeckInspectDialog& dialogTemplate,
                                                           const CreateDeckResponse& deck,
                                                           DeckShareType shareType, std::string shareId) {
  engine::Ref<WRDeckInspectDialog> d = ShowOnAppStack(dialogTemplate, true);
  if (!d) return d;
  d->_create = deck;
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
      const bool warn = std::any_of(verdict.Deck.begin(), verdict.Deck.end(), [&](const auto& e) {
        return e.Id == entry.CardId && e.Variant == entry.VariationId && !e.DeckInvalidationReasons.empty();
      });
      out.push_back({entry.CardId, entry.VariationId, 0, warn});
      it = out.end() - 1;
    }
    it->Count += entry.CardCount;
  }
  return out;
}

engine::Ref<DeckRow> WRDeckInspectDialog::GetDeckRowInstance(std::size_t index) {
  while (index >= _deckRowInstances.size()) {
    if (!_deckRowTemplate) return {};
    _deckRowInstances.push_back(engine::Instantiate(*_deckRowTemplate, _layoutGroup.get()));
  }
  return _deckRowInstances[index];
}

void WRDeckInspectDialog::PopulateDeck(int32_t deckCount, int32_t maxCount) {
  if (_countText)
    _countText->SetText(Format("{0}/{1} ", deckCount, maxCount) + LocalizationSource::GetText("cards"));
  const std::size_t empty = maxCount > deckCount ? static_cast<std::size_t>(maxCount - deckCount) : 0;
  const std::size_t positions = _cardsCounts.size() + empty;
  std::size_t position = 0, row = 0;
  const DeckRow::OnInspect inspect = [this](const CardPreviewData& card) { InspectDeck(card); };
  while (position < positions) {
    engine::Ref<DeckRow> target = GetDeckRowInstance(row++);
    if (!target || target->Slots.empty()) break;
    target->SetDeckRow(_cardsCounts, empty, position, inspect);
  }
  for (; row < _deckRowInstances.size(); ++row) {
    std::size_t unused = positions;
    _deckRowInstances[row]->SetDeckRow(_cardsCounts, empty, unused, nullptr);
  }
}

void WRDeckInspectDialog::ShowButtons(bool readOnly, bool importMode) {
  ShowButton(_editButton, !readOnly);
  ShowButton(_deleteButton, !readOnly);
  ShowButton(_importButton, importMode);
  ShowButton(_okButton, !importMode);
}

engine::Routine WRDeckInspectDialog::SetupDeckView() {
  _setupDone = false;
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(false);
  ShowButtons(true, false);
  ShowButton(_okButton, false);
  engine::Ref<DeckEditViewModel> model = _deckEditViewModel;
  if (!model) {
    if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(true);
    _setupDone = true;
    co_return;
  }
  engine::Routine ready = model->IsReady();
  co_await ready;
  if (_deck) {
    model->Init(*_deck);
  } else if (_create) {
    co_await _deckViewModel->Wait();
    engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
    if (decks) {
      auto validated = decks->ValidateImportDeck(*_create);
      co_await engine::EnumPtr(validated);
      if (!validated->IsFaulted()) {
        DeckValidationResponse result = validated->Result();
        std::string name = LocalizationSource::GetText(_create->Name.empty() ? "imported" : _create->Name);
        if (name.empty() || name == "XX_EmptyKey_XX") name = LocalizationSource::GetText("imported");
        result.Name = name;
        _importDeck = result;
        model->Init(result);
      }
    }
  }
  engine::Routine readyAgain = model->IsReady();
  co_await readyAgain;
  auto name = model->GetDeckName();
  auto hero = model->GetWayriderId();
  auto list = model->GetDeckList();
  auto verdict = model->GetPartialDeckInfo(true);
  co_await engine::EnumPtr(name);
  co_await engine::EnumPtr(hero);
  if (!hero->IsFaulted()) _wayriderId = hero->Result();
  co_await engine::EnumPtr(verdict);
  co_await engine::EnumPtr(list);
  const DeckValidationResponse judged = verdict->IsFaulted() ? DeckValidationResponse{} : verdict->Result();
  std::string title = name->IsFaulted() ? std::string() : name->Result();
  int32_t count = 0, max = 0;
  std::vector<SharedConstants::Color> colors;
  std::optional<DeckValidationResponse::DeckEntry> land = judged.Land;
  bool readOnly = _readOnly;
  if (_deck) {
    if (_deck->Locked) {
      readOnly = true;
      title = LocalizationSource::GetText("defaultDeck") + " " +
              LocalizationSource::GetText(_wayriderId + "_Name");
    }
    count = _deck->DisplayCount;
    max = _deck->MaxCount;
    colors = _deck->DeckColors.value_or(std::vector<SharedConstants::Color>{});
  } else if (_create) {
    colors = _create->Colors.value_or(std::vector<SharedConstants::Color>{});
    count = judged.DeckDetails.CurrentDeckSize;
    max = judged.DeckDetails.MaxDeckSize;
  }
  std::optional<std::string> landId;
  if (land) landId = land->Id;
  if (!list->IsFaulted() && list->Result()) _cardsCounts = GroupCards(*list->Result(), landId, judged);
  ShowButtons(readOnly, _create.has_value());
  if (_titleText) _titleText->SetText(title);
  if (_deckDetailText)
    _deckDetailText->SetText(AppendDeckColors(colors) +
                             Format(LocalizationSource::GetText("deckCountFormat"), count, max));
  if (_wrColumn) {
    std::optional<CardPreviewData> landTile;
    if (land)
      landTile =
          CardPreviewData{land->Id, land->Variant, land->Count, !land->DeckInvalidationReasons.empty()};
    engine::Routine column =
        _wrColumn->SetUi(_wayriderId, landTile, [this](const CardPreviewData& card) { InspectDeck(card); });
    co_await column;
  }
  PopulateDeck(count, max);
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(true);
  _setupDone = true;
}

void WRDeckInspectDialog::InspectDeck(const CardPreviewData& card) {
  CardVariantData data(card.Id, card.Variant, card.Count);
  auto context = InspectBuilder::CardInspect(std::make_shared<RewardContext>(data));
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(context), nullptr, true));
}

void WRDeckInspectDialog::EditDeck() {
  if (!_deck || _deck->Locked) return;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return;
  Tolvar::Intent intent = app->CreateIntent("DeckEdit");
  intent.PutExtra("DefaultDeck", *_deck);
  intent.PutExtra("DeckId", _deck->Id);
  intent.PutExtra("MainMenuSnap", std::string("WayriderSelect"));
  app->StartScene(std::move(intent), true, false);
  Dismiss();
}

void WRDeckInspectDialog::DeleteDeck() {
  if (!_deck || _deck->Locked || _deleting) return;
  _deleting = true;
  StartCoroutine(PerformDeckDelete());
}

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
  if (!question) co_return;
  while (answer == 0 && question && question->IsOpen()) co_await engine::NextFrame{};
  if (answer != 1) co_return;
  Interactable(_deleteButton, false);
  Interactable(_editButton, false);
  ShowButton(_closeButton, false);
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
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
  if (_importDeck) StartCoroutine(ImportDeckCheck());
}

engine::Routine WRDeckInspectDialog::ImportDeckCheck() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto sets = decks->GetDecksByWayrider();
  co_await engine::EnumPtr(sets);
  if (sets->IsFaulted()) co_return;
  std::shared_ptr<DeckSet> found;
  if (sets->Result())
    for (const std::shared_ptr<DeckSet>& set : *sets->Result())
      if (set && set->WayriderId == _importDeck->Wayrider) found = set;
  engine::Ref<WRDeckInspectDialog> self(this);
  auto message = [&](const char* title, const char* body) {
    if (_messageDialog)
      _messageDialog->ShowMessageDialog(LocalizationSource::GetText(title), LocalizationSource::GetText(body),
                                        [self] {
                                          if (self) self->Dismiss();
                                        });
    else
      Dismiss();
  };
  if (!found) {
    message("cantImport", "wrCantImportBody");
    co_return;
  }
  if (found->Decks.size() >= 3) {
    // Every own slot of the hero is taken: the player must replace a deck.
    message("cantImport", "noAvailableDeckSlot");
    co_return;
  }
  auto created = decks->CreateImportedDeck(*_importDeck, _shareType);
  co_await engine::EnumPtr(created);
  co_await engine::NextFrame{};
  if (!self) co_return;
  if (!created->IsFaulted() && created->Result()) {
    message("successTitle", "deckImported");
    co_return;
  }
  Dismiss();
}

}  // namespace Corvane
