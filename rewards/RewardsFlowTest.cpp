/*
 * Plays the whole rewards sequence against the fixture's gateway store, with the real view models
 * and locker listener, and with doubles that record what the level, banner and quest screens are
 * told. SetUp builds the menu inactive, StartHub activates it and waits out the prefetch, and
 * PlayRewards runs ShowRewards while clicking the dialogs away. What the prefetch is to read, such
 * as granted rewards or the match id, has to be in place before StartHub. The tests then compare
 * the stages, the traces, the wallet and the lockers.
 */
#include "rewards/RewardsFlow.h"

#include <gtest/gtest.h>

#include "common/LogCaptureTestSupport.h"
#include "engine/Time.h"

#include <boost/json.hpp>

#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerListener.h"
#include "rewards/PostMatchScreens.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "rewards/VfxController.h"
#include "ui/HierarchyVisible.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {

// The menu screens the sequence drives, each recording into one trace.
class TraceLevel : public PostMatchPlayerLevel {
 public:
  // Dereferenced without a check, so it must be set before the flow calls in; SetUp does so right
  // after adding the component.
  std::vector<std::string>* trace = nullptr;
  engine::Routine InitializePlayerLevel() override {
    trace->push_back("level:init");
    co_return;
  }
  engine::Routine UpdatePlayerLevelUI() override {
    trace->push_back("level:update");
    co_return;
  }
  // Suspends for a frame, so ShowRewards has to resume after a real wait in this stage.
  engine::Routine RunLevelUpRewards() override {
    trace->push_back("level:levelUp");
    co_await engine::NextFrame{};
  }
  BOOST_DESCRIBE_CLASS(TraceLevel, (PostMatchPlayerLevel), (), (), ())
};
class TraceBanner : public PostMatchLeagueBanner {
 public:
  // Keeps the whole history, since the tests care about the order of the start and final counts as
  // well as the last value.
  std::vector<int32_t> counts;
  engine::Ref<engine::Transform> icon;
  void SetTrophyCount(int32_t count) override { counts.push_back(count); }
  // Gains and losses fly to the same transform here, though the flow asks for two different
  // positions.
  engine::Ref<engine::Transform> GetTrophyIconPosition() const override { return icon; }
  engine::Ref<engine::Transform> GetLeaguePointsPosition() const override { return icon; }
  BOOST_DESCRIBE_CLASS(TraceBanner, (PostMatchLeagueBanner), (), (), ())
};
// Shows itself: what it was given stays readable on the one instance.
class TraceQuests : public PostMatchQuestProgress {
 public:
  // Mutable because the overridden methods that record into these members are const.
  mutable std::vector<TrackProgress::ProgressTracker> shown;
  mutable std::vector<std::vector<SkuDescriptor>> skus;
  mutable int framesOpen = 3;
  engine::Ref<PostMatchQuestProgress> ShowPostMatch(
      const std::vector<TrackProgress::ProgressTracker>& quests,
      const std::vector<std::vector<SkuDescriptor>>& s) const override {
    shown = quests;
    skus = s;
    // Returns itself instead of a new dialog, so the test can read the recorded arguments from the
    // instance it already holds. The const_cast is needed because the method is const.
    return engine::Ref<PostMatchQuestProgress>(const_cast<TraceQuests*>(this));
  }
  // Counts its own calls: starting from 3 it answers false three times and true from the fourth
  // call on. The flow asks once a frame, so the dialog seems open for three frames.
  bool Finished() const override { return framesOpen-- <= 0; }
  BOOST_DESCRIBE_CLASS(TraceQuests, (PostMatchQuestProgress), (), (), ())
};

}  // namespace Corvane::Test

ENGINE_TYPE(Corvane::Test::TraceLevel, Corvane::PostMatchPlayerLevel);
ENGINE_TYPE(Corvane::Test::TraceBanner, Corvane::PostMatchLeagueBanner);
ENGINE_TYPE(Corvane::Test::TraceQuests, Corvane::PostMatchQuestProgress);

