// A match won against the local battle server, then the main menu's
// post-match sequence on the real progression screens against the local
// gateway: the battle server reports the end, the gateway pays the win, and
// the menu shows what the gateway says.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <boost/json.hpp>

#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "decks/DeckViewModel.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingClient.h"
#include "progression/ScreenTestSupport.h"
#include "progression/events/EventInfoDialog.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueDialog.h"
#include "progression/leagues/LeagueManager.h"
#include "progression/leagues/LeaguePointsBanner.h"
#include "progression/leagues/LeaguePromotionDialog.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/quests/ForgeViewModel.h"
#include "progression/quests/PlayerLevel.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestDialog.h"
#include "progression/quests/QuestProgressDialog.h"
#include "progression/quests/QuestTile.h"
#include "progression/quests/QuestViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/LockerListener.h"
#include "rewards/RewardScreensTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "rewards/RewardsFlow.h"
#include "rewards/VfxController.h"
#include "social/TeamsViewModel.h"
#include "tools/battle-server/BattleServer.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/PlayerData.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;

constexpr int32_t kLocalPlayer = 1;  // the duel's local player
// The id under which the suite's gateway pays the win and the one SetUp puts in the intent. Both
// must match, or the menu would ask about a match the gateway has no record of.
constexpr const char* kMatchId = "match-7";

// Works with two gateways. The static one is filled once by the duel; the inherited store belongs
// to the running test and feeds the menu. A test calls TakeOverMatchGateway to copy the duel's
// results across, then StartHub to activate the menu and wait for the prefetch, then plays the
// rewards sequence. Changes a test makes to its own store therefore never reach the duel's record.
class PostMatchFlowTest : public RewardScreensTest {
 protected:
  void SetUp() override {
    RewardScreensTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the wiring below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    // Put in place before the view models are added, so the match id is there from the first
    // moment one could look for it.
    h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, std::string(kMatchId));
    progression = Add<ProgressionViewModel>();
    leagues = Add<LeagueViewModel>();
    quests = Add<QuestViewModel>();
    auto loader = Add<RunBasedEvents::RunBasedEventsLoader>();
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    events = Add<RunBasedEvents::RunBasedEventsViewModel>();
    events->_runBasedEventsLoader = loader;
    Add<DeckViewModel>();  // the hero the menu returns to after an event's match
    hudRefs = Add<MainMenuHUDRefs>();
    matchmaker = Add<Mirelle::Matchmaking::MatchmakingClient>();
    engine::Ref<PlayerData> player = Add<PlayerData>();
    player->_goldIconTransform = &Child(player->gameObject(), "Gold")->transform();
    player->_xpIconTransform = &Child(player->gameObject(), "Xp")->transform();

    // The HUD's real widgets, findable by type.
    level = Add<PlayerLevel>();
    level->_playerLevelText = Child(level->gameObject(), "Level")->AddComponent<engine::Text>();
    level->_maxLevelText = Child(level->gameObject(), "MaxLevel")->AddComponent<engine::Text>();
    level->_progressFill = Child(level->gameObject(), "LevelFill")->AddComponent<engine::Image>();
    banner = Add<LeaguePointsBanner>();
    banner->_leaguePoints = Child(banner->gameObject(), "Points")->AddComponent<engine::Text>();
    banner->_leagueIcon = Child(banner->gameObject(), "Trophy")->AddComponent<LeagueIcon>();

    engine::Ref<engine::GameObject> menu = engine::GameObject::Create("MainMenu");
    // The menu stays inactive while its components are added and their fields filled in. StartHub
    // activates it, which is why the flow's prefetch cannot begin before a test has prepared the
    // gateway.
    menu->SetActive(false);
    listener = menu->AddComponent<LockerListener>();
    listener->_dialogPrefab = rewardsTemplate;
    leagueWidget = menu->AddComponent<LeagueManager>();
    leagueWidget->_leagueChestProgress = Child(*menu, "ChestFill")->AddComponent<engine::Image>();
    leagueWidget->_badgeIcon = Child(*menu, "Badge");

