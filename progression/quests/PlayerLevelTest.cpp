/*
 * Runs the player-level badge, its level-up dialog and the tutorial's events step against a local
 * gateway. Tests put a match record or lockers into the store, start the badge's routines on the
 * app and then step frames until a condition holds, reading texts, bar fill and audio pitch on the
 * way. The level changes are a table of records run through one parameterized test. The last
 * fixture adds a real tutorial and a menu hub, because the events step depends on both the island
 * shown and the tutorial's context.
 */
#include "progression/quests/PlayerLevel.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "client/CorvaneApp.h"
#include "engine/SceneManager.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventData.h"
#include "progression/ScreenTestSupport.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/quests/PlayerLevelUpDialog.h"
#include "progression/quests/ProgressionViewModel.h"
#include "progression/quests/QuestStageTestSupport.h"
#include "ui/MenuSlide.h"
#include "ui/WorldSpaceCanvasLocator.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
using engine::AudioMiddleware;

// The level badge and its level-up dialog over the post-match record and the
// wallet of the local gateway, with the audio layer up so the bar's pitch
// can be read.
class PlayerLevelTest : public QuestStageTest {
 protected:
  // Builds the dialog template and the badge by hand, each field wired to a child object, and then
  // steps one frame before a test begins.
  void SetUp() override {
    QuestStageTest::SetUp();
    progression = Add<ProgressionViewModel>();
    levelUp = DialogTemplate<PlayerLevelUpDialog>("PlayerLevelUpDialog");
    engine::GameObject& d = levelUp->gameObject();
    levelUp->_playerLevelText = Child(d, "Level")->AddComponent<engine::Text>();
    levelUp->_gemsRewardText = Child(d, "Award")->AddComponent<engine::Text>();
    levelUp->_playerGemsText = Child(d, "Balance")->AddComponent<engine::Text>();
    // The count of gems needs measurable time, so that a test can read the balance or tap while it
    // is still running.
    levelUp->_timeToIncrementGems = 1.0f;

    engine::Ref<engine::GameObject> g = engine::GameObject::Create("PlayerLevel");
    g->AddComponent<engine::RectTransform>();
    badge = g->AddComponent<PlayerLevel>();
    badge->_playerLevelText = Child(*g, "Level")->AddComponent<engine::Text>();
    badge->_maxLevelText = Child(*g, "Max")->AddComponent<engine::Text>();
    // Starts hidden, so a label found active later was switched on by the badge.
    badge->_maxLevelText->gameObject().SetActive(false);
    badge->_progressFill = Child(*g, "Fill")->AddComponent<engine::Image>();
    badge->levelUpPrefab = levelUp;
    Frame();
  }
  // Chooses the match whose record the progression view model will ask for; it must be set before
  // the first request for that record.
  void Visit(const std::string& matchId) {
    h.App()->Intent.PutExtra(ProgressionViewModel::MatchIdExtra, matchId);
  }
  // The routine runs on the app and the handle tells the test when it has ended.
  engine::RoutineHandle Run(engine::Routine routine) { return h.App()->StartCoroutine(std::move(routine)); }
  // The object taken from the store is a copy, so the new record counts only after Set writes it
  // back. The record is stored as match "m", which is then made the visited match.
  void SetRecord(const char* record) {
    auto matches = store.Get("matches").as_object();
    matches["m"] = json::parse(record);
    store.Set("matches", matches);
    Visit("m");
  }
  float Fill() const { return badge->_progressFill->fillAmount(); }
  // Read for the badge's own object, as FillProgressBar sets it there. A value of -1 means that no
  // fill has set the pitch yet.
  float Pitch() const {
    return AudioMiddleware::GetRTPCValue(PlayerLevel::PitchParameter,
                                         engine::Ref<engine::GameObject>(&badge->gameObject()))
        .value_or(-1.0f);
  }
  // Calls the dialog's click handler directly, without going through any hit test.
  void Tap(const engine::Ref<PlayerLevelUpDialog>& d) {
    engine::PointerEventData e(nullptr);
    d->OnPointerClick(e);
  }