namespace Corvane::Test {
namespace {

namespace json = boost::json;

// The main menu after a match against the local gateway: the view models
// the sequence reads, the player's HUD with its gold and experience icons,
// the locker listener, the four flying effects and the recording screens.
class RewardsFlowTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so going on has to be
    // prevented here.
    if (HasFatalFailure()) return;
    // The tests grant their match under this same id, which ties the record to this visit.
    h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, std::string("match-1"));
    Add<ProgressionViewModel>();
    Add<LeagueViewModel>();
    questModel = Add<QuestViewModel>();
    auto loader = Add<RunBasedEvents::RunBasedEventsLoader>();
    // Nothing is added to this list of events, and the stages expected below include no event
    // wrap-up.
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    Add<RunBasedEvents::RunBasedEventsViewModel>()->_runBasedEventsLoader = loader;
    hud = Add<MainMenuHUDRefs>();
    matchmaker = Add<Mirelle::Matchmaking::MatchmakingClient>();
    player = Add<PlayerData>();
    player->_goldIconTransform =
        engine::Ref<engine::Transform>(&Child(player->gameObject(), "Gold")->transform());
    player->_xpIconTransform =
        engine::Ref<engine::Transform>(&Child(player->gameObject(), "Xp")->transform());
    level = Add<TraceLevel>();
    level->trace = &trace;
    banner = Add<TraceBanner>();
    banner->icon = engine::Ref<engine::Transform>(&Child(banner->gameObject(), "Trophy")->transform());

    engine::Ref<engine::GameObject> menu = engine::GameObject::Create("MainMenu");
    // Adding components to an inactive object keeps Start from running, which leaves time to fill
    // in the fields before StartHub activates it.
    menu->SetActive(false);
    listener = menu->AddComponent<LockerListener>();
    listener->_dialogPrefab = rewardsTemplate;
    quests = DialogTemplate<TraceQuests>("QuestProgress");
    flow = menu->AddComponent<RewardsFlow>();
    flow->_lockerListener = listener;
    flow->questDialog = quests;
    // Shorter than the default of 0.5 seconds, so the pauses after the locker stages cost fewer
    // frames.
    flow->_vfxDelay = 0.1f;
    // The flags are swapped between the two pairs of effects, in line with the flow: it waits for
    // the arrival of experience and gold, but for the fade-out of the trophies.
    flow->_xpVfxprefab = Effect("XpVfx", true, false);
    flow->_goldVfxprefab = Effect("GoldVfx", true, false);
    flow->_gainTrophyPointsVfxPrefab = Effect("TrophyGain", false, true);
    flow->_lossTrophyPointsVfxPrefab = Effect("TrophyLoss", false, true);
    this->menu = menu;
  }
  // Starts the hub: the prefetch runs behind the load screen.
  bool StartHub() {
    // Compared as a difference, so locks held by others would not disturb the result.
    const std::size_t locks = h.App()->LoadScreenLockCount();
    menu->SetActive(true);
    Frame();
    // Sampled after a single frame, while the prefetch is still under way. It is stored instead of
    // asserted, so that a test can check it separately from the return value.
    heldDuringPrefetch = h.App()->LoadScreenLockCount() == locks + 1 && flow->HoldsLoadScreen();
    if (!RunUntil([&] { return flow->PrefetchDone(); })) return false;
    return h.App()->LoadScreenLockCount() == locks && !flow->HoldsLoadScreen();
  }
  // Runs ShowRewards, clicking through every rewards dialog it opens.
  bool PlayRewards() {
    engine::RoutineHandle rewards = Run(flow->ShowRewards());
    // At most 2000 frames of 0.05 seconds, about 100 seconds of game time, so a sequence that
    // hangs makes the result false instead of blocking the run.
    for (int i = 0; i < 2000 && rewards.running(); ++i) {
      // Clicks only while the dialog has an item on show.
      if (auto dialog = Top<RewardsDialog>(); dialog && dialog->CurrentSkuAsset()) dialog->Click();
      Frame(0.05f);
    }
    return !rewards.running();
  }
  // Reads the gateway's own record instead of what the menu displays.
  int64_t Wallet(const char* member) const { return store.Get("wallet").at(member).as_int64(); }

  std::vector<std::string> trace;
  bool heldDuringPrefetch = false;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<MainMenuHUDRefs> hud;
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker;
  engine::Ref<PlayerData> player;
  engine::Ref<TraceLevel> level;
  engine::Ref<TraceBanner> banner;
  engine::Ref<LockerListener> listener;
  engine::Ref<TraceQuests> quests;
  engine::Ref<RewardsFlow> flow;
  engine::Ref<QuestViewModel> questModel;
};

