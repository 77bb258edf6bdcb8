/*
 * Drives the quest screen: it waits for its view models, keeps the tile list and countdowns up to
 * date, and plays the rewards of claimed quests. Start launches Opening, which subscribes to the
 * view models' events and starts the forge and list refreshes; later events come in through
 * UpdateForge and UpdateQuests. A list refresh fetches the quests, then RebuildList replaces the
 * tiles through one AddTile routine per slot. Claims go from a tile's callback to
 * ShowRewardsForQuest, which runs one RewardSequence at a time. InRewardsFlow is shared with the
 * forge turn-in and blocks both dismissal and forge refreshes.
 */
#include "progression/quests/QuestDialog.h"

#include "app/Localization.h"
#include "common/App.h"
#include "common/Utils.h"
#include "common/WaitBlocker.h"
#include "engine/Instantiate.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Button.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/ProgressFills.h"
#include "progression/quests/QuestTile.h"
#include "progression/quests/QuestViewModel.h"
#include "progression/quests/ViewParts.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/RewardsDialog.h"
#include "social/TeamsViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::QuestDialog, CanvasDialog);

namespace Corvane {

using ViewParts::SetShown;

using Mirelle::Quest::PlayerQuest;
using QT = SharedConstants::QuestType;

namespace {}  // namespace

QuestDialog::QuestDialog()
    : _forgeViewModel(DynamicRef<>::SearchByType<ForgeViewModel>()),
      _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _influenceViewModel(DynamicRef<>::SearchByType<InfluenceViewModel>()),
      _hudRefs(DynamicRef<>::SearchByType<MainMenuHUDRefs>()),
      _questViewModel(DynamicRef<>::SearchByType<QuestViewModel>()),
      _teamsViewModel(DynamicRef<>::SearchByType<UI::Teams::TeamsViewModel>()) {}

engine::Ref<QuestDialog> QuestDialog::Show() const { return ShowOnAppStack(*this, true); }

void QuestDialog::Dismiss() {
  // The flag is cleared at the end of RewardSequence and of the forge turn-in, so the dialog can
  // be dismissed again once they finish.
  if (InRewardsFlow) return;
  CanvasDialog::Dismiss();
}

void QuestDialog::Awake() {
  CanvasDialog::Awake();
  if (const engine::Ref<engine::Button> turnIn =
          _completeForgeSlot ? _completeForgeSlot->gameObject().GetComponent<engine::Button>() : nullptr)
    turnIn->onClick.AddListener(this, &QuestDialog::TurnInItem);
}

void QuestDialog::Start() {
  Cam = Canvas() ? Canvas()->worldCamera() : engine::Ref<engine::Camera>();
  ShowForgeLoading();
  StartCoroutine(Opening());
}

// Each view model is waited for before its Value() is used. The forge refresh starts before
// FirstFadeIn, which waits on its handle.
engine::Routine QuestDialog::Opening() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await _forgeViewModel->Wait();
  _forgeViewModel->Value()->OnForgeSelectionInvalidated.Add(this, &QuestDialog::UpdateForge);
  co_await _questViewModel->Wait();
  co_await _hudRefs->Wait();
  _questViewModel->Value()->QuestsUpdated.Add(this, &QuestDialog::UpdateQuests);
  _subscribed = true;
  if (_scrollRect) _scrollRect->SetEnabled(true);
  _forgeRoutine = StartCoroutine(ForgeRefresh());
  // A separate copy of the handle: UpdateForge may later put a newer refresh into _forgeRoutine,
  // and the first fade-in should not wait for that one.
  _firstForgeRefresh = _forgeRoutine;
  MenuSlide::SetDisableMenuSlide(true);
  StartListRefresh();
  StartCoroutine(FirstFadeIn());
  // The guide's line about the quests plays on the first visit after the
  // tutorial's quest island.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // HasSeenChallengeScreen is set right after the line is posted, so a later opening skips it.
  if (nue && !nue->HasSeenChallengeScreen && nue->HasCompletedQuestIsland()) {
    engine::AudioMiddleware::PostEvent(_OrloVOChallengeScreen,
                                       engine::Ref<engine::GameObject>(&gameObject()));
    nue->HasSeenChallengeScreen = true;
  }
}

// Holds the dialog back until the first forge refresh has ended, so that it fades in with the
// forge bar already decided. That refresh includes the presentation of a completed item, if there
// is one.
engine::Routine QuestDialog::FirstFadeIn() {
  if (_fadedInFirstTime) co_return;
  while (_firstForgeRefresh.running()) co_await engine::NextFrame{};
  co_await FadeIn();
  _fadedInFirstTime = true;
}

void QuestDialog::OnDialogDestroy() {
  MenuSlide::SetDisableMenuSlide(false);
  if (_subscribed) {
    if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value())
      forge->OnForgeSelectionInvalidated.Remove(this, &QuestDialog::UpdateForge);
    if (engine::Ref<QuestViewModel> quests = _questViewModel->Value())
      quests->QuestsUpdated.Remove(this, &QuestDialog::UpdateQuests);
  }
  // The loop is started on this same object by BarAnimation. Stopping it here covers a dialog that
  // is destroyed while the bar is still filling.
  engine::AudioMiddleware::PostEvent(LoopStop, engine::Ref<engine::GameObject>(&gameObject()));
}