  engine::Ref<ProgressionViewModel> progression;
  engine::Ref<PlayerLevelUpDialog> levelUp;
  engine::Ref<PlayerLevel> badge;
  AudioLayerUp audio;
};

// Expected results of one record. An endPitch of -1 stands for a bar that never moved, and
// maxPitch is then 0, the value the test's running maximum starts from.
struct LevelCase {
  const char* name;
  const char* record;
  std::vector<std::string> levels;  // texts shown, in order
  float endFill, endPitch, maxPitch;
  bool max;
};

// One record per case: the view model keeps a scene's record once fetched.
class PlayerLevelChangeTest : public PlayerLevelTest, public ::testing::WithParamInterface<LevelCase> {};

// Initialization must finish before the update starts, since it puts up the old level that the
// animation leaves from.
TEST_P(PlayerLevelChangeTest, TheLevelChangeOfAMatchFillsTheBarWithItsPitchAcrossTheLevelUp) {
  const LevelCase& c = GetParam();
  SetRecord(c.record);
  engine::RoutineHandle init = Run(badge->InitializePlayerLevel());
  ASSERT_TRUE(RunUntil([&] { return !init.running(); }));
  engine::RoutineHandle update = Run(badge->UpdatePlayerLevelUI());
  // The list begins with the level from before the match, and a text is added only when it differs
  // from the last one. A level-up from 4 to 5 thus gives "4", "5", and a match within level 4
  // gives just "4".
  std::vector<std::string> levels{badge->_playerLevelText->text()};
  float maxPitch = 0.0f;
  // The condition doubles as a sampler: on each check it notes the text and the highest pitch so
  // far, which could not be read back once the routine has ended.
  ASSERT_TRUE(RunUntil([&] {
    if (levels.back() != badge->_playerLevelText->text()) levels.push_back(badge->_playerLevelText->text());
    maxPitch = std::max(maxPitch, Pitch());
    EXPECT_TRUE(std::isfinite(Pitch()));
    return !update.running();
  }));
  EXPECT_EQ(levels, c.levels);
  EXPECT_FLOAT_EQ(Fill(), c.endFill);
  EXPECT_FLOAT_EQ(Pitch(), c.endPitch);
  EXPECT_NEAR(maxPitch, c.maxPitch, 1e-4);
  EXPECT_EQ(badge->_maxLevelText->gameObject().activeSelf(), c.max);
}

