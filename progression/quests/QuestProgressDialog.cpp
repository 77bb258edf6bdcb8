/*
 * Plays a run of quest popups in a dialog that closes itself when the run is over. Either form of
 * Show fills the queue of the new dialog, and enabling that dialog arms a coroutine that waits one
 * frame, so the queue is complete before Sequence reads it. Sequence moves quests from the queue
 * into popups up to the limit, waits for the last one to end, destroys them and dismisses the
 * dialog. A tap on the dialog or on a popup runs TapRoutine, which holds off while Sequence is
 * still adding popups.
 */
#include "progression/quests/QuestProgressDialog.h"

#include <algorithm>

#include "app/Localization.h"
#include "common/Format.h"
#include "common/Utils.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"
#include "progression/quests/QuestTile.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::QuestProgressDialog, Corvane::PostMatchQuestProgress);

namespace Corvane {

using Mirelle::Quest::PlayerQuest;

engine::Ref<QuestProgressDialog> QuestProgressDialog::Show(
    const std::vector<TrackProgress::ProgressTracker>& quests,
    const std::vector<std::vector<SkuDescriptor>>& skus) const {
  engine::Ref<QuestProgressDialog> dialog = ShowOnAppStack(*this, false);
  if (!dialog) return {};
  if (dialog->_headerText)
    dialog->_headerText->SetText(Localization::GetLocalizedString("challengeProgressHeader"));
  std::vector<std::pair<TrackProgress::ProgressTracker, std::vector<SkuDescriptor>>> pairs;
  // Each quest is paired with its rewards before the reordering below, which would break the match
  // by index. A quest past the end of skus gets an empty reward list, and surplus reward lists are
  // ignored.
  for (std::size_t i = 0; i < quests.size(); ++i)
    pairs.emplace_back(quests[i], i < skus.size() ? skus[i] : std::vector<SkuDescriptor>{});
  // Stable, so quests keep their given order within the finished and the unfinished group: a, b
  // (finished), c, d (finished), e becomes b, d, a, c, e.
  std::stable_partition(pairs.begin(), pairs.end(), [](const auto& p) { return p.first.Finished; });
  for (auto& [tracker, rewards] : pairs) {
    PlayerQuest q;
    q.Name = tracker.Name;
    q.QuestType = tracker.QuestType;
    q.QuestGoal = tracker.QuestGoal;
    q.Target = tracker.Target;
    q.QuestCharacter = tracker.QuestCharacter;
    q.Finished = tracker.Finished;
    q.Progress = tracker.FinalProgress;
    q.Skus = std::move(rewards);
    dialog->_playerQuestsQueue.push_back(std::move(q));
    dialog->progressDictionary.emplace_back(tracker.Name, static_cast<float>(tracker.InitialProgress));
  }
  return dialog;
}

engine::Ref<QuestProgressDialog> QuestProgressDialog::Show(const std::vector<PlayerQuest>& quests,
                                                           bool hasNewChallenges) const {
  engine::Ref<QuestProgressDialog> dialog = ShowOnAppStack(*this, false);
  if (!dialog) return {};
  // When every quest is discarded the queue stays empty, and Sequence then closes the dialog
  // without showing a popup.
  for (const PlayerQuest& q : quests)
    if (!q.Discarded) dialog->_playerQuestsQueue.push_back(q);
  if (dialog->_headerText) {
    dialog->_headerText->SetText(
        Localization::GetLocalizedString(hasNewChallenges ? "newChallengesHeader" : "challenges"));
  }
  dialog->isNewQuestDialog = true;
  return dialog;
}

void QuestProgressDialog::OnEnable() {
  CanvasDialog::OnEnable();
  // Started once the set-up of Show is in; resumed when enabled again.
  if (!_finished && !_progressSequenceRoutine.running()) {
    // The reference is passed as an argument because a coroutine keeps its parameters in its own
    // frame. A capture would live in the temporary lambda, which is gone by the time the coroutine
    // resumes.
    engine::Ref<QuestProgressDialog> self(this);
    StartCoroutine([](engine::Ref<QuestProgressDialog> dialog) -> engine::Routine {
      co_await engine::NextFrame{};
      // Checked again after the wait, since enabling twice within one frame leaves two of these
      // waiting and just the first may start the sequence.
      if (dialog && !dialog->_progressSequenceRoutine.running() && !dialog->_finished)
        dialog->_progressSequenceRoutine = dialog->StartCoroutine(dialog->Sequence());
    }(self));
  }
}

engine::Ref<Quest> QuestProgressDialog::CreatePopup(const PlayerQuest& quest) {
  if (!_questPrefab || !_questContainer) return {};
  engine::Ref<Quest> popup = engine::Instantiate(*_questPrefab, _questContainer.get());
  if (!popup) return {};
  engine::Ref<engine::Sprite> background = _questBackgroundMappings
                                               ? _questBackgroundMappings->GetOrDefault(quest.QuestType)
                                               : engine::Ref<engine::Sprite>();
  popup->Initialize(quest, {}, background);
  popup->StartCoroutine(popup->Prepare(true));
  engine::Ref<QuestProgressDialog> self(this);
  popup->SetPopupClickedAction([self](engine::PointerEventData& e) {
    if (self) self->OnPointerClick(e);
  });
  if (isNewQuestDialog) {
    popup->InitPopupLifeTime(_questLifeTime, true, 0.0f, 0.0f);
  } else {
    // A quest with no entry fills from 0. If a name occurs twice, the later entry wins.
    float initial = 0.0f;
    for (const auto& [name, progress] : progressDictionary)
      if (name == quest.Name) initial = progress;
    popup->InitPopupLifeTime(_questLifeTime, false, initial, _progressBarFillRate);
  }
  return popup;
}

engine::Routine QuestProgressDialog::Sequence() {
  if (_playerQuestsQueue.empty()) {
    _finished = true;
    Dismiss();
    co_return;
  }
  _animatingInNewQuests = true;
  // Taken before the loop shortens the queue, because the note further down needs the full number.
  const int32_t total = static_cast<int32_t>(_playerQuestsQueue.size());
  // With 5 quests and a limit of 3, three popups are made and two quests stay queued. A negative
  // limit counts as 0 here.
  const int32_t limit = std::min(total, std::max(_maxShowingQuests, 0));
  for (int32_t i = 0; i < limit; ++i) {
    PlayerQuest quest = _playerQuestsQueue.front();
    _playerQuestsQueue.pop_front();
    if (engine::Ref<Quest> popup = CreatePopup(quest)) _questObjects.push_back(popup);
    co_await engine::Seconds{_addQuestDelay};
  }
  // Without a popup this stays empty, and both waits on it below end at once.
  engine::Ref<Quest> last = _questObjects.empty() ? engine::Ref<Quest>() : _questObjects.back();
  // Bound to a name first: g++ 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  engine::Routine entered = Utils::WaitUntilWithTimeout([last] { return !last || last->HasEntered; }, 0.5f);
  co_await entered;
  _animatingInNewQuests = false;
  // For 5 quests and a limit of 3 the note is given the number 2.
  if (total > _maxShowingQuests && _additionalQuestsNotePrefab && _questContainer) {
    engine::Ref<engine::GameObject> note =
        engine::Instantiate(*_additionalQuestsNotePrefab, _questContainer.get());
    if (engine::Ref<engine::TextGraphic> text =
            note ? note->GetComponentInChildren<engine::TextGraphic>() : engine::Ref<engine::TextGraphic>()) {
      text->SetText(
          Format(Localization::GetLocalizedString("additionalQuestsNote"), total - _maxShowingQuests));
    }
  }
  while (last && last->PopupRunning()) co_await engine::NextFrame{};
  for (const engine::Ref<Quest>& popup : _questObjects)
    if (popup) engine::Destroy(engine::Ref<engine::GameObject>(&popup->gameObject()));
  _questObjects.clear();
  _finished = true;
  Dismiss();
}

void QuestProgressDialog::OnPointerClick(engine::PointerEventData& /*eventData*/) {
  // Further taps are dropped while an earlier one is still waiting for the popups to be added.
  if (_waitToInterruptRoutine.running()) return;
  _waitToInterruptRoutine = StartCoroutine(TapRoutine());
}

engine::Routine QuestProgressDialog::TapRoutine() {
  while (_animatingInNewQuests) co_await engine::NextFrame{};
  for (const engine::Ref<Quest>& popup : _questObjects)
    if (popup) popup->Interrupt();
}

}  // namespace Corvane