    flow = menu->AddComponent<RewardsFlow>();
    flow->_lockerListener = listener;
    flow->questDialog = QuestPopups();
    flow->_leagueManager = leagueWidget;
    engine::Ref<LeaguePromotionDialog> promotion = DialogTemplate<LeaguePromotionDialog>("Promotion");
    // The promotion dialog opens the same rewards template as the locker listener, so the loops
    // that click through a RewardsDialog handle both.
    promotion->_rewardsDialogPrefab = rewardsTemplate;
    flow->_leaguePromotionDialog = promotion;
    engine::Ref<RunBasedEvents::EventRecapDialog> recap =
        DialogTemplate<RunBasedEvents::EventRecapDialog>("EventRecap");
    recap->_eventProgressLabel = Child(recap->gameObject(), "Progress")->AddComponent<engine::Text>();
    flow->_eventRecapDialog = recap;
    flow->_vfxDelay = 0.1f;
    flow->_xpVfxprefab = Effect("XpVfx", true, false);
    flow->_goldVfxprefab = Effect("GoldVfx", true, false);
    flow->_gainTrophyPointsVfxPrefab = Effect("TrophyGain", false, true);
    flow->_lossTrophyPointsVfxPrefab = Effect("TrophyLoss", false, true);
    // The local variable hides the member of the same name, so this-> is needed to keep the menu
    // for StartHub.
    this->menu = menu;
  }

  // Builds a quest popup dialog with just the widgets assigned here, around a tile made from a
  // template root. SetUp uses the whole dialog; the quest dialog test calls this again only to
  // take its tile prefab.
  engine::Ref<QuestProgressDialog> QuestPopups() {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot("QuestTile");
    root->AddComponent<engine::RectTransform>();
    engine::Ref<Quest> tile = root->AddComponent<Quest>();
    tile->_questProgressFill = Child(*root, "Fill")->AddComponent<engine::Image>();
    tile->_questProgressText = Child(*root, "Progress")->AddComponent<engine::Text>();
    tile->_questDescription = Child(*root, "Description")->AddComponent<engine::Text>();
    tile->_rewardLayout = &Child(*root, "Rewards")->transform();
    engine::Ref<QuestProgressDialog> popups = DialogTemplate<QuestProgressDialog>("QuestProgress");
    popups->_questPrefab = tile;
    popups->_questContainer = &Child(popups->gameObject(), "Popups")->transform();
    // At the 0.05 steps used by the rewards loops, 0.5 spans about ten frames, enough for a test
    // to sample a popup while it is up.
    popups->_questLifeTime = 0.5f;
    return popups;
  }

  // The duel, played once against the local battle server before any menu
  // exists (an engine that shuts down ends the application of every other):
  // the server reports the end to a gateway of the suite, which pays a win
  // of the local player. The player is in the free event's run.
  static void SetUpTestSuite() {
    matchGateway = std::make_unique<gateway::GatewayServer>();
    matchStore = std::make_unique<gateway::MetaStore>(*matchGateway);
    json::value events = matchStore->Get("events");
    // ActiveEvent returns a reference into the local events value, so the edits below change only
    // this copy until Set writes it back to the store.
    json::object& view = ActiveEvent(events, "event-free");
    view["joined"] = true;
    view["enrollmentState"] = 1;
    view["playerEnrollmentId"] = "run-9";
    matchStore->Set("events", events);

    engine::Application::SetDevelopmentBuild(true);  // the local battle server speaks plain ws
    battle_server::BattleServerOptions options;
    options.script = battle_server::Script::LoadJsonLinesFile(SourcePath("content/battles/duel.jsonl"));
    options.acknowledgeFor = kLocalPlayer;
    // The callback keeps a plain pointer to the store, which is valid because the battle server
    // lives in the inner block and is gone long before the suite releases the store. The reward is
    // granted only if the local player is among the winners; any other end pays nothing.
    options.onGameOver = [store = matchStore.get()](const battle_server::MatchEnd& end) {
      const auto& w = end.winnerIds;
      if (std::find(w.begin(), w.end(), kLocalPlayer) != w.end()) store->GrantMatchRewards(kMatchId);
    };
    {
      // The server is built first because the client needs its address. At the end of the block
      // the match is destroyed before the server it is connected to, and both are gone before a
      // test builds its menu.
      battle_server::BattleServer battle(std::move(options));
      HeadlessBattle::Options client;
      client.url = battle.Url();
      ::Corvane::Test::RecordedBattle match(client);
      match.Enter();
      // Kept in a static so that the tests can assert it first: if the duel never reached its end,
      // they stop there instead of failing later on missing rewards.
      matchEnded = match.RunToGameOver();
    }
    engine::Application::SetDevelopmentBuild(false);
  }
  static void TearDownTestSuite() {
    // The store was built on the gateway, so it is released first.
    matchStore.reset();
    matchGateway.reset();
  }
  // The menu's gateway holds what the match's gateway holds after the match.
  void TakeOverMatchGateway() {
    // Only these areas are copied. Whatever else the test's gateway holds keeps its starting
    // values.
    for (const char* area : {"wallet", "lockers", "quests", "chests", "matches", "events"})
      store.Set(area, matchStore->Get(area));
    // The duel ended before this matchmaker existed, so its outcome and the event it belonged to
    // are set by hand here. This must happen before the rewards sequence, whose recap is expected
    // to say "Win".
    matchmaker->LocalPlayerJustWon = true;
    ExtraEventData data;
    data.EventId = "event-free";
    data.EventType = Net::EventType::Standard;
    h.App()->Intent.PutExtra("ExtraEventData", data);
  }

  // Starts the hub; true when the prefetch ended. Whether the flow's lock was
  // held in every frame of the prefetch, and only then, is kept.
  bool StartHub() {
    // The lock count before the menu is activated is the baseline: locks held by others are
    // already in it, so the flow's own lock has to raise the count above it.
    const std::size_t locks = h.App()->LoadScreenLockCount();
    menu->SetActive(true);
    // Sampling happens inside the polled condition and before the prefetch is checked, so the poll
    // that sees the end of the prefetch is sampled as well.
    const bool done = RunUntil([&] {
      Sample(locks);
      return flow->PrefetchDone();
    });
    Sample(locks);
    // One more frame and sample show that the lock stays released after the prefetch and is not
    // taken again at once.
    Frame();
    Sample(locks);
    return done;
  }
  // Compares one moment with the rule that the flow holds its lock exactly while the prefetch
  // runs. Samples from before the flow has started are ignored. A broken rule clears lockExact for
  // good, and lockNote describes the latest sample that broke it.
  void Sample(std::size_t before) {
    const std::size_t now = h.App()->LoadScreenLockCount();
    const bool held = flow->HoldsLoadScreen();
    if (!started) {
      if (!held && !flow->PrefetchDone()) return;  // the flow has not started
      started = true;
      // If the prefetch is already done at the first sample that counts, held is false and the
      // check fails: a prefetch that was never seen with its lock does not pass.
      lockExact = held;  // the prefetch may not run without it
    }
    // After the prefetch, holding the lock is the error. During it, the error is not holding it or
    // a count that has not risen: with 1 lock before, a count of 1 fails even if the flow says it
    // holds one, and 2 passes.
    if (flow->PrefetchDone() ? held : !held || now <= before) {
      lockNote = std::to_string(now) + " locks (" + std::to_string(before) + " before), flow holds " +
                 std::to_string(held) + ", prefetch done " + std::to_string(flow->PrefetchDone());
      lockExact = false;
    }
  }

  // Runs ShowRewards, clicking through every rewards dialog and closing the
  // recap once read; the recap's progress text is kept.
  bool PlayRewards() {
    engine::RoutineHandle rewards = Run(flow->ShowRewards());
    // The frame limit turns a stuck sequence into a false result instead of an endless test: 3000
    // steps of 0.05 allow 150 of stepped time.
    for (int i = 0; i < 3000 && rewards.running(); ++i) {
      // A dialog without a current item is not clicked yet; the loop simply tries again on the
      // next frame.
      if (auto dialog = Top<RewardsDialog>(); dialog && dialog->CurrentSkuAsset()) dialog->Click();
      if (auto recap = Top<RunBasedEvents::EventRecapDialog>()) {
        // The contents are read before the dialog is popped. A recap without a wrap-up text leaves
        // an empty string, which the comparison with "Win" would then report.
        recapShown = recap->GetEventInfo();
        recapWrapUp = recap->LastWrapUp().value_or("");
        stack->Pop();
      }
      Frame(0.05f);
    }
    return !rewards.running();
  }

  // Returns a reference into the value passed in, so it holds only while that value lives and its
  // event array is not changed. An unknown id throws, so a test cannot go on with an event that is
  // not in the content.
  static json::object& ActiveEvent(json::value& events, const std::string& id) {
    for (json::value& v : events.at("activeEvents").as_array())
      if (v.at("eventData").at("id").as_string() == id) return v.as_object();
    throw std::runtime_error("no event " + id);
  }
  // Reads the gateway's own record rather than a view model, so a test can tell what was really
  // paid from what the menu shows.
  int64_t Wallet(const char* member) const { return store.Get("wallet").at(member).as_int64(); }
  int64_t QuestProgressAt(const std::string& name) const {
    const json::value quests = store.Get("quests");
    for (const json::value& q : quests.at("PlayerQuests").as_array())
      if (q.at("Name").as_string() == name) return q.at("Progress").as_int64();
    // -1 marks a quest that is not in the record, which keeps it apart from a quest with no
    // progress yet.
    return -1;
  }

  // Shared by the whole suite and only read by the tests, so they can run in any order.
  static inline std::unique_ptr<gateway::GatewayServer> matchGateway;
  static inline std::unique_ptr<gateway::MetaStore> matchStore;
  static inline bool matchEnded = false;

  bool lockExact = true, started = false, recapOpened = false;
  std::string lockNote;
  RunBasedEvents::EventInfoPtr recapShown;
  std::string recapWrapUp;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<ProgressionViewModel> progression;
  engine::Ref<LeagueViewModel> leagues;
  engine::Ref<QuestViewModel> quests;
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker;
  engine::Ref<MainMenuHUDRefs> hudRefs;
  engine::Ref<PlayerLevel> level;
  engine::Ref<LeaguePointsBanner> banner;
  engine::Ref<LockerListener> listener;
  engine::Ref<LeagueManager> leagueWidget;
  engine::Ref<RewardsFlow> flow;
};

