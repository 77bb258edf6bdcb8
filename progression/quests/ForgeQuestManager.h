#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/TextGraphic.h"
#include "progression/quests/ForgeResponse.h"
#include "progression/quests/PlayerQuest.h"
#include "rewards/PostMatchScreens.h"
#include "ui/HUDReferences.h"

namespace Corvane {

class ForgeOptionContext;
class ForgeView;
class ForgeViewModel;
class QuestDialog;
class QuestProgressDialog;
class QuestViewModel;

// The main menu's quest button and forge preview, a component of the hub's
// HUD found by type: it keeps the forge state for the HUD (the active item's
// preview and its progress), lights the badge while a quest waits to be
// claimed, opens the quest dialog or the forge selector on a tap, closes the
// selector when a selection lands, and shows new and changed quests in the
// quest progress dialog. A failed forge fetch leaves the refresh pending, so
// the next enabling, invalidation or tap retries. The quest view model drops
// a rerolled list only once the manager exists, so the manager is there to
// fetch the new one. Main thread only.
class ForgeQuestManager : public PostMatchNewQuests {
 public:
  static constexpr const char* PlayerSawNewQuestsKey = "PlayerSawNewQuests";
  static constexpr const char* ChallengeStatusGroup = "OrloVO_ChallengeStatus";

  // ---- scene data (each optional) ----
  engine::Ref<engine::GameObject> _badgeIcon, _questIcon, _forgeProgressTextContainer;
  engine::Ref<engine::Transform> _cardLocation;
  engine::Ref<engine::TextGraphic> _forgeProgressText;
  engine::Ref<HUDReferences> _hudReferences;
  engine::Ref<ForgeView> _forgeViewPrefab;
  engine::Ref<QuestDialog> _questDialogPrefab;
  engine::Ref<QuestProgressDialog> questProgressPrefab;

  ForgeQuestManager();

  void OpenQuestForgeDialogue();
  void OpenQuestDialogInternal();
  void OpenForgeSelectorDialogInternal();
  void DismissQuestDialog();
  bool IsQuestDialogOpen() const;
  bool IsForgeDialogOpen() const;
  void UpdateForge();
  void UpdateQuests();
  void ForgeSelected();
  bool ShouldShowNewQuests() const override;
  engine::Routine ShowNewQuestsRoutine() override;
  void ReceivedQuestUpdate(const std::vector<Mirelle::Quest::PlayerQuest>& quests, bool force);
  static bool CheckForUnclaimedQuests(const Mirelle::Quest::PlayerQuestResponse& data);
  void SetBadgeIcon(bool on);
  void UpdateProgressUi();

  // What the new-quests dialog lists, given the quests last shown: the new,
  // reassigned and finished open quests (after a match only new ones), then,
  // with force, the other open ones; the flag is set when any quest is new.
  // The first showing (an empty map) lists a copy of every quest.
  struct NewQuestsList {
    std::vector<Mirelle::Quest::PlayerQuest> quests;
    bool hasNewChallenges = false;
  };
  static NewQuestsList ListNewQuests(const std::vector<Mirelle::Quest::PlayerQuest>& quests,
                                     const std::unordered_map<std::string, std::string>& shown,
                                     bool fromMatch, bool force);

  const std::optional<ForgeOptionResponse>& ActiveForgeItem() const { return _active; }
  int32_t ForgeProgress() const { return _progress; }
  int32_t ForgeGoal() const { return _active ? _active->Goal : 0; }
  const std::vector<std::shared_ptr<ForgeOptionContext>>& Contexts() const { return _contexts; }
  engine::Ref<ForgeView> ForgeViewInstance() const { return _forgeView; }
  engine::Ref<QuestDialog> QuestDialogInstance() const { return _questDialogInstance; }
  engine::Ref<QuestProgressDialog> NewQuestsDialog() const { return _newQuestsDialog; }
  bool BadgeShown() const { return _badgeIcon && _badgeIcon->activeSelf(); }
  bool ForgeRefreshPending() const { return _shouldUpdateForge; }
  bool ForgeRefreshRunning() const { return _forgeRoutine.running(); }

  bool HasUpdatedForge = false;
  bool HasUpdatedQuests = false;
  // Set once the first new-quests showing ran; that first one lists every open quest.
  bool HasSeenInitialChallengeToast = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine ForgeRefresh();
  engine::Routine ForgeRefreshOnce();
  engine::Routine QuestRefresh();
  engine::Routine BadgeUpdate();
  engine::Routine SelectorOpening();
  void RequestRefreshes();

  std::shared_ptr<DynamicRef<ForgeViewModel>> _forgeViewModel;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::optional<ForgeOptionResponse> _active;
  int32_t _progress = 0;
  std::optional<std::vector<ForgeOptionResponse>> _forgeOptions;
  std::vector<std::shared_ptr<ForgeOptionContext>> _contexts;
  std::vector<LockerItem> _collectibleForgeRewards;
  engine::Ref<engine::GameObject> _activeCardPreview;
  engine::Ref<ForgeView> _forgeView;
  engine::Ref<QuestDialog> _questDialogInstance;
  engine::Ref<QuestProgressDialog> _newQuestsDialog;
  engine::RoutineHandle _forgeRoutine, _questRoutine;
  bool _shouldUpdateForge = true, _shouldUpdateQuests = true;
  bool _hasNewQuests = false;
  bool _subscribed = false;
  bool _forgeFailed = false;

  BOOST_DESCRIBE_CLASS(ForgeQuestManager, (PostMatchNewQuests), (), (),
                       (_badgeIcon, _questIcon, _forgeProgressTextContainer, _cardLocation,
                        _forgeProgressText, _hudReferences, _forgeViewPrefab, _questDialogPrefab,
                        questProgressPrefab))
};

}  // namespace Corvane