void QuestDialog::UpdateQuests() {
  if (_updatingQuests) return;
  // On an inactive dialog the request is only noted here; no refresh is started.
  _shouldUpdateQuests = true;
  if (isActiveAndEnabled()) StartListRefresh();
}

void QuestDialog::StartListRefresh() {
  // Set before the routine starts, so that UpdateQuests does not start a second refresh that would
  // rebuild the same tiles. ListRefresh clears it on each of its ways out.
  _updatingQuests = true;
  _listRoutine = StartCoroutine(ListRefresh());
}

engine::Routine QuestDialog::ListRefresh() {
  // The countdown shows once the tutorial's second quest is collected.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  SetShown(_timerObject, !nue || nue->HasCollectedSecondChallenge());
  if (_shouldUpdateQuests) {
    co_await _questViewModel->Wait();
    auto data = _questViewModel->Value()->GetQuestData();
    co_await engine::EnumPtr(data);
    if (data->IsFaulted()) {
      // The list shown stays.
      _updatingQuests = false;
      // _shouldUpdateQuests is still true here, so the next refresh fetches again instead of
      // rebuilding from the old answer.
      co_return;
    }
    _playerQuestResponse = data->Result();
    QuestViewModel::CacheQuests(_playerQuestResponse->PlayerQuests);
    co_await engine::NextFrame{};
    _shouldUpdateQuests = false;
    co_await RebuildList();
  } else {
    co_await engine::NextFrame{};
    co_await RebuildList();
  }
  _updatingQuests = false;
}

engine::Routine QuestDialog::RebuildList() {
  if (!_playerQuestResponse) co_return;
  // A copy, because this routine suspends several times and the slots below index into this very
  // list of quests.
  const Mirelle::Quest::PlayerQuestResponse response = *_playerQuestResponse;
  // The group stays invisible while tiles are swapped and prepared, and is faded in at the end, so
  // a half-built list is not seen.
  if (_questsCanvasGroup) _questsCanvasGroup->SetAlpha(0.0f);
  for (const engine::Ref<Quest>& tile : _quests)
    if (tile) engine::Destroy(engine::Ref<engine::GameObject>(&tile->gameObject()));
  _quests.clear();

  const double r = Utils::RealTimeLeft(static_cast<double>(response.RerollTime));
  const double rt = Utils::RealTimeLeft(static_cast<double>(response.NextTeamRerollTime));
  // The old countdown is replaced only when time is left. The callback holds the text reference
  // itself and checks it on each update, so it does not depend on this routine still running.
  if (r > 0.0) {
    _questTimerRoutine.Stop();
    engine::Ref<engine::TextGraphic> text = _questTimerText;
    _questTimerRoutine = StartCoroutine(Utils::UpdateTimer(
        Localization::GetLocalizedString("questRefreshLabel"), static_cast<double>(response.RerollTime),
        [text](const std::string& t) {
          if (text) text->SetText(t);
        },
        {}, false));
  }
  const ProgressFills::TeamSection team =
      ProgressFills::PlanTeamSection(response.PlayerQuests, _teamQuestDisplayCount, rt > 0.0);
  if (team.stopCountdown) _teamEffortTimerRoutine.Stop();
  if (team.timer == ProgressFills::TeamSection::Timer::Collect && _teamEffortChallengesTimerText) {
    _teamEffortChallengesTimerText->SetText(Localization::GetLocalizedString("collectTeamChallenges"));
  } else if (team.timer == ProgressFills::TeamSection::Timer::Countdown) {
    engine::Ref<engine::TextGraphic> text = _teamEffortChallengesTimerText;
    _teamEffortTimerRoutine = StartCoroutine(Utils::UpdateTimer(
        Localization::GetLocalizedString("questRefreshLabelTeamEffort"),
        static_cast<double>(response.NextTeamRerollTime),
        [text](const std::string& t) {
          if (text) text->SetText(t);
        },
        {}, false));
  }
  SetShown(_teamEffortChallengesContainer, team.shown);
  SetShown(_teamEffortChallengesHeader, team.shown);
  SetShown(_teamEffortChallengesTimerObject, team.shown);
  SetShown(_teamEffortChallengesLineBreak,
           team.shown && _rotatingQuestContainer && _rotatingQuestContainer->childCount() > 0);
  // Hidden while the tiles are being built, then shown only if the plan used both pinned and
  // unpinned slots. With two pinned quests and nothing else it stays hidden.
  SetShown(_lineBreak, false);

  const std::vector<ProgressFills::TileSlot> slots =
      ProgressFills::PlanTiles(response.PlayerQuests, team.holdBack);
  bool pinnedUsed = false, unpinnedUsed = false;
  std::vector<engine::RoutineHandle> additions;
  for (const ProgressFills::TileSlot& slot : slots) {
    (slot.pinned ? pinnedUsed : unpinnedUsed) = true;
    // The routines run side by side, so the waiting loop below lasts about as long as the slowest
    // tile, not the sum of them all.
    additions.push_back(StartCoroutine(AddTile(response.PlayerQuests[slot.index])));
  }
  for (const engine::RoutineHandle& addition : additions)
    while (addition.running()) co_await engine::NextFrame{};
  SetShown(_lineBreak, pinnedUsed && unpinnedUsed);

  const float start = engine::Time::time;
  // Alpha follows the elapsed share of the duration: with 0.3 seconds, 0.15 seconds in gives 0.5.
  // A duration of zero skips the loop, and with it the division, and goes straight to full alpha.
  while (engine::Time::time - start < _fadeInQuestsDuration) {
    if (_questsCanvasGroup)
      _questsCanvasGroup->SetAlpha((engine::Time::time - start) / _fadeInQuestsDuration);
    co_await engine::NextFrame{};
  }
  if (_questsCanvasGroup) _questsCanvasGroup->SetAlpha(1.0f);
}

