/*
 * Keeps the menu's forge and quest widgets in step with their view models and opens the dialogs
 * behind them. Events set a should-update flag and start a refresh routine when the component is
 * active and none is running. The routine clears the flag before it fetches, so an event during
 * the fetch leads to another pass. What the forge refresh stores decides whether a tap opens the
 * quest dialog or the forge selector. Separately, ShowNewQuestsRoutine compares the quests with a
 * cached list and announces the differences.
 */
#include "progression/quests/ForgeQuestManager.h"

#include "app/Localization.h"
#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "net/GatewayConfiguration.h"
#include "progression/quests/ForgeView.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/QuestDialog.h"
#include "progression/quests/QuestProgressDialog.h"
#include "progression/quests/QuestViewModel.h"
#include "progression/quests/ViewParts.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuLoader.h"
#include "tutorial/MetaNue.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::ForgeQuestManager, Corvane::PostMatchNewQuests);

namespace Corvane {

using Mirelle::Quest::PlayerQuest;
using ViewParts::SetShown;

ForgeQuestManager::ForgeQuestManager()
    : _forgeViewModel(DynamicRef<>::SearchByType<ForgeViewModel>()),
      _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()) {}

void ForgeQuestManager::Start() {
  if (_hudReferences) _hudReferences->OnEnterSceneEvent.Add(this, &ForgeQuestManager::RequestRefreshes);
  StartCoroutine(StartRoutine());
}

engine::Routine ForgeQuestManager::StartRoutine() {
  co_await _forgeViewModel->Wait();
  co_await _questViewModel->Wait();
  _questViewModel->Value()->QuestsUpdated.Add(this, &ForgeQuestManager::UpdateQuests);
  // One event has two handlers: UpdateForge marks the forge data stale, and ForgeSelected closes
  // an open selector.
  _forgeViewModel->Value()->OnForgeSelectionInvalidated.Add(this, &ForgeQuestManager::UpdateForge);
  _forgeViewModel->Value()->OnForgeSelectionInvalidated.Add(this, &ForgeQuestManager::ForgeSelected);
  // Set once the view model handlers are added. If the object is destroyed while still waiting
  // above, OnDestroy sees false and has nothing to remove from them.
  _subscribed = true;
  // Keeps the badge lit for quests announced earlier until the quest dialog is opened, which
  // writes the 0 back.
  if (PlayerPreferences::GetInt(PlayerSawNewQuestsKey, 0) == 1) _hasNewQuests = true;
}

void ForgeQuestManager::OnDestroy() {
  if (_hudReferences) _hudReferences->OnEnterSceneEvent.Remove(this, &ForgeQuestManager::RequestRefreshes);
  if (!_subscribed) return;
  if (engine::Ref<QuestViewModel> quests = _questViewModel->Value())
    quests->QuestsUpdated.Remove(this, &ForgeQuestManager::UpdateQuests);
  if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value()) {
    forge->OnForgeSelectionInvalidated.Remove(this, &ForgeQuestManager::UpdateForge);
    forge->OnForgeSelectionInvalidated.Remove(this, &ForgeQuestManager::ForgeSelected);
  }
}

void ForgeQuestManager::OnEnable() { RequestRefreshes(); }

// Sets no flag itself: a routine started here does work when an earlier event or failure has left
// its flag set, and otherwise ends at once.
void ForgeQuestManager::RequestRefreshes() {
  if (!isActiveAndEnabled()) return;
  if (!_forgeRoutine.running()) _forgeRoutine = StartCoroutine(ForgeRefresh());
  if (!_questRoutine.running()) _questRoutine = StartCoroutine(QuestRefresh());
}

void ForgeQuestManager::UpdateForge() {
  // Set before the checks, so that a change arriving while the component is inactive or the
  // rewards are playing is kept for a later enabling, scene entry or tap.
  _shouldUpdateForge = true;
  if (isActiveAndEnabled() && (!_questDialogInstance || !_questDialogInstance->InRewardsFlow) &&
      !_forgeRoutine.running()) {
    _forgeRoutine = StartCoroutine(ForgeRefresh());
  }
}