TEST_F(PostMatchFlowTest, AWonMatchIsPaidByTheGatewayAndTheMenuShowsItsFigures) {
  ASSERT_TRUE(matchEnded);
  // Read before the take-over, so these are the test gateway's own starting figures. The sums
  // expected further down rely on the duel's gateway having started from the same ones.
  const int64_t gold = Wallet("currencyCoins");
  const int64_t gems = Wallet("currencyGems");
  TakeOverMatchGateway();
  ASSERT_TRUE(store.Get("matches").as_object().contains(kMatchId)) << "the gateway learnt of the win";
  EXPECT_EQ(QuestProgressAt("play-10"), 3);
  EXPECT_EQ(QuestProgressAt("win-3"), 3) << "a finished quest does not move past its target";

  ASSERT_TRUE(StartHub());
  EXPECT_TRUE(lockExact) << "the load screen is held exactly while the prefetch runs: " << lockNote;
  const bool rewardsEnded = PlayRewards();
  ASSERT_TRUE(rewardsEnded);
  // The trophy effect is a separate routine that ShowRewards does not run, so the test starts it
  // itself. That is why "trophy" comes last in the expected stages.
  ASSERT_TRUE(Ended(Run(flow->ShowTrophyRewardVfx(0.1f))));
  const std::vector<std::string> expected = {
      "xp", "gold", "matchLockers:matchReward", "questProgress", "levelUp", "eventWrapUp", "trophy"};
  // Compares the whole list, so a stage that is missing, repeated or out of order fails.
  EXPECT_EQ(flow->StagesRun(), expected);
  EXPECT_EQ(recapWrapUp, "Win") << "the recap read before the win was consumed";
  ASSERT_TRUE(recapShown) << "the recap shows the run";
  EXPECT_EQ(recapShown->WinProgress, 1);
  EXPECT_EQ(stack->Count(), 0) << "back at the main menu";

  // The menu holds the gateway's figures.
  EXPECT_EQ(Wallet("currencyCoins"), gold + 120 + 50 + 25) << "the win's, the quest's and the waiting gold";
  EXPECT_EQ(Wallet("currencyGems"), gems + 15);
  EXPECT_EQ(level->_playerLevelText->text(), "4");
  EXPECT_EQ(banner->_leaguePoints->text(), "55");
  auto progress = leagues->GetPlayerProgress();
  // The result is read only after the wait has succeeded; a fatal assertion is used because the
  // lines after it would otherwise touch a result that is not there.
  ASSERT_TRUE(Await(progress));
  EXPECT_EQ(progress->Result().LeaguePoints, 55);
  auto questData = quests->GetQuestData();
  ASSERT_TRUE(Await(questData));
  const auto& listed = questData->Result().PlayerQuests;
  auto played = std::find_if(listed.begin(), listed.end(), [](const auto& q) { return q.Name == "play-10"; });
  ASSERT_NE(played, listed.end());
  EXPECT_EQ(played->Progress, 3) << "the quest dialog's figure";
  auto run = events->FindEvent(std::string("event-free"));
  ASSERT_TRUE(Await(run));
  ASSERT_FALSE(run->IsFaulted());
  ASSERT_TRUE(run->Result());
  EXPECT_EQ(run->Result()->WinProgress, 1);
  // The streamed message is evaluated only when the check fails, and then the list has at least
  // one entry, so front() is never called on an empty list.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The gateway goes away once the menu has prefetched: every claim, quest,
// event and wallet call is cut. The sequence still ends at the menu, with
// nothing paid that was not claimed and no load screen left up.
TEST_F(PostMatchFlowTest, TheGatewayGoneDuringTheSequenceEndsAtTheMenuWithTheRewardsStillWaiting) {
  ASSERT_TRUE(matchEnded);
  TakeOverMatchGateway();
  // Unlike in the test before, the gold and the waiting lockers are read after the take-over. They
  // already reflect the win, so any later difference could only come from a claim during the
  // sequence.
  const int64_t gold = Wallet("currencyCoins");
  const std::size_t waiting = store.Get("lockers").as_array().size();
  // The hub starts while the gateway still answers. The cuts are queued only afterwards, so they
  // hit the sequence and not the prefetch.
  ASSERT_TRUE(StartHub());
  for (const char* route :
       {"locker_claim_lockers_by_id_v2.1", "locker_claim_locker_by_id_v2.1", "influence", "get_event_v2.0",
        "get_all_events_v2.0", "player", "get_challenges_for_player_v2.0", "get_playerchest_progress_v2.0",
        "locker_get_lockers_by_type_v2.0", "mark_end_celebration_seen_v2.0", "features"}) {
    // Ten cuts are queued for each route, so a call that is repeated after a failure is cut again
    // instead of getting through on its second try.
    for (int i = 0; i < 10; ++i) store.FailNext(route, gateway::ScriptedReply::Cut());
  }
  ASSERT_TRUE(PlayRewards()) << "never stuck";
  ASSERT_TRUE(Ended(Run(flow->ShowTrophyRewardVfx(0.1f))));
  EXPECT_EQ(stack->Count(), 0) << "back at the main menu";
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u);
  EXPECT_EQ(Wallet("currencyCoins"), gold) << "nothing was claimed, so nothing was paid";
  EXPECT_EQ(store.Get("lockers").as_array().size(), waiting) << "the rewards wait in their lockers";
  const std::vector<std::string> errors = Errors();
  // Counts only this exact message. Other errors may be present, but this one must appear once,
  // neither missing nor repeated for further lockers.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), std::string("lockerClaimFailed|")), 1)
      << "the player is told once that the rewards could not be collected";
}