TEST_F(RewardsFlowTest, AfterAWonMatchEveryStageRunsInOrderAndTheMenuHoldsTheGatewaysWallet) {
  // The two numbers are the league points before and after the match, which the banner check below
  // expects as 40 and 55.
  store.GrantMatchRewards("match-1", 40, 55);
  matchmaker->LocalPlayerJustWon = true;
  // Taken before the hub starts, so the later checks measure what the whole visit paid.
  const int64_t gold = Wallet("currencyCoins");
  const int64_t gems = Wallet("currencyGems");
  ASSERT_TRUE(StartHub()) << "the lock is returned once the prefetch is done";
  EXPECT_TRUE(heldDuringPrefetch) << "the load screen stays up while the prefetch runs";
  EXPECT_FALSE(hud->BattleButtonEnabled());
  EXPECT_EQ(trace, (std::vector<std::string>{"level:init"}));

  ASSERT_TRUE(PlayRewards());
  // The promotion and new-quest stages cannot appear, because SetUp leaves their scene references
  // unset.
  const std::vector<std::string> expected = {"xp", "gold", "matchLockers:matchReward", "questProgress",
                                             "levelUp"};
  EXPECT_EQ(flow->StagesRun(), expected);
  // The update is not awaited by the flow, yet its entry comes first because the level-up stage is
  // reached only after gold, lockers and quests.
  EXPECT_EQ(trace, (std::vector<std::string>{"level:init", "level:update", "level:levelUp"}));
  // The record's quest, then the two open ones the win moved on.
  ASSERT_EQ(quests->shown.size(), 3u);
  EXPECT_EQ(quests->shown.front().Name, "win-3");
  EXPECT_EQ(quests->shown[1].Name, "play-10");
  EXPECT_EQ(quests->shown[1].FinalProgress, 3);
  EXPECT_TRUE(quests->shown[2].Finished) << "daily-1 reached its target of 1";
  ASSERT_EQ(quests->skus.size(), 3u);
  EXPECT_EQ(quests->skus[1].size(), 1u) << "play-10's reward item";
  EXPECT_FALSE(matchmaker->LocalPlayerJustWon) << "the win is consumed";

  // Called separately, since ShowRewards does not include the trophy effect; its stage is added to
  // the list already there.
  ASSERT_TRUE(Ended(Run(flow->ShowTrophyRewardVfx(0.1f))));
  EXPECT_EQ(flow->StagesRun().back(), "trophy");
  // 40 is set before the delay and 55 by the arrival callback. The second entry thus shows that
  // the effect was spawned and reached its target.
  EXPECT_EQ(banner->counts, (std::vector<int32_t>{40, 55})) << "start points, then the final ones on arrival";

  EXPECT_EQ(Wallet("currencyCoins"), gold + 170) << "the match's and the quest's gold, flown and claimed";
  EXPECT_EQ(Wallet("currencyGems"), gems + 15);
  EXPECT_EQ(stack->Count(), 0) << "back at the main menu";
  EXPECT_TRUE(Errors().empty());
  std::size_t waiting = 0;
  const json::value lockers = store.Get("lockers");
  for (const json::value& l : lockers.as_array()) {
    const std::string type = l.at("type").as_string().c_str();
    // Lockers of other types may remain, so only these two are counted.
    if (type == "CS" || type == "Quest") ++waiting;
  }
  EXPECT_EQ(waiting, 0u) << "every main-menu locker was claimed";
}

