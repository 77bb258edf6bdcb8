#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/routine/Routine.h"
#include "net/EnumeratingAsyncRequest.h"
#include "progression/leagues/League.h"
#include "progression/quests/PlayerQuest.h"
#include "progression/quests/PostMatchProgress.h"
#include "rewards/LockerItem.h"
#include "rewards/PostMatchRewards.h"

namespace RunBasedEvents {
class RunBasedEventsViewModel;
}

namespace Corvane {

class ModelWaits;

class InventoryViewModel;
class LeagueViewModel;
class LockerListener;
class MainMenuHUDRefs;
class PlayerData;
class PostMatchEventRecap;
class PostMatchLeagueBanner;
class PostMatchLeagueManager;
class PostMatchLeaguePromotion;
class PostMatchNewQuests;
class PostMatchPlayerLevel;
class PostMatchQuestProgress;
class ProgressionViewModel;
class QuestViewModel;
class VfxController;

// The post-match rewards sequence of the main menu. When it starts it
// prefetches what the sequence needs while holding a load-screen lock, so
// the load screen stays up exactly as long as the prefetch runs (also when
// the prefetch is abandoned). ShowRewards then plays, in order: experience
// flying to the level bar, gold flying to the wallet, the match lockers,
// quest progress, level-up rewards, the event wrap-up or a league promotion,
// the event reward lockers and new quests; ShowTrophyRewardVfx plays the
// trophy effect. Each stage that reads a prefetched request skips itself
// when that request failed or holds nothing, so a hub entered without a
// battle still presents what waits in the lockers. Screens the scene lacks
// are skipped. Main thread only.
class RewardsFlow : public PostMatchRewards {
 public:
  // ---- scene data ----
  engine::Ref<LockerListener> _lockerListener;
  engine::Ref<PostMatchQuestProgress> questDialog;
  engine::Ref<PostMatchLeaguePromotion> _leaguePromotionDialog;
  engine::Ref<PostMatchNewQuests> _forgeQuestManager;
  engine::Ref<PostMatchLeagueManager> _leagueManager;
  engine::Ref<VfxController> _lossTrophyPointsVfxPrefab;
  engine::Ref<VfxController> _gainTrophyPointsVfxPrefab;
  engine::Ref<VfxController> _goldVfxprefab;
  engine::Ref<VfxController> _xpVfxprefab;
  float _vfxDelay = 0.5f;  // seconds after each locker stage
  engine::Ref<PostMatchEventRecap> _eventRecapDialog;

  RewardsFlow();
  ~RewardsFlow() override;

  engine::Routine ShowRewards() override;
  engine::Routine ShowTrophyRewardVfx(float postMatchDelay) override;
  // A preview of the four effects with sample texts.
  void TestRewardsVfxs();

  GameConstants::RewardSource LastBattleRewardSource() const;
  int32_t GetPlayerTrophyDifference() const;
  // The stages passed so far in this run of ShowRewards, by name, in order.
  const std::vector<std::string>& StagesRun() const { return _stagesRun; }
  // True while the prefetch holds the load screen.
  bool HoldsLoadScreen() const { return _holdsLoadScreen; }
  bool PrefetchDone() const { return _prefetchDone; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine PrefetchRewardsData(ModelWaits& waits);
  engine::Routine ShowXpRewardVfx();
  engine::Routine ShowGoldRewardVfx();
  engine::Routine ShowLockerItems(GameConstants::RewardSource rewardSource);
  engine::Routine ShowLockerItems(GameConstants::RewardSource rewardSource,
                                  std::vector<LockerItem> lockerItems);
  engine::Routine UpdateQuestProgress();
  bool ShouldShowEventWrapUp(const std::optional<std::string>& activeEventId,
                             std::optional<std::string>& eventId) const;
  engine::Routine HandleEventWrapUp(std::string eventId);
  engine::Routine LeaguePromotionRoutine();
  engine::Routine PreviewVfxs();
  void ReleaseLoadScreen();
  void Stage(const char* name) { _stagesRun.push_back(name); }
  std::optional<PostMatchProgress> PostMatch() const;

  std::shared_ptr<DynamicRef<MainMenuHUDRefs>> _mainMenuHUDRefs;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<ProgressionViewModel>> _progressionViewModel;
  std::shared_ptr<DynamicRef<QuestViewModel>> _questViewModel;
  std::shared_ptr<DynamicRef<PostMatchPlayerLevel>> _playerLevel;
  std::shared_ptr<DynamicRef<PostMatchLeagueBanner>> _leaguePointsBanner;
  std::shared_ptr<DynamicRef<PlayerData>> _playerData;
  std::shared_ptr<DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;

  EnumeratingAsyncRequest<std::optional<PostMatchProgress>>::Ptr _postMatchProgress;
  EnumeratingAsyncRequest<std::optional<std::vector<LockerItem>>>::Ptr _leaguePromotions;
  EnumeratingAsyncRequest<std::optional<std::vector<LockerItem>>>::Ptr _eventRewards;
  EnumeratingAsyncRequest<Mirelle::Quest::PlayerQuestResponse>::Ptr _playerQuestData;
  EnumeratingAsyncRequest<PlayerChestProgressResponse>::Ptr _playerProgress;

  std::shared_ptr<void> _loadScreenLock;
  bool _holdsLoadScreen = false;
  bool _prefetchDone = false;
  std::vector<std::string> _stagesRun;

  BOOST_DESCRIBE_CLASS(RewardsFlow, (PostMatchRewards), (), (),
                       (_lockerListener, questDialog, _leaguePromotionDialog, _forgeQuestManager,
                        _leagueManager, _lossTrophyPointsVfxPrefab, _gainTrophyPointsVfxPrefab,
                        _goldVfxprefab, _xpVfxprefab, _vfxDelay, _eventRecapDialog))
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::RewardsFlow);