// Hostile records the sequence meets on the real screens.
TEST_F(PostMatchFlowTest, ProgressAboveTheGoalShowsAFullBarAndAnEventGoneMidSequenceOpensNoEmptyRecap) {
  ASSERT_TRUE(matchEnded);
  TakeOverMatchGateway();
  // The record says 5 of 3; the event ended and left the list before the recap.
  json::value matches = store.Get("matches");
  // Like the event edits in the suite's setup, this changes a local copy that takes effect with
  // Set. It is done before StartHub so that the prefetch already meets the bad record. Unclamped,
  // 5 of 3 would give a fill of about 1.67.
  json::object& tracker = matches.at(kMatchId).at("QuestProgress").as_array().at(0).as_object();
  tracker["InitialProgress"] = 4;
  tracker["FinalProgress"] = 5;
  tracker["Target"] = 3;
  tracker["Finished"] = true;
  store.Set("matches", matches);
  ASSERT_TRUE(StartHub());
  // The event is removed only after the prefetch, so the menu starts with the event in the list
  // and finds it gone when the recap stage comes.
  json::value events = store.Get("events");
  json::array& active = events.at("activeEvents").as_array();
  active.erase(
      std::remove_if(active.begin(), active.end(),
                     [](const json::value& v) { return v.at("eventData").at("id") == "event-free"; }),
      active.end());
  store.Set("events", events);

  // The popups of the quest progress stage, as they are shown.
  std::vector<float> fills;
  // This loop stands in for PlayRewards because it has to look at the popups' bars on every frame,
  // and because here a recap counts as a failure instead of being read.
  engine::RoutineHandle rewards = Run(flow->ShowRewards());
  for (int i = 0; i < 3000 && rewards.running(); ++i) {
    if (auto dialog = Top<RewardsDialog>(); dialog && dialog->CurrentSkuAsset()) dialog->Click();
    if (auto popups = Top<QuestProgressDialog>())
      for (const auto& tile : popups->QuestObjects())
        if (tile) fills.push_back(tile->_questProgressFill->fillAmount());
    if (Top<RunBasedEvents::EventRecapDialog>()) {
      recapOpened = true;
      stack->Pop();
    }
    Frame(0.05f);
  }
  ASSERT_FALSE(rewards.running()) << "never stuck";
  // Guards the next two lines, since max_element on an empty list returns the end iterator, which
  // must not be dereferenced. It also fails the test if no popup was ever seen.
  ASSERT_FALSE(fills.empty());
  // The two checks complement each other. This one allows nothing above 1, not even a rounding
  // step; the next one demands that the bar did reach full, which a bar stuck at 0 would not.
  EXPECT_LE(*std::max_element(fills.begin(), fills.end()), 1.0f) << "the bar never runs past full";
  EXPECT_FLOAT_EQ(*std::max_element(fills.begin(), fills.end()), 1.0f);
  // The stage is still listed although no dialog opens. It is the last one here because this test
  // does not start the trophy routine.
  EXPECT_EQ(flow->StagesRun().back(), "eventWrapUp");
  EXPECT_FALSE(recapOpened) << "nothing to recap: no empty dialog waits for the player";
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u);
}