TEST_F(RewardsFlowTest, AHubEnteredWithoutABattleSkipsTheRecordStagesButStillPaysTheLockers) {
  // Replaces the id from SetUp with an empty one, so the visit has no match record.
  h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, std::string());
  // One locker of each kind: the gold leaves through the flying effect, while the gems have to go
  // through the locker dialog.
  SetLockers({Locker("Quest", "q-gold", Currency("Gold", 25)), Locker("CS", "cs-gems", Currency("Gems", 3))});
  const int64_t gold = Wallet("currencyCoins");
  ASSERT_TRUE(StartHub());
  ASSERT_TRUE(PlayRewards());
  // Experience and quest progress need the record and drop out. The level-up stage depends only on
  // the level screen, and the locker stage lacks its suffix because no win was flagged.
  EXPECT_EQ(flow->StagesRun(), (std::vector<std::string>{"gold", "matchLockers", "levelUp"}));
  EXPECT_EQ(Wallet("currencyCoins"), gold + 25);
  ASSERT_TRUE(Ended(Run(flow->ShowTrophyRewardVfx(0.1f))));
  EXPECT_TRUE(banner->counts.empty()) << "no record: no trophy effect";
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(RewardsFlowTest, AViewModelNeverRegisteredHoldsTheLoadScreenOnlyABoundedTimeAndIsNamedOnce) {
  LogCapture log(LogCapture::Logger::Keep);
  // Destroyed before the hub starts, so the wait for this model can only run out.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(questModel.get()));
  store.GrantMatchRewards("match-1");
  const double started = engine::Time::realtimeSinceStartup();
  ASSERT_TRUE(StartHub()) << "the prefetch ends and the lock is returned";
  // The lower bound proves that the missing model was waited for, the upper one that the wait ends
  // by itself.
  EXPECT_GE(engine::Time::realtimeSinceStartup() - started, 5.0) << "the models are given their time";
  EXPECT_LT(engine::Time::realtimeSinceStartup() - started, 7.0);
  std::vector<std::string> warnings;
  for (const auto& line : log.lines())
    if (line.level == Tolvar::Log::Level::Warn && line.tag == "RewardsFlow") warnings.push_back(line.message);
  ASSERT_EQ(warnings.size(), 1u) << "one warning";
  EXPECT_TRUE(warnings[0].ends_with("Going on without what is not registered: quest view model"))
      << warnings[0];
  ASSERT_TRUE(PlayRewards()) << "the flow goes on without the quest stage";
  // Without the model its request is never made, so the quest stage leaves before noting its name.
  EXPECT_EQ(std::count(flow->StagesRun().begin(), flow->StagesRun().end(), std::string("questProgress")), 0);
}

TEST_F(RewardsFlowTest, TheGatewayGoneDuringTheFlowEndsAtTheMenuWithWhatWasClaimedKept) {
  store.GrantMatchRewards("match-1");
  const int64_t gold = Wallet("currencyCoins");
  ASSERT_TRUE(StartHub());
  // From here on every claim and the influence check fail.
  for (int i = 0; i < 10; ++i) {
    store.FailNext("locker_claim_lockers_by_id_v2.1", gateway::ScriptedReply::Cut());
    store.FailNext("influence", gateway::ScriptedReply::Cut());
  }
  ASSERT_TRUE(PlayRewards()) << "never stuck";
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(Wallet("currencyCoins"), gold) << "nothing was claimed, so nothing was paid";
  // The count is absolute here: once the flow has ended, no load-screen lock may be left at all.
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u);
  EXPECT_FALSE(store.Get("lockers").as_array().empty()) << "the rewards wait in their lockers";
  // Several claims may fail, but ShowRewards adds its message only if no claim error was shown
  // during the run.
  ASSERT_EQ(Errors().size(), 1u) << "one message for the whole flow";
  EXPECT_EQ(Errors()[0], "lockerClaimFailed|");
}

}  // namespace
}  // namespace Corvane::Test