void ForgeQuestManager::UpdateQuests() {
  _shouldUpdateQuests = true;
  if (isActiveAndEnabled() && !_questRoutine.running()) _questRoutine = StartCoroutine(QuestRefresh());
}

engine::Routine ForgeQuestManager::ForgeRefresh() {
  // An invalidation during a refresh asks for one more, run right after it.
  _forgeFailed = false;
  while (_shouldUpdateForge && !_forgeFailed) co_await ForgeRefreshOnce();
  // ForgeRefreshOnce cleared the flag before it failed, so it is put back here; otherwise the
  // failed update would be forgotten.
  if (_forgeFailed) _shouldUpdateForge = true;
}

engine::Routine ForgeQuestManager::ForgeRefreshOnce() {
  HasUpdatedForge = false;
  // Cleared before the first wait. Clearing it after the fetch would lose an invalidation that
  // arrived in between.
  _shouldUpdateForge = false;
  co_await engine::NextFrame{};
  co_await GatewayConfiguration::IsReady();
  co_await _forgeViewModel->Wait();
  auto forge = _forgeViewModel->Value()->GetForgeOptions();
  co_await engine::EnumPtr(forge);
  if (forge->IsFaulted()) {
    // Retried at the next enabling, invalidation or tap, not at once.
    _forgeFailed = true;
    co_return;
  }
  const ForgeResponse response = forge->Result();
  _collectibleForgeRewards = response.ForgeLocker;
  _forgeOptions = response.ForgeOptions;
  // One slot per option, filled in order. With the active option at index 2 of 5, the list is cut
  // to three contexts; with no active option all five remain.
  _contexts.assign(response.ForgeOptions.size(), nullptr);
  _active.reset();
  for (std::size_t i = 0; i < _forgeOptions->size(); ++i) {
    ForgeOptionResponse& option = (*_forgeOptions)[i];
    option.LocalizedName = Localization::GetLocalizedString(option.Sku.Name);
    _contexts[i] = std::make_shared<ForgeOptionContext>(this, option);
    if (option.Active) {
      _active = option;
      _progress = option.Progress;
      // The contexts stop at the active option.
      _contexts.resize(i + 1);
      break;
    }
  }
  // The old preview goes before the new one is loaded, so the two do not stand in the same place
  // together.
  if (_activeCardPreview) engine::Destroy(_activeCardPreview);
  _activeCardPreview = {};
  // Hidden first and brought back when no option is active. If the active option's preview yields
  // no asset, the icon stays hidden.
  SetShown(_questIcon, false);
  if (_active && _cardLocation) {
    auto load =
        SkuLoader::InstantiateSkuItem(_active->Sku, _cardLocation, SkuSpecification::SkuContext::MainMenu);
    co_await engine::EnumPtr(load);
    if (engine::Ref<SkuAsset> preview = load->Result())
      _activeCardPreview = engine::Ref<engine::GameObject>(&preview->gameObject());
  } else if (!_active) {
    SetShown(_questIcon, true);
  }
  UpdateProgressUi();
  HasUpdatedForge = true;
  // With nothing being forged and nothing to collect, a player who is in the quest dialog is taken
  // on to choosing the next forge.
  if (!_active && _collectibleForgeRewards.empty() && IsQuestDialogOpen()) OpenForgeSelectorDialogInternal();
}

void ForgeQuestManager::UpdateProgressUi() {
  if (!_active) {
    SetShown(_forgeProgressTextContainer, false);
    return;
  }
  if (_forgeProgressText)
    _forgeProgressText->SetText(std::to_string(_progress) + "/" + std::to_string(_active->Goal));
  SetShown(_forgeProgressTextContainer, true);
}