// The quest is taken by value because the routine suspends and must keep its own copy.
engine::Routine QuestDialog::AddTile(PlayerQuest quest) {
  co_await _teamsViewModel->Wait();
  co_await _hudRefs->Wait();
  engine::Ref<engine::Transform> container;
  if (SharedConstants::IsPinned(quest.QuestType)) {
    container = _pinnedQuestContainer;
  } else if (quest.QuestType != QT::Team) {
    container = _rotatingQuestContainer;
  } else {
    engine::Ref<UI::Teams::TeamsViewModel> teams = _teamsViewModel->Value();
    // A team quest needs a team, unless it is finished: a player who has left the team still gets
    // the tile of a finished quest. Without a container no tile is made.
    if ((teams && teams->IsOnTeam()) || quest.Finished) container = _teamEffortChallengesContainer;
  }
  if (!container || !_questPrefab) co_return;
  engine::Ref<Quest> tile = engine::Instantiate(*_questPrefab, container.get());
  if (!tile) co_return;
  // Listed before Prepare is awaited, so that a rebuild or a forge refresh in the meantime already
  // reaches this tile.
  _quests.push_back(tile);
  engine::Ref<engine::Sprite> background = _questBackgroundMappings
                                               ? _questBackgroundMappings->GetOrDefault(quest.QuestType)
                                               : engine::Ref<engine::Sprite>();
  tile->Initialize(quest, _hudRefs->Value(), background);
  co_await tile->Prepare(false);
  // The tile may have been destroyed while Prepare was suspended.
  if (!tile) co_return;
  // The callback checks this reference instead of relying on a bare this pointer, since it is kept
  // by the tile and runs later.
  engine::Ref<QuestDialog> self(this);
  tile->SetClaimedCallback([self](const PlayerQuest& claimed) {
    if (self) self->ShowRewardsForQuest(claimed);
  });
  // The same rule is applied at the end of each successful forge refresh. Both places are needed,
  // because a tile can be added after the refresh that found a completed item.
  tile->SetAllowClick(_forgeRewards.empty());
}

void QuestDialog::ShowRewardsForQuest(const PlayerQuest& quest) {
  if (_currentShowRewardsRoutine.running()) {
    QueuedQuestRewards.push_back(quest);
    return;
  }
  _currentShowRewardsRoutine = StartCoroutine(RewardSequence(quest));
}

// The claimed quest itself is not used: the dialog shows whatever Quest lockers the inventory
// holds at that moment. A queued claim that finds none skips the dialog and goes on to the steps
// after it.
engine::Routine QuestDialog::RewardSequence(PlayerQuest /*quest*/) {
  engine::Ref<engine::Component> stakeholder(this);
  engine::Ref<QuestDialog> self(this);
  WaitBlocker::RequestBlock(stakeholder);
  InRewardsFlow = true;
  co_await _inventoryViewModel->Wait();
  auto lockers = _inventoryViewModel->Value()->GetLockerItems(GameConstants::LockerType::Quest);
  co_await engine::EnumPtr(lockers);
  if (!lockers->IsFaulted() && lockers->Result() && !lockers->Result()->empty() && _rewardsDialog) {
    engine::Ref<RewardsDialog> dialog =
        _rewardsDialog->Show(*lockers->Result(), GameConstants::RewardSource::None, {});
    while (dialog && dialog->IsOpen()) co_await engine::NextFrame{};
  }
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (nue) co_await nue->WaitForMenuUpdate(nue->HasCompletedAllIslands());
  if (!self) co_return;
  // Cleared before UpdateForge, because ForgeRefresh does no work while the flag is set. A forge
  // update that arrived during the sequence is made up for here.
  InRewardsFlow = false;
  UpdateForge();
  WaitBlocker::RequestUnblock(stakeholder);
  if (!QueuedQuestRewards.empty()) {
    // The front claim is taken out before its sequence starts, so claims play in the order they
    // were made. With A running and B and C queued, B follows A and C follows B. The new handle
    // replaces the one of the ending routine, so later claims keep queueing.
    PlayerQuest next = QueuedQuestRewards.front();
    QueuedQuestRewards.pop_front();
    _currentShowRewardsRoutine = StartCoroutine(RewardSequence(std::move(next)));
  }
}

}  // namespace Corvane
