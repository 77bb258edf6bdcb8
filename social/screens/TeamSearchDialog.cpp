/*
 * Drives the team search screen, from the first query to the rows on show. Start wires the button
 * and the list, then Init waits for the view model, stores the player's team id and the roster
 * limit, and sends the default search. Searches and page loads share the paging state in _search:
 * RunSearch replaces the list, while LoadPage adds to it when the list asks for more. The list
 * reads its rows back through InitEntryUI, by index into the same summaries. A change of the team
 * configuration goes through ReloadConfig, at once or at the next OnEnable.
 */
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "social/TeamsViewModel.h"
#include "social/screens/EntryUIToggler.h"
#include "social/screens/TeamInfoPopupView.h"
#include "social/screens/TeamSummaryUI.h"
#include "ui/InfiniteScrollerWrapper.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::UI::Teams::TeamSearchDialog, CanvasDialog);

namespace Corvane::UI::Teams {

TeamSearchDialog::TeamSearchDialog() : _search(std::make_unique<TeamSearchView>()) {}
TeamSearchDialog::~TeamSearchDialog() = default;

engine::Ref<TeamSearchDialog> TeamSearchDialog::Show() const {
  engine::Ref<TeamSearchDialog> shown = ShowOnAppStack(*this, true);
  // The stack's copy of the template does not carry the shared badge asset.
  if (shown) shown->_teamsBadgeSettings = _teamsBadgeSettings;
  return shown;
}

// The entry limit is copied into _search before Init starts, because the requests built there take
// their page size from it. The list callbacks test self before using it, since the list may call
// them later.
void TeamSearchDialog::Start() {
  CanvasDialog::Start();
  if (_searchButton) _searchButton->onClick.AddListener(this, &TeamSearchDialog::SearchTeams);
  _search->_searchRequestEntryLimit = _searchRequestEntryLimit;
  if (_listView) {
    _selectionManager = std::make_unique<InfiniteScrollSelectionManager>(_listView);
    engine::Ref<TeamSearchDialog> self(this);
    _listView->Init([](int32_t) { return std::string("TeamEntry"); },
                    [self](int32_t i, engine::GameObject& row) {
                      if (self) self->InitEntryUI(i, row);
                    },
                    [self] {
                      if (self) self->OnLoadMoreItems();
                    },
                    [self] { return self && self->_search->_showBumper; });
  }
  StartCoroutine(Init());
}

engine::Routine TeamSearchDialog::Init() {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  // The view model may not exist yet when the dialog starts, so it is looked up again each frame
  // until found.
  while (!model) {
    co_await engine::NextFrame{};
    model = DynamicRef<>::FindByType<TeamsViewModel>();
  }
  _subscribed = model;
  model->OnTeamConfigChanged.Add(this, [this] {
    // A change that arrives while the dialog is inactive is only noted here; OnEnable then runs
    // the reload once, however many changes came in.
    if (gameObject().activeInHierarchy())
      StartCoroutine(ReloadConfig());
    else
      _queueConfigReload = true;
  });
  auto team = model->GetMyTeam();
  co_await engine::EnumPtr(team);
  // A failed query ends the set-up with _initDone still false, so SearchTeams keeps returning
  // early. A player without a team is no failure: the result is empty, the id stays empty and the
  // set-up goes on.
  if (team->IsFaulted()) {
    Tolvar::Log::Error("Teams", "Player team query failed.");
    co_return;
  }
  if (auto mine = team->Result()) _search->_playerTeamId = mine->HeaderInfo.UniqueName;
  auto config = model->GetTeamsConfig();
  co_await engine::EnumPtr(config);
  if (auto c = config->Result()) _search->_maxRosterSize = c->TeamRosterSizeMax;
  _initDone = true;
  // The team id and the roster limit must be set by now: the first filters the answer, the second
  // is the request's upper member bound. The two fields below are then filled with the same bounds
  // the default search used.
  StartSearch(_search->SearchTeamsDefault());
  if (_minimumField) _minimumField->SetTextWithoutNotify("1");
  if (_maximumField) _maximumField->SetTextWithoutNotify(std::to_string(_search->_maxRosterSize));
}

void TeamSearchDialog::OnEnable() {
  CanvasDialog::OnEnable();
  if (_queueConfigReload) {
    _queueConfigReload = false;
    StartCoroutine(ReloadConfig());
  }
}

void TeamSearchDialog::OnDestroy() {
  // The handler holds a bare this, so it must be gone from the model before the dialog is.
  if (_subscribed) _subscribed->OnTeamConfigChanged.RemoveAll(this);
  _subscribed = nullptr;
  CanvasDialog::OnDestroy();
}

// A missing widget leaves its default in the form: empty number texts later become 1 and the
// roster limit, and showAll stays false, which asks for joinable teams only.
TeamSearchView::Form TeamSearchDialog::ReadForm() const {
  TeamSearchView::Form form;
  if (_teamNameField) form.name = _teamNameField->text();
  if (_minimumField) form.minimumMembers = _minimumField->text();
  if (_maximumField) form.maximumMembers = _maximumField->text();
  if (_joinableToggle) form.showAll = _joinableToggle->isOn();
  return form;
}

// The form is cached as it stands at the press, so later pages follow that search even if the
// player edits the fields meanwhile.
void TeamSearchDialog::SearchTeams() {
  if (!_initDone) return;
  StartSearch(_search->PrepareSearchRequest(true, ReadForm()));
}

void TeamSearchDialog::StartSearch(Net::TeamsSearchRequest request) {
  // The earlier search is stopped so that its late answer cannot be added to the new list.
  // Clearing the page flag lets the new search load pages of its own.
  if (_searchRoutine.running()) StopCoroutine(_searchRoutine);
  _search->PageFinished();
  _searchRoutine = StartCoroutine(RunSearch(std::move(request)));
}

void TeamSearchDialog::ShowLoading(bool loading) {
  if (_loadingCircle) _loadingCircle->SetActive(loading);
  if (_scrollRect) _scrollRect->vertical = !loading;
}

engine::Routine TeamSearchDialog::RunSearch(Net::TeamsSearchRequest request) {
  _search->BeginSearch();
  // The summaries were just emptied, so the list count must drop to 0 before the wait; otherwise
  // rows would stand for indices that no longer exist.
  if (_listView) _listView->SetListItemCount(0, true);
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) co_return;
  auto answer = model->SearchForTeams(std::move(request));
  if (_noTeamsFoundMessage) _noTeamsFoundMessage->SetActive(false);
  ShowLoading(true);
  co_await engine::EnumPtr(answer);
  // Loading ends before the answer is judged, so a failed search also gives scrolling back. The
  // empty case below must come later, because it locks scrolling again.
  ShowLoading(false);
  if (answer->IsFaulted() || !answer->Result()) co_return;
  const bool nothing = _search->UpdateSearchResults(*answer->Result());
  if (_listView) _listView->SetListItemCount(static_cast<int32_t>(_search->_teamSummaries.size()), false);
  if (nothing) {
    if (_noTeamsFoundMessage) _noTeamsFoundMessage->SetActive(true);
    if (_scrollRect) _scrollRect->vertical = false;
  }
}