// Follows the pattern of the forge refresh, but a failed fetch just leaves the badge as it was and
// the loop does not repeat for it.
engine::Routine ForgeQuestManager::QuestRefresh() {
  while (_shouldUpdateQuests) {
    HasUpdatedQuests = false;
    _shouldUpdateQuests = false;
    co_await _questViewModel->Wait();
    co_await BadgeUpdate();
    HasUpdatedQuests = true;
  }
}

engine::Routine ForgeQuestManager::BadgeUpdate() {
  co_await _questViewModel->Wait();
  auto data = _questViewModel->Value()->GetQuestData();
  co_await engine::EnumPtr(data);
  if (data->IsFaulted()) co_return;
  // The check has to stand on the left: it also sets the audio state, and || would skip it
  // whenever _hasNewQuests is true.
  SetBadgeIcon(CheckForUnclaimedQuests(data->Result()) || _hasNewQuests);
}

// Besides answering, it sets the challenge voice state to match. One quest that is finished but
// neither claimed nor discarded is enough for the complete state.
bool ForgeQuestManager::CheckForUnclaimedQuests(const Mirelle::Quest::PlayerQuestResponse& data) {
  for (const PlayerQuest& q : data.PlayerQuests) {
    if (q.Finished && !q.Claimed && !q.Discarded) {
      engine::AudioMiddleware::SetState(ChallengeStatusGroup, "OrloVO_CompleteChallenge");
      return true;
    }
  }
  engine::AudioMiddleware::SetState(ChallengeStatusGroup, "OrloVO_IncompleteChallenge");
  return false;
}

void ForgeQuestManager::SetBadgeIcon(bool on) { SetShown(_badgeIcon, on); }

void ForgeQuestManager::OpenQuestForgeDialogue() {
  if (_shouldUpdateForge) {
    // The tap only refreshes.
    if (!_forgeRoutine.running()) _forgeRoutine = StartCoroutine(ForgeRefresh());
    return;
  }
  if (_active || !_collectibleForgeRewards.empty()) {
    OpenQuestDialogInternal();
  } else {
    OpenForgeSelectorDialogInternal();
  }
}

void ForgeQuestManager::OpenQuestDialogInternal() {
  // Cleared before the badge is updated, so that from here on the badge depends on unclaimed
  // quests alone.
  _hasNewQuests = false;
  PlayerPreferences::SetInt(PlayerSawNewQuestsKey, 0);
  StartCoroutine(BadgeUpdate());
  if (_questDialogPrefab) _questDialogInstance = _questDialogPrefab->Show();
}

void ForgeQuestManager::OpenForgeSelectorDialogInternal() { StartCoroutine(SelectorOpening()); }

// The contexts come from the first forge response, so an early request waits for it.
engine::Routine ForgeQuestManager::SelectorOpening() {
  while (!_forgeOptions) co_await engine::NextFrame{};
  // Checked after the wait, because two requests may have been waiting together and the first has
  // then opened the selector.
  if (IsForgeDialogOpen() || !_forgeViewPrefab) co_return;
  _forgeView = _forgeViewPrefab->Show(engine::Ref<ForgeQuestManager>(this), _contexts);
}

void ForgeQuestManager::DismissQuestDialog() {
  if (_questDialogInstance) _questDialogInstance->Dismiss();
}

bool ForgeQuestManager::IsQuestDialogOpen() const {
  return _questDialogInstance && _questDialogInstance->IsOpen();
}
bool ForgeQuestManager::IsForgeDialogOpen() const { return _forgeView && _forgeView->IsOpen(); }

void ForgeQuestManager::ForgeSelected() {
  // Without a selector opened from here, an invalidation is no choice by the player and must not
  // open the quest dialog.
  if (!_forgeView) return;
  _forgeView->Dismiss();
  _forgeView = {};
  if (!IsQuestDialogOpen()) OpenQuestDialogInternal();
}

