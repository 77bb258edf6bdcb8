/*
 * Turns the player's chest progress into the widget's badge, fill and rank, and opens the league
 * dialog. Initialize() waits for the view model, draws once and then subscribes, so later
 * LeagueViewUpdated events take the same path: UpdateChestUI() starts UpdateChestRoutine(), which
 * fetches the progress and applies what ChestWidget() computes from it. ChestWidget() is static
 * and touches no scene object, which keeps the display rules apart from the fetching.
 */
#include "progression/leagues/LeagueManager.h"

#include <algorithm>

#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/SceneOverrides.h"
#include "engine/TypeRegistration.h"
#include "progression/leagues/LeagueViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::LeagueManager, Corvane::PostMatchLeagueManager);

namespace Corvane {

LeagueManager::LeagueManager() : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()) {}

LeagueManager::~LeagueManager() = default;

std::optional<LeagueChestWidget> LeagueManager::ChestWidget(const PlayerChestProgressResponse& progress) {
  const auto& list = progress.ChestProgressList;
  // An empty list fails this test for every number; with three chests only 0 to 2 pass.
  if (progress.CurrentChestNumber < 0 ||
      static_cast<std::size_t>(progress.CurrentChestNumber) >= list.size()) {
    Tolvar::Log::Assert(false,
                        "Current chest number has to be an index of chest list, check data from backend");
    return std::nullopt;
  }
  const ChestProgress& current = list[static_cast<std::size_t>(progress.CurrentChestNumber)];
  LeagueChestWidget widget;
  const auto collectible = std::ranges::find(list, CollectionState::Collectible, &ChestProgress::ChestState);
  widget.Badge = collectible != list.end() && !collectible->LeagueName.empty();
  const float fill = current.Progress.value_or(0.0f);
  // NaN is the one value unequal to itself, and std::clamp would let it through, so it becomes 0
  // here. Otherwise 1.3 gives 1 and -0.2 gives 0; a missing progress has already become 0.
  widget.Fill = fill == fill ? std::clamp(fill, 0.0f, 1.0f) : 0.0f;
  widget.FillShown = current.ChestState != CollectionState::Collected;
  widget.Mythic = progress.CurrentLeagueName == LeagueDialog::MythicLeague && progress.MythicRank.has_value();
  return widget;
}

engine::Routine LeagueManager::Initialize() {
  co_await _leagueViewModel->Wait();
  UpdateChestUI();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  // Tested after the wait, with no suspension between here and setting the flag, so two
  // overlapping Initialize() calls still add a single handler.
  if (!leagues || _subscribed) co_return;
  leagues->LeagueViewUpdated.Add(this, &LeagueManager::UpdateChestUI);
  _subscribed = true;
}

void LeagueManager::OnDestroy() {
  if (!_subscribed || !_leagueViewModel->HasValue()) return;
  if (engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value())
    leagues->LeagueViewUpdated.Remove(this, &LeagueManager::UpdateChestUI);
}

void LeagueManager::UpdateChestUI() {
  if (isActiveAndEnabled()) StartCoroutine(UpdateChestRoutine());
}

engine::Routine LeagueManager::UpdateChestRoutine() {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  // Result() is read only once a fault is ruled out.
  if (progress->IsFaulted()) co_return;
  const std::optional<LeagueChestWidget> widget = ChestWidget(progress->Result());
  if (!widget) co_return;
  if (_badgeIcon) _badgeIcon->SetActive(widget->Badge);
  if (_leagueChestProgress) {
    _leagueChestProgress->SetFillAmount(widget->Fill);
    _leagueChestProgress->gameObject().SetActive(widget->FillShown);
  }
  if (widget->Mythic && _mythicRankContainer) {
    for (const engine::Ref<engine::Behaviour>& component : _disableWhenMythic)
      if (component) component->SetEnabled(false);
    _mythicRankContainer->SetActive(true);
  }
}

void LeagueManager::Open(LeagueDialog::Display display) {
  if (_leagueDialoguePrefab) (void)_leagueDialoguePrefab->Show(display);
  UpdateChestUI();
}

void LeagueManager::OpenLeagueDialogue() { Open(LeagueDialog::Display::Leagues); }

void LeagueManager::OpenLeagueOrChestDialogue() { Open(LeagueDialog::Display::Default); }

void LeagueManager::OpenChestDialogue() {
  // Landscape mode puts the prefab on the app stack directly: no Display is passed and the widget
  // is not refreshed, unlike the branch through Open().
  if (!Tolvar::SceneOverrides::IsLandscapeMode()) {
    Open(LeagueDialog::Display::Chests);
  } else if (_leagueDialoguePrefab) {
    (void)ShowOnAppStack(*_leagueDialoguePrefab, true);
  }
}

}  // namespace Corvane
