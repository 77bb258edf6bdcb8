#pragma once

#include <deque>
#include <utility>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/PlayerQuest.h"
#include "progression/quests/PostMatchProgress.h"
#include "progression/quests/QuestBackgroundMappings.h"
#include "rewards/PostMatchScreens.h"

namespace Corvane {

class Quest;

// A short self-running sequence of quest popups: after a match the quests
// it advanced (finished ones first, each bar filling from its progress
// before the match), or the quests the player has not seen yet (no bars).
// At most _maxShowingQuests popups show; a note counts the rest. A tap
// hurries every popup along once all were added. The dialog closes itself
// and sets Finished when the last popup's life ended. Main thread only.
class QuestProgressDialog : public PostMatchQuestProgress, public engine::IPointerClickHandler {
 public:
  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _headerText;
  engine::Ref<engine::Transform> _questContainer;
  engine::Ref<Quest> _questPrefab;
  int32_t _maxShowingQuests = 3;
  float _addQuestDelay = 0.0f;
  float _questLifeTime = 4.0f;
  float _progressBarFillRate = 0.5f;
  engine::Ref<engine::GameObject> _additionalQuestsNotePrefab;
  engine::Ref<QuestBackgroundMappings> _questBackgroundMappings;

  // On the template, post-match form: skus[i] holds the rewards of quests[i].
  engine::Ref<QuestProgressDialog> Show(const std::vector<TrackProgress::ProgressTracker>& quests,
                                        const std::vector<std::vector<SkuDescriptor>>& skus) const;
  // On the template, new-quests form.
  engine::Ref<QuestProgressDialog> Show(const std::vector<Mirelle::Quest::PlayerQuest>& quests,
                                        bool hasNewChallenges) const;
  engine::Ref<PostMatchQuestProgress> ShowPostMatch(
      const std::vector<TrackProgress::ProgressTracker>& quests,
      const std::vector<std::vector<SkuDescriptor>>& skus) const override {
    return Show(quests, skus);
  }
  void OnPointerClick(engine::PointerEventData& eventData) override;

  bool Finished() const override { return _finished; }
  const std::vector<engine::Ref<Quest>>& QuestObjects() const { return _questObjects; }
  const std::deque<Mirelle::Quest::PlayerQuest>& Queued() const { return _playerQuestsQueue; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine Sequence();
  engine::Routine TapRoutine();
  engine::Ref<Quest> CreatePopup(const Mirelle::Quest::PlayerQuest& quest);

  std::deque<Mirelle::Quest::PlayerQuest> _playerQuestsQueue;
  // Progress before the match, by position in the queue as it was set up.
  std::vector<std::pair<std::string, float>> progressDictionary;
  std::vector<engine::Ref<Quest>> _questObjects;
  bool _finished = false;
  bool isNewQuestDialog = false;
  bool _animatingInNewQuests = false;
  engine::RoutineHandle _progressSequenceRoutine, _waitToInterruptRoutine;

  BOOST_DESCRIBE_CLASS(QuestProgressDialog, (PostMatchQuestProgress), (), (),
                       (_headerText, _questContainer, _questPrefab, _maxShowingQuests, _addQuestDelay,
                        _questLifeTime, _progressBarFillRate, _additionalQuestsNotePrefab,
                        _questBackgroundMappings))
};

}  // namespace Corvane