// Holds the announcement back in one case: the first toast has been seen and the intent asks for a
// menu page other than "MainMenu".
bool ForgeQuestManager::ShouldShowNewQuests() const {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app || !app->Intent || !HasSeenInitialChallengeToast) return true;
  const auto [present, snap] = app->Intent.TryGetExtra<std::string>("MainMenuSnap");
  if (!present) return true;
  return snap == "MainMenu";
}

engine::Routine ForgeQuestManager::ShowNewQuestsRoutine() {
  // Read before the flag is set on the next line; the other way round, force would be false every
  // time.
  const bool force = !HasSeenInitialChallengeToast;
  HasSeenInitialChallengeToast = true;
  co_await _questViewModel->Wait();
  auto data = _questViewModel->Value()->GetQuestData();
  co_await engine::EnumPtr(data);
  if (data->IsFaulted()) co_return;
  const std::vector<PlayerQuest> quests = data->Result().PlayerQuests;
  // A missing dialog stack counts as empty, so the waits below cannot hang on it.
  const auto stackEmpty = [] {
    engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
    return !stack || stack->Dialogs().empty();
  };
  while (!stackEmpty()) co_await engine::NextFrame{};
  // Runs once the stack is empty, and the routine then waits again, so whoever awaits it continues
  // after the announcement has been closed.
  ReceivedQuestUpdate(quests, force);
  while (!stackEmpty()) co_await engine::NextFrame{};
}

ForgeQuestManager::NewQuestsList ForgeQuestManager::ListNewQuests(
    const std::vector<PlayerQuest>& quests, const std::unordered_map<std::string, std::string>& shown,
    bool fromMatch, bool force) {
  NewQuestsList list;
  // With nothing cached there is nothing to compare with, so every quest is listed, claimed ones
  // included, and no new challenge is flagged.
  if (shown.empty()) {
    for (const PlayerQuest& q : quests) list.quests.push_back(PlayerQuest::CopyOf(q));
    return list;
  }
  std::vector<PlayerQuest> unchanged;
  // Say A is cached with its current assigned value and unfinished, and B is unknown. With force
  // the result is B, then A; without force it is B alone.
  for (const PlayerQuest& q : quests) {
    const auto it = shown.find(q.Name);
    const bool isNew = it == shown.end();
    // Stands before the filter, so an unknown quest raises the flag even if it is already claimed
    // or discarded and gets left out.
    if (isNew) list.hasNewChallenges = true;
    if (q.Claimed || q.Discarded || (fromMatch && !isNew)) continue;
    // The cache holds the assigned value as text. The same name with another value means the quest
    // was handed out again, and it is listed like a new one.
    const bool reassigned = !isNew && it->second != std::to_string(q.assigned);
    if (isNew || reassigned || q.Finished) {
      list.quests.push_back(PlayerQuest::CopyOf(q));
    } else if (force) {
      unchanged.push_back(PlayerQuest::CopyOf(q));
    }
  }
  for (PlayerQuest& q : unchanged) list.quests.push_back(std::move(q));
  return list;
}

void ForgeQuestManager::ReceivedQuestUpdate(const std::vector<PlayerQuest>& quests, bool force) {
  // The old cache must be read before it is overwritten, or every quest would look familiar. The
  // new one is stored even if nothing is shown below, so these quests will not count as new next
  // time.
  const std::unordered_map<std::string, std::string> shown = QuestViewModel::GetCachedQuests();
  QuestViewModel::CacheQuests(quests);
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  const bool fromMatch = app && app->Intent && app->Intent.TryGetExtra<std::string>("MatchId").first;
  const NewQuestsList list = ListNewQuests(quests, shown, fromMatch, force);
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // While the new-user tutorial runs it shows the quests itself.
  if (nue && !nue->HasCompletedNue()) return;
  if (!list.quests.empty() && questProgressPrefab) {
    _newQuestsDialog = questProgressPrefab->Show(list.quests, list.hasNewChallenges);
  }
}

}  // namespace Corvane