void TeamSearchDialog::OnLoadMoreItems() {
  // The first page must be in before a next one makes sense, as its size sets the next offset.
  if (_searchRoutine.running()) return;
  std::optional<Net::TeamsSearchRequest> next = _search->NextPage();
  if (!next) return;
  StartCoroutine(LoadPage(std::move(*next)));
}

// NextPage has already set the page flag, so each way out of this routine has to call
// PageFinished, or no further page would load. A failed page leaves the offset alone, and the next
// ask repeats the same request.
engine::Routine TeamSearchDialog::LoadPage(Net::TeamsSearchRequest request) {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) {
    _search->PageFinished();
    co_return;
  }
  auto answer = model->SearchForTeams(std::move(request));
  co_await engine::EnumPtr(answer);
  if (!answer->IsFaulted() && answer->Result()) {
    _search->UpdateSearchResults(*answer->Result());
    if (_listView) _listView->SetListItemCount(static_cast<int32_t>(_search->_teamSummaries.size()), false);
  }
  _search->PageFinished();
}

engine::Routine TeamSearchDialog::ReloadConfig() {
  auto model = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!model) co_return;
  auto config = model->GetTeamsConfig();
  co_await engine::EnumPtr(config);
  if (config->IsFaulted() || !config->Result()) co_return;
  _search->_maxRosterSize = config->Result()->TeamRosterSizeMax;
  if (!_listView) co_return;
  // Rows bound after this point get the new limit from InitEntryUI, so just the existing ones need
  // the update.
  for (const auto& item : _listView->ItemList())
    if (item)
      if (auto row = item->gameObject().GetComponent<TeamSummaryUI>())
        row->UpdateMaxRosterSize(_search->_maxRosterSize);
}

void TeamSearchDialog::InitEntryUI(int32_t index, engine::GameObject& row) {
  // With 10 summaries, indices 0 to 9 are bound; one outside that range leaves the row as it was.
  if (index < 0 || index >= static_cast<int32_t>(_search->_teamSummaries.size())) return;
  const auto& summary = _search->_teamSummaries[static_cast<size_t>(index)];
  engine::Ref<engine::Sprite> sprite;
  if (_teamsBadgeSettings)
    if (auto badge = _teamsBadgeSettings->GetTeamsBadgeEntry(summary->BadgeId)) sprite = badge->Sprite;
  // The selection is matched by pointer, not by team id. A new search creates new summary objects,
  // so an earlier selection matches none of its rows.
  const bool selected = _selectionManager && _selectionManager->SelectedEntry == summary;
  if (auto ui = row.GetComponent<TeamSummaryUI>()) {
    ui->UpdateDataAndFields(*summary, sprite, _search->_maxRosterSize);
    engine::Ref<TeamSearchDialog> self(this);
    // Set, not added: a reused row dismisses this dialog once.
    ui->OnTeamJoined = [self] {
      if (self) self->Dismiss();
    };
  }
  if (auto toggler = row.GetComponent<EntryUIToggler>()) toggler->Init(index, summary, selected, _listView);
  if (_selectionManager) _selectionManager->InitEntrySelectionManagement(row);
  EntryUIToggler::CommitChanges(row);
}

// Both fields are rewritten from the corrected pair, whichever was edited. With a limit of 30 and
// the texts "20" and "5", editing the minimum gives 20 and 20, editing the maximum 5 and 5.
void TeamSearchDialog::CheckNumberFieldInput(bool checkMinimumField) {
  const auto [min, max] = TeamSearchView::CheckNumberFieldInput(
      _minimumField ? _minimumField->text() : std::string(),
      _maximumField ? _maximumField->text() : std::string(), checkMinimumField, _search->_maxRosterSize);
  if (_minimumField) _minimumField->SetTextWithoutNotify(std::to_string(min));
  if (_maximumField) _maximumField->SetTextWithoutNotify(std::to_string(max));
}

}  // namespace Corvane::UI::Teams