// After the sequence the player opens the quest dialog, the league screen
// and the event's details: each shows what the gateway now holds.
TEST_F(PostMatchFlowTest, AfterAWonMatchTheQuestDialogLeagueScreenAndEventDetailsShowTheGatewaysFigures) {
  ASSERT_TRUE(matchEnded);
  TakeOverMatchGateway();
  Add<ForgeViewModel>();
  Add<UI::Teams::TeamsViewModel>();  // the quest dialog holds team quests back by it
  OpenContentBundle("skus");         // the tiles' reward displays
  ASSERT_TRUE(StartHub());
  ASSERT_TRUE(PlayRewards());
  ASSERT_EQ(stack->Count(), 0);

  engine::Ref<QuestDialog> questTemplate = DialogTemplate<QuestDialog>("QuestDialog");
  engine::GameObject& q = questTemplate->gameObject();
  // Only the tile prefab of this second popup dialog is used.
  questTemplate->_questPrefab = QuestPopups()->_questPrefab;
  questTemplate->_rewardsDialog = rewardsTemplate;
  questTemplate->_questsCanvasGroup = Child(q, "List")->AddComponent<engine::CanvasGroup>();
  questTemplate->_pinnedQuestContainer = &Child(q, "Pinned")->transform();
  questTemplate->_rotatingQuestContainer = &Child(q, "Rotating")->transform();
  questTemplate->_teamEffortChallengesContainer = &Child(q, "Team")->transform();
  engine::Ref<QuestDialog> questScreen = questTemplate->Show();
  ASSERT_TRUE(questScreen);
  auto tileText = [&](const std::string& name) -> std::string {
    for (const auto& t : questScreen->Quests())
      if (t && t->QuestData().Name == name) return t->_questProgressText->text();
    return "<none>";
  };
  // Both conditions are needed: a tile can be listed while the dialog is still updating, and its
  // text may be read only once the update has ended.
  ASSERT_TRUE(RunUntil([&] { return tileText("play-10") != "<none>" && !questScreen->UpdatingQuests(); }));
  // An unfinished quest shows its progress over its target, 3 of 10. A finished one shows a word
  // instead, so "win-3" does not read "3/3".
  EXPECT_EQ(tileText("play-10"), "3/10") << "the match moved the quest";
  EXPECT_EQ(tileText("win-3"), "COMPLETED");
  questScreen->Dismiss();
  Frame();

  engine::Ref<LeagueDialog> leagueTemplate = DialogTemplate<LeagueDialog>("LeagueDialog");
  leagueTemplate->_leaguePoints = Child(leagueTemplate->gameObject(), "Points")->AddComponent<engine::Text>();
  leagueTemplate->_leagueChestTitle =
      Child(leagueTemplate->gameObject(), "ChestTitle")->AddComponent<engine::Text>();
  engine::Ref<LeagueDialog> leagueScreen = leagueTemplate->Show(LeagueDialog::Display::Default);
  ASSERT_TRUE(leagueScreen);
  // The points are compared only once the screen no longer counts as invalidated; before that the
  // label may not hold the fetched figure.
  ASSERT_TRUE(RunUntil([&] { return !leagueScreen->Invalidated(); }));
  EXPECT_EQ(leagueScreen->_leaguePoints->text(), "55") << "the win's league points";
  leagueScreen->Dismiss();
  Frame();

  auto run = events->FindEvent(std::string("event-free"));
  ASSERT_TRUE(Await(run));
  // The fault is tested first, so the result of a failed call is never read. A call that succeeds
  // without finding the event also stops the test here, before Init is given an empty run.
  ASSERT_TRUE(!run->IsFaulted() && run->Result());
  engine::Ref<RunBasedEvents::EventInfoDialog> detailsTemplate =
      DialogTemplate<RunBasedEvents::EventInfoDialog>("EventInfoDialog");
  detailsTemplate->_eventProgressLabel =
      Child(detailsTemplate->gameObject(), "Progress")->AddComponent<engine::Text>();
  engine::Ref<RunBasedEvents::EventInfoDialog> details = ShowOnAppStack(*detailsTemplate, true);
  ASSERT_TRUE(details);
  details->Init(run->Result(), true);
  ASSERT_TRUE(RunUntil([&] { return details->Ready(); }));
  EXPECT_EQ(details->_eventProgressLabel->text(), "1/3") << "the run's win";
  details->Dismiss();
  Frame();
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The director runs the sequence on entering the main menu after the match;
// while it waits on the rewards the points banner shows only what the flow
// sets (its trophies landing), and the fetched figure once the wait ends.
TEST_F(PostMatchFlowTest, TheDirectorRunsTheSequenceAndTheBannerWaitsForItsTrophies) {
  ASSERT_TRUE(matchEnded);
  TakeOverMatchGateway();
  h.App()->Intent.PutExtra(MainMenuDirector::MainMenuSnapExtra, std::string(MainMenuDirector::MainMenuScene));
  h.App()->LoadingScreenFinished = true;
  engine::Ref<MainMenuHUDRefs> refs = hudRefs;
  refs->MainMenuAnimator = Child(refs->gameObject(), "MainMenuAnimator")->AddComponent<engine::Animator>();
  refs->HudAnimator = Child(refs->gameObject(), "HudAnimator")->AddComponent<engine::Animator>();
  Add<IdleHeroScreen>();
  menu->AddComponent<DynamicRefTarget>()->Ref = flow;
  engine::Ref<engine::GameObject> hub = engine::GameObject::Create("Hub");
  hub->SetActive(false);
  h.App()->SetMainMenuSlide(hub->AddComponent<MenuSlide>());
  // The director is added last, after the intent entry, the animators, the hub slide and the
  // menu's reference to the flow are in place, so it finds them from its first frame.
  engine::Ref<MainMenuDirector> director = Add<MainMenuDirector>();
  ASSERT_TRUE(StartHub());
  h.App()->LoadingScreenFinished = true;  // no load scene here: the prefetch's lock was the last

  // Through the sequence: the banner's texts while the director waits.
  std::vector<std::string> whileWaiting;
  bool trophiesBegun = false, shownEarly = false;
  // Runs on while the director either waits or still has its sequence going, with a limit of 4000
  // frames so that a stuck director ends in a failed assertion.
  for (int i = 0; i < 4000 && (director->IsWaitingOnRewards() || director->SequenceRunning()); ++i) {
    if (auto dialog = Top<RewardsDialog>(); dialog && dialog->CurrentSkuAsset()) dialog->Click();
    if (Top<RunBasedEvents::EventRecapDialog>()) stack->Pop();
    const auto& stages = flow->StagesRun();
    // Once set it stays set. It is updated before the banner is read, so a count that appears in
    // the same frame as the trophy stage is not taken for an early one.
    trophiesBegun = trophiesBegun || std::find(stages.begin(), stages.end(), "trophy") != stages.end();
    const std::string text = banner->_leaguePoints->text();
    if (director->IsWaitingOnRewards()) {
      // Only changes are recorded: the texts "", "", "55" over three frames leave two entries. The
      // first and last entries are then what the banner showed at the start and at the end of the
      // wait.
      if (whileWaiting.empty() || whileWaiting.back() != text) whileWaiting.push_back(text);
      if (!trophiesBegun && text == "55") shownEarly = true;
    }
    Frame(0.05f);
  }
  ASSERT_FALSE(director->IsWaitingOnRewards()) << "never stuck";
  EXPECT_FALSE(shownEarly) << "the fetched figure waits for the flow's trophies";
  EXPECT_TRUE(trophiesBegun) << "outside an event the trophies fly";
  ASSERT_FALSE(whileWaiting.empty());
  EXPECT_EQ(whileWaiting.front(), "") << "nothing before the flow sets a count";
  EXPECT_EQ(whileWaiting.back(), "55") << "the trophies landed on the match's final points";
  // After the wait the banner is free to show the fetched figure, which may take a few frames to
  // arrive, so the test polls for it instead of reading it once.
  ASSERT_TRUE(RunUntil([&] { return banner->_leaguePoints->text() == "55"; }));
  EXPECT_EQ(stack->Count(), 0) << "back at the main menu";
  EXPECT_EQ(h.App()->LoadScreenLockCount(), 0u);
}

}  // namespace
}  // namespace Corvane::Test