// In IntoTheMaxLevel the record's progress after the match is 0, yet the bar ends at 1 because
// SetMaxLevel fills it. AlreadyAtTheMaxLevel makes the update return before any fill, so the pitch
// is never set and reads -1 while its maximum stays 0. In ALevelUp the bar ends at the new level's
// 0.25, the pitch peaks at 2 and it is back at 1 at the end.
INSTANTIATE_TEST_SUITE_P(
    Records, PlayerLevelChangeTest,
    ::testing::Values(
        LevelCase{"WithinALevel",
                  R"({"PreMatchLevelProgress":{"PlayerLevel":4,"Progress":0.5},)"
                  R"("PostMatchLevelProgress":{"PlayerLevel":4,"Progress":0.8}})",
                  {"4"},
                  0.8f,
                  1.0f,
                  1.0f,
                  false},
        LevelCase{"ALevelUp",
                  R"({"PreMatchLevelProgress":{"PlayerLevel":4,"Progress":0.5},)"
                  R"("PostMatchLevelProgress":{"PlayerLevel":5,"Progress":0.25}})",
                  {"4", "5"},
                  0.25f,
                  1.0f,
                  2.0f,
                  false},
        LevelCase{"IntoTheMaxLevel",
                  R"({"PreMatchLevelProgress":{"PlayerLevel":9,"Progress":0.5},)"
                  R"("PostMatchLevelProgress":{"PlayerLevel":10,"Progress":0,"IsMaxLevel":true}})",
                  {"9", "10"},
                  1.0f,
                  1.0f,
                  1.0f,
                  true},
        // A post fill of 0 would make the ratio infinite: the pitch stays at its end value.
        LevelCase{"ALevelUpToAnEmptyBar",
                  R"({"PreMatchLevelProgress":{"PlayerLevel":4,"Progress":0.5},)"
                  R"("PostMatchLevelProgress":{"PlayerLevel":5,"Progress":0}})",
                  {"4", "5"},
                  0.0f,
                  1.0f,
                  1.0f,
                  false},
        LevelCase{"AlreadyAtTheMaxLevel",
                  R"({"PreMatchLevelProgress":{"PlayerLevel":10,"Progress":1,"IsMaxLevel":true},)"
                  R"("PostMatchLevelProgress":{"PlayerLevel":10,"Progress":1,"IsMaxLevel":true}})",
                  {"10"},
                  1.0f,
                  -1.0f,
                  0.0f,
                  true}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// No match is visited, so initialization falls back to the wallet, whose level is 3, and the two
// later routines only take their pauses.
TEST_F(PlayerLevelTest, WithoutARecordTheBadgeShowsTheWalletAndNothingAnimates) {
  engine::RoutineHandle init = Run(badge->InitializePlayerLevel());
  ASSERT_TRUE(RunUntil([&] { return !init.running(); }));
  EXPECT_EQ(badge->_playerLevelText->text(), "3");
  // Clears what was posted so far, so the check below covers only the update and the rewards.
  AudioMiddleware::ClearHistory();
  engine::RoutineHandle update = Run(badge->UpdatePlayerLevelUI());
  ASSERT_TRUE(RunUntil([&] { return !update.running(); }));
  engine::RoutineHandle rewards = Run(badge->RunLevelUpRewards());
  ASSERT_TRUE(RunUntil([&] { return !rewards.running(); }));
  for (const auto& post : AudioMiddleware::history()) EXPECT_NE(post.eventName, PlayerLevel::LoopPlay);
  EXPECT_FALSE(TopDialog<PlayerLevelUpDialog>());
}

// Follows one level-up from the opened dialog to the end of the rewards routine, with a wallet
// that starts at 100 gems.
TEST_F(PlayerLevelTest, ALevelUpShowsTheLevelsGemsCountsTheBalanceOnTheFirstTapAndClosesOnTheSecond) {
  auto lockers = store.Get("lockers").as_array();
  lockers.push_back(json::parse(R"({"type":"PlayerLevel","lockerId":"lvl-gems",)"
                                R"("sku":{"SkuId":"g","MetaData":{"CurrencyType":"Gems","Count":50}}})"));
  // A second locker of another currency: it has to be claimed too, but its 20 must not be added to
  // the 50 gems shown.
  lockers.push_back(json::parse(R"({"type":"PlayerLevel","lockerId":"lvl-gold",)"
                                R"("sku":{"SkuId":"c","MetaData":{"CurrencyType":"Gold","Count":20}}})"));
  store.Set("lockers", lockers);
  Visit("match-1");
  engine::RoutineHandle rewards = Run(badge->RunLevelUpRewards());
  engine::Ref<PlayerLevelUpDialog> shown;
  // The dialog is looked up again on each check, and the test goes on only once the wallet's
  // balance has reached its text.
  ASSERT_TRUE(RunUntil([&] {
    shown = TopDialog<PlayerLevelUpDialog>();
    return shown && shown->_playerGemsText->text() == "100";
  }));
  EXPECT_EQ(shown->_playerLevelText->text(), "4");
  EXPECT_EQ(shown->_gemsRewardText->text(), "50");
  ASSERT_TRUE(RunUntil([&] { return CountTo("locker_claim_locker_by_id_v2.1") == 2u; }))
      << "both lockers claimed";

  // The first tap starts the count from 100 to 150 and leaves the dialog open.
  Tap(shown);
  std::vector<int> balances;
  ASSERT_TRUE(RunUntil([&] {
    const int b = std::stoi(shown->_playerGemsText->text());
    // Keeps each distinct balance once, so the size of the list is the number of steps seen and
    // its order shows that the count never went back.
    if (balances.empty() || balances.back() != b) balances.push_back(b);
    return b == 150;
  }));
  EXPECT_GT(balances.size(), 3u) << "counted up, not jumped";
  EXPECT_TRUE(std::is_sorted(balances.begin(), balances.end()));
  EXPECT_TRUE(shown->IsOpen());
  Tap(shown);
  // A closed dialog may already be destroyed, so the reference is tested before IsOpen.
  ASSERT_TRUE(RunUntil([&] { return !shown || !shown->IsOpen(); }));
  // The rewards routine waits for the dialog, so it can end only after the second tap has closed
  // it.
  ASSERT_TRUE(RunUntil([&] { return !rewards.running(); }));
}

// The controller has both triggers, LevelEnter and Skip, but a single state and no transitions, so
// it stays in Idle whichever trigger is set.
engine::Ref<engine::RuntimeAnimatorController> IdleController() {
  std::string error;
  auto controller = engine::RuntimeAnimatorController::Parse(
      R"({"parameters": [{"name": "LevelEnter", "type": "Trigger"}, {"name": "Skip", "type": "Trigger"}],)"
      R"( "clips": [{"name": "Idle", "length": 1}],)"
      R"( "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
      "LevelUp", &error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

// Shows the dialog straight from its template, without the badge: first with an animator that
// holds it open, then without one and with a failing locker request.
TEST_F(PlayerLevelTest, ATapDuringTheCountShowsTheNewBalanceAtOnceAndAFailedListingClosesTheDialog) {
  auto lockers = store.Get("lockers").as_array();
  lockers.push_back(json::parse(R"({"type":"PlayerLevel","lockerId":"lvl-gems",)"
                                R"("sku":{"SkuId":"g","MetaData":{"CurrencyType":"Gems","Count":50}}})"));
  store.Set("lockers", lockers);
  // An animator that never reaches its exit state keeps the dialog open to be read.
  levelUp->_dialogAnimator = levelUp->gameObject().AddComponent<engine::Animator>();
  // Set on the template before Show, so that the instance made from it has the animator too.
  levelUp->_dialogAnimator->SetRuntimeAnimatorController(IdleController());
  engine::Ref<PlayerLevelUpDialog> shown = levelUp->Show(4);
  ASSERT_TRUE(RunUntil([&] { return shown->_playerGemsText->text() == "100"; }));
  Tap(shown);
  // Stops 0.2 seconds into a count of 1 second, so the balance must lie strictly between 100 and
  // 150.
  Pass(0.2f, 0.05f);
  const int during = std::stoi(shown->_playerGemsText->text());
  EXPECT_GT(during, 100);
  EXPECT_LT(during, 150);
  // A tap during the count jumps to the final balance; the exit animation, which never ends here,
  // keeps the dialog up so that the text can still be read.
  Tap(shown);
  Frame();
  EXPECT_EQ(shown->_playerGemsText->text(), "150");
  EXPECT_TRUE(shown->IsOpen()) << "waiting for the exit animation";
  // The animator will not end this dialog, so the test closes it before it shows the next one.
  shown->Dismiss();
  Frame();

  // Without an animator the next dialog has no exit animation to wait for and can close by itself.
  levelUp->_dialogAnimator = {};
  store.FailNext("locker_get_lockers_by_type_v2.0", gateway::ScriptedReply::Text("down", 500));
  // The first dialog has already claimed its locker, so the check compares with this count and not
  // with 0.
  const std::size_t claims = CountTo("locker_claim_locker_by_id_v2.1");
  engine::Ref<PlayerLevelUpDialog> failed = levelUp->Show(5);
  ASSERT_TRUE(RunUntil([&] { return !failed || !failed->IsOpen(); }));
  EXPECT_EQ(CountTo("locker_claim_locker_by_id_v2.1"), claims) << "nothing claimed";
}

// The badge under the real tutorial, beside a hub of two islands (the
// store, then the main menu) and the events view model.
class EventsStepTest : public WithTutorial<PlayerLevelTest> {
 protected:
  // Builds what the events step waits for: the events configuration, a hub with its island scenes,
  // and a running tutorial. The scenes and their roots are made before SetUpIslands is called.
  void SetUp() override {
    WithTutorial<PlayerLevelTest>::SetUp();
    auto loader = Add<RunBasedEvents::RunBasedEventsLoader>();
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    Add<RunBasedEvents::RunBasedEventsViewModel>()->_runBasedEventsLoader = loader;
    engine::Ref<engine::GameObject> hubObject = engine::GameObject::Create("Hub");
    hubObject->SetActive(false);
    hub = hubObject->AddComponent<MenuSlide>();
    hub->SceneNames = {"Store", MenuSlide::MainMenuSceneName};
    // The islands are scenes of the build list.
    std::vector<engine::SceneDef> scenes;
    // SetBuildScenes takes a whole list, so the present scenes are copied first and keep their
    // indices; the islands are added after them.
    for (int32_t i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i)
      scenes.push_back({engine::SceneManager::ScenePathByBuildIndex(i), {}});
    for (const std::string& name : hub->SceneNames) scenes.push_back({"Scenes/" + name + ".scene", {}});
    engine::SceneManager::SetBuildScenes(std::move(scenes));
    for (const std::string& name : hub->SceneNames) {
      engine::Scene scene = engine::SceneManager::CreateScene(name);
      engine::Ref<engine::GameObject> root = engine::GameObject::Create(name + "Root");
      engine::SceneManager::MoveGameObjectToScene(*root, scene);
      // Each island scene gets a root object with its own canvas locator.
      root->AddComponent<WorldSpaceCanvasLocator>();
    }
    hub->SetUpIslands();
    // The badge asks the menu host for its slide, so the hub has to be registered before the main
    // island can be recognized.
    h.App()->SetMainMenuSlide(hub);
    StartTutorial({"NUEComplete"});
  }
  engine::Ref<MenuSlide> hub;
};

TEST_F(EventsStepTest, TheEventsIslandStartsAtTheUnlockLevelOnceThePlayerRestsOnTheMainMenu) {
  badge->SetPlayerLevelText(4);  // the gateway unlocks events at level 5
  // The starter ends by itself at level 4, so nothing stays pending and no tag is saved.
  ASSERT_TRUE(RunUntil([&] { return !badge->EventsStepPending(); }));
  EXPECT_FALSE(Saved(PlayerLevel::EventsIslandStartedTag)) << "below the unlock level";

  // Each level replaces the pending starter; it waits for the main island and context.
  hub->SetCurrentIndex(0);
  // Index 0 is the store island, so at first neither the island nor the context allows the step.
  nue->SetContext(SharedConstants::MenuContext::Store);
  // Both levels are high enough, but the second call stops the starter of the first, which leaves
  // one waiting.
  badge->SetPlayerLevelText(5);
  badge->SetPlayerLevelText(6);
  EXPECT_EQ(badge->_playerLevelText->text(), "6");
  Pass(1.0f);
  EXPECT_TRUE(badge->EventsStepPending());
  EXPECT_FALSE(Saved(PlayerLevel::EventsIslandStartedTag)) << "on the store island";
  // Now the island is right and only the context still holds the step back, which shows that both
  // conditions are needed.
  hub->SetCurrentIndex(1);
  Pass(1.0f);
  EXPECT_FALSE(Saved(PlayerLevel::EventsIslandStartedTag)) << "the tutorial's context is not the main menu";
  nue->SetContext(SharedConstants::MenuContext::Main);
  ASSERT_TRUE(RunUntil([&] { return Saved(PlayerLevel::EventsIslandStartedTag); }));
  // The saved tag and the tutorial's own tag are awaited separately, because SetPlayerLevelText
  // looks at the tutorial's.
  ASSERT_TRUE(RunUntil([&] { return nue->HasTag(PlayerLevel::EventsIslandStartedTag); }));
  EXPECT_EQ(server.CountTo(tutorial.Path("setTag")), 1u) << "one start for the replaced starters";

  // With the tag present SetPlayerLevelText returns before it starts a routine, so nothing is
  // pending even right after the call.
  badge->SetPlayerLevelText(7);
  EXPECT_FALSE(badge->EventsStepPending()) << "the step has begun: no starter any more";
}

}  // namespace
}  // namespace Corvane::Test
