/*
 * Connects the card list view model to the infinite scroller. StartUp waits for the model,
 * subscribes to its changes and runs the first Rebuild; later reports go through MarkUiInvalidated
 * and UpdateUi to further rebuilds. Rebuild stores the new list in _entries, and the scroller then
 * asks by index for a template name and a filled item, both answered from _entries. Bind does the
 * filling for rows and headers alike.
 */
#include "collection/CardListRowLoader.h"

#include "collection/CardCollectionInspectBuilder.h"
#include "collection/CollectionBanner.h"
#include "collection/ICardListViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "engine/TypeRegistration.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/QualitySettingsDetector.h"

ENGINE_TYPE(Corvane::CardListRowLoader, engine::Behaviour);

namespace Corvane {
namespace {

// Gives -1 when no detector exists.
int32_t CurrentQualityLevel() {
  engine::Ref<QualitySettingsDetector> detector = DynamicRef<>::FindByType<QualitySettingsDetector>();
  return detector ? static_cast<int32_t>(detector->CurrentQualitySettingLevel) : -1;
}

}  // namespace

CardListRowLoader::CardListRowLoader() : _viewModel(DynamicRef<>::SearchByType<ICardListViewModel>()) {}

CardListRowLoader::~CardListRowLoader() = default;

void CardListRowLoader::Awake() {
  if (!_scrollerWrapper) return;
  // The scroller calls back with an index: first for the template to use, then to fill the item
  // made from it.
  _scrollerWrapper->Init(
      [this](int32_t index) { return GetTemplateNameForElement(index); },
      [this](int32_t index, engine::GameObject& item) { InitCollectionTemplate(index, item); }, nullptr,
      nullptr);
}

void CardListRowLoader::Start() { StartCoroutine(StartUp()); }

engine::Routine CardListRowLoader::StartUp() {
  co_await _viewModel->Wait();
  // Kept so that OnDestroy unsubscribes from the very model subscribed to here.
  _subscribed = _viewModel->Value();
  if (_subscribed) {
    _subscribed->OnCardListUpdated.Add(this, &CardListRowLoader::MarkUiInvalidated);
    _subscribed->OnCardListShouldShowUpdated.Add(this, &CardListRowLoader::MarkUiInvalidated);
  }
  // Until this is set, OnEnable leaves the first rebuild to this routine.
  _started = true;
  co_await Rebuild();
  // Wait for the rows on screen to finish their first load.
  for (bool loading = true; loading;) {
    loading = false;
    if (_scrollerWrapper)
      for (const auto& item : _scrollerWrapper->ItemList())
        if (item)
          if (engine::Ref<CardListRow> row = item->GetComponent<CardListRow>(); row && !row->Initialized)
            loading = true;
    if (loading) co_await engine::NextFrame();
  }
  // Switches off only after the visible rows have loaded, and stays on when the app was opened
  // with the WayriderSelect tab.
  if (_disableAfterStartup) {
    engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    const auto [found, tab] =
        app ? app->Intent.TryGetExtra<std::string>("CollectionTab") : std::pair<bool, std::string>{false, {}};
    if (!found || tab != "WayriderSelect") SetEnabled(false);
  }
  _isInitialized = true;
}

// _invalidated starts out true and also records changes reported while disabled.
void CardListRowLoader::OnEnable() {
  if (_started && _invalidated) UpdateUi();
}

void CardListRowLoader::OnDisable() { _updateUiRoutine = {}; }

void CardListRowLoader::OnDestroy() {
  if (_subscribed) {
    _subscribed->OnCardListUpdated.RemoveAll(this);
    _subscribed->OnCardListShouldShowUpdated.RemoveAll(this);
  }
}

void CardListRowLoader::MarkUiInvalidated() {
  _invalidated = true;
  if (isActiveAndEnabled() && _started) UpdateUi();
}

void CardListRowLoader::UpdateUi() {
  // A newer request replaces the running rebuild, so an outdated one cannot finish later and
  // overwrite it.
  if (_updateUiRoutine) StopCoroutine(_updateUiRoutine);
  _updateUiRoutine = StartCoroutine(Rebuild());
}

engine::Routine CardListRowLoader::Rebuild() {
  if (_errorContent) _errorContent->SetActive(false);
  co_await _viewModel->Wait();
  engine::Ref<ICardListViewModel> model = _viewModel->Value();
  if (!model) co_return;
  auto show = model->GetShouldShow();
  co_await engine::EnumPtr(show);
  // This way out leaves _invalidated set, so the next enabling tries again.
  if (show->IsFaulted() || !show->Result()) {
    if (_content) _content->SetActive(false);
    co_return;
  }
  auto list = model->GetCardList();
  co_await engine::EnumPtr(list);
  // The result is read only if the task did not fault.
  const bool ok = !list->IsFaulted() && list->Result();
  if (_content) _content->SetActive(ok);
  if (_errorContent) _errorContent->SetActive(!ok);
  if (!ok) {
    _updateUiRoutine = {};
    // Cleared on failure too: enabling alone does not retry, a new report from the model does.
    _invalidated = false;
    co_return;
  }
  // The model may have gone away during the waits above.
  if (!model) co_return;
  const auto filter = model->GetFilter();
  const std::string state = model->GetFilterButtonStateStr();
  _entries.AlwaysRebuildCardList = _alwaysRebuildCardList;
  // Without a row template the count per row is 0.
  const int32_t perRow = _rowTemplate ? static_cast<int32_t>(_rowTemplate->CardsCount()) : 0;
  const auto update = _entries.SetCards(list->Result(), perRow, filter.get(), state, CurrentQualityLevel());
  // The entries are already replaced during this frame, so callbacks that arrive in it see the new
  // list.
  co_await engine::NextFrame();
  if (update && _scrollerWrapper) {
    // A rebuild hands the scroller a new item count; otherwise the items on screen are refilled in
    // place.
    if (update->Rebuild)
      _scrollerWrapper->SetListItemCount(static_cast<int32_t>(update->Count), update->ResetScrollPos,
                                         _shownItemsManualRefresh, update->FilterHasChanged);
    else
      UpdateShownItems();
  }
  _updateUiRoutine = {};
  _invalidated = false;
}

std::string CardListRowLoader::GetTemplateNameForElement(int32_t index) const {
  return _entries.GetTemplateNameForElement(index, _rowTemplateName, _headerTemplateName).value_or("");
}

// With rebind the item is being reused for another entry, so its old cards are unloaded and a
// delayed load follows. Without it the row only receives the current cards.
void CardListRowLoader::Bind(const CardListData& entry, engine::GameObject& item, bool rebind) {
  if (const auto* row = std::get_if<CardListCardRow>(&entry)) {
    engine::Ref<CardListRow> view = item.GetComponent<CardListRow>();
    if (!view) return;
    if (rebind) {
      // Loading stops before the slots are emptied, so a late load cannot put an old card back.
      view->StopLoad();
      for (const auto& slot : view->Cards)
        if (slot) slot->UnloadQuick();
    }
    view->SetCards(row->Cards);
    // A tapped card opens its inspect where the list carries the inspect entry.
    if (engine::Ref<CardCollectionInspectBuilder> inspect =
            gameObject().GetComponent<CardCollectionInspectBuilder>())
      for (const auto& slot : view->Cards) {
        if (!slot) continue;
        // Items are bound repeatedly; without the removal one tap would open the inspect several
        // times.
        slot->OnClick.RemoveAll(this);
        slot->OnClick.Add(this, [inspect](const CardCollectionInfo& info) {
          // Checked at the tap, as the builder may be gone by then.
          if (inspect) inspect->Inspect(info);
        });
      }
    if (rebind) view->CancelableLoad();
  } else if (const auto* header = std::get_if<CardListHeader>(&entry)) {
    if (engine::Ref<CollectionBanner> banner = item.GetComponent<CollectionBanner>())
      banner->SetText(Harrowfen::Localization::LocalizationSource::GetText(header->HeaderTitle));
  }
}

void CardListRowLoader::InitCollectionTemplate(int32_t index, engine::GameObject& item) {
  const auto& entries = _entries.Entries();
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return;
  Bind(entries[static_cast<size_t>(index)], item, true);
}

void CardListRowLoader::UpdateShownItems() {
  if (!_scrollerWrapper) return;
  const auto& entries = _entries.Entries();
  for (const auto& item : _scrollerWrapper->ItemList()) {
    // A shown item may still carry an index past the end of a list that has become shorter.
    if (!item || item->ItemIndex < 0 || static_cast<size_t>(item->ItemIndex) >= entries.size()) continue;
    Bind(entries[static_cast<size_t>(item->ItemIndex)], item->gameObject(), false);
  }
}

}  // namespace Corvane
