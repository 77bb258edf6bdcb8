/*
 * Runs a real MainMenuDirector in a started application against fake rewards and a fake hero
 * screen, and checks which steps it plays and in what order. Both fakes write to the fixture's
 * single trace, so the order between them shows as well. Start registers the collaborators before
 * it creates the director. The tests then step frames, through RunUntilIdle or until their
 * requests stop executing, and compare the trace.
 */
#include "ui/MainMenuDirector.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "common/DynamicRefService.h"
#include "common/Intent.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/PostMatchRewards.h"
#include "ui/HUDButtonEnlarger.h"
#include "ui/HierarchyVisible.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionScreen.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::Test {

// The post-match rewards, each step a frame long, recorded.
class TracingRewards : public PostMatchRewards {
 public:
  // Has to be set before a step runs, because the steps write through it.
  std::vector<std::string>* trace = nullptr;
  engine::Routine ShowRewards() override {
    trace->push_back("rewards");
    co_await engine::NextFrame{};
  }
  engine::Routine ShowTrophyRewardVfx(float delay) override {
    // to_string gives six decimals, so 0.8 becomes "0.800000" and is cut to "0.8". The entry thus
    // also checks which delay the director passed.
    trace->push_back("trophy " + std::to_string(delay).substr(0, 3));
    co_await engine::NextFrame{};
  }
  BOOST_DESCRIBE_CLASS(TracingRewards, (PostMatchRewards), (), (), ())
};

// A hero selection screen whose show takes five frames.
class TracingHeroScreen : public WayriderSelectionScreen {
 public:
  std::vector<std::string>* trace = nullptr;
  bool shown = false;
  bool WRScreenLoaded() const override { return shown; }
  engine::Routine Show() override {
    trace->push_back("show heroes");
    // Set before the wait, so WRScreenLoaded is already true while the screen is still coming up.
    // The five frames give other requests time to overlap with the show.
    shown = true;
    co_await engine::Frames{5};
  }
  void Hide() override {
    trace->push_back("hide heroes");
    shown = false;
  }
  BOOST_DESCRIBE_CLASS(TracingHeroScreen, (WayriderSelectionScreen), (), (), ())
};

}  // namespace Corvane::Test

ENGINE_TYPE(Corvane::Test::TracingRewards, Corvane::PostMatchRewards);
ENGINE_TYPE(Corvane::Test::TracingHeroScreen, Corvane::WayriderSelectionScreen);

namespace Corvane {
namespace {

// Presents an object the test already holds as a target for the dynamic reference registry.
struct RefTarget final : IDynamicRefTarget {
  explicit RefTarget(engine::Ref<engine::Object> o) : object(std::move(o)) {}
  engine::Ref<engine::Object> object;
  std::string Id() const override { return ""; }
  engine::Ref<engine::Object> Target() const override { return object; }
};

// A started application with the director's collaborators registered: the
// main menu's references (with animators), the rewards flow, the hero
// screen, the events view model and a hub without islands.
class MainMenuDirectorTest : public Corvane::Test::WidgetTest {
 protected:
  // The order matters: the intent and the collaborators are in place before the director exists,
  // because its start-up waits for them and reads the snap from the intent. Without a snap the
  // extra is left out altogether, which differs from passing an empty one.
  void Start(std::optional<std::string> snap) {
    app = StartApp();
    app->Intent = Tolvar::Intent("HUD");
    if (snap) app->Intent.PutExtra(MainMenuDirector::MainMenuSnapExtra, *snap);
    engine::Ref<engine::GameObject> refsObject = engine::GameObject::Create("MainMenuRefs");
    refs = refsObject->AddComponent<MainMenuHUDRefs>();
    refs->MainMenuAnimator = engine::GameObject::Create("MainMenuAnimator")->AddComponent<engine::Animator>();
    // Start-up waits until this animator is set, so leaving it out would stall the director.
    refs->HudAnimator = engine::GameObject::Create("HudAnimator")->AddComponent<engine::Animator>();
    rewards = engine::GameObject::Create("Rewards")->AddComponent<Corvane::Test::TracingRewards>();
    rewards->trace = &trace;
    heroes = engine::GameObject::Create("Heroes")->AddComponent<Corvane::Test::TracingHeroScreen>();
    heroes->trace = &trace;
    events = engine::GameObject::Create("Events")->AddComponent<RunBasedEvents::RunBasedEventsViewModel>();
    for (engine::Ref<engine::Object> o :
         std::vector<engine::Ref<engine::Object>>{refs, rewards, heroes, events})
      targets.push_back(std::make_unique<RefTarget>(o));
    for (auto& t : targets) app->DynamicRefs->Register(*t);
    engine::Ref<engine::GameObject> hubObject = engine::GameObject::Create("Hub");
    hubObject->SetActive(false);
    app->SetMainMenuSlide(hubObject->AddComponent<MenuSlide>());
    director = engine::GameObject::Create("Director")->AddComponent<MainMenuDirector>();
    Frame();
    // The standard sequence waits for this flag before it shows the rewards; nothing in the
    // fixture would raise it otherwise.
    app->LoadingScreenFinished = true;  // no load scene in this test
  }
  // Idle means that start-up no longer holds back the rewards, no sequence runs and a state has
  // been reached. The first condition also holds after a start on another island, where the
  // rewards stay unshown but start-up has ended. The frame limit turns a hang into a false result.
  bool RunUntilIdle(int frames = 200) {
    for (int i = 0; i < frames; ++i) {
      if (!director->IsWaitingOnRewards() && !director->SequenceRunning() &&
          director->CurrentMenuUiState() != MenuUiState::Uninitialized)
        return true;
      Frame();
    }
    return false;
  }

  engine::Ref<CorvaneApp> app;
  engine::Ref<MainMenuHUDRefs> refs;
  engine::Ref<Corvane::Test::TracingRewards> rewards;
  engine::Ref<Corvane::Test::TracingHeroScreen> heroes;
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events;
  engine::Ref<MainMenuDirector> director;
  std::vector<std::unique_ptr<RefTarget>> targets;
  std::vector<std::string> trace;
};

TEST(MainMenuDirectorStates, TheSnapExtraPicksTheStartingState) {
  struct Case {
    std::optional<std::string> snap;
    MenuUiState state;
  };
  for (const Case& c :
       {Case{std::nullopt, MenuUiState::MainMenuStandard},
        Case{"WayriderSelect", MenuUiState::WayriderSelect}, Case{"Store", MenuUiState::MainMenuStandard},
        Case{"MainMenu", MenuUiState::MainMenuStandard}, Case{"", MenuUiState::MainMenuStandard}}) {
    // Tells the case without a snap from the one with an empty string in a failure message.
    SCOPED_TRACE(c.snap.value_or("(none)"));
    EXPECT_EQ(MainMenuDirector::DetermineMenuState(c.snap), c.state);
  }
}

TEST_F(MainMenuDirectorTest, TheFirstArrivalPlaysTheRewardsThenTheTrophyAndEnablesBattle) {
  Start(std::nullopt);
  ASSERT_TRUE(RunUntilIdle());
  EXPECT_EQ(director->CurrentMenuUiState(), MenuUiState::MainMenuStandard);
  // 0.8 is the director's default PostMatchOnAnimationsOffset. The trophy entry also shows that
  // the mode did not count as an event, which would have left it out.
  EXPECT_EQ(trace, (std::vector<std::string>{"rewards", "trophy 0.8"}));
  EXPECT_TRUE(director->HasShownRewards());
  EXPECT_TRUE(refs->BattleButtonEnabled());
}

TEST_F(MainMenuDirectorTest, AnIslandSnapKeepsTheRewardsForTheFirstArrivalOnTheMainMenu) {
  Start(std::string("Store"));
  ASSERT_TRUE(RunUntilIdle());
  // "Store" is not the main-menu island, so the menu comes up without rewards and they stay owed.
  // The battle button is enabled all the same.
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(director->HasShownRewards());
  EXPECT_TRUE(refs->BattleButtonEnabled());

  // The three requests are made with no frame between them. The second waits for the hero screen's
  // five frames, then hides it and plays the owed rewards. The third adds nothing to the trace,
  // whether it finds that sequence running or the state already reached.
  auto toHeroes = director->RequestMenuUiState(MenuUiState::WayriderSelect, std::string("MainMenu"));
  auto back = director->RequestMenuUiState(MenuUiState::MainMenuStandard, std::string("MainMenu"));
  auto again = director->RequestMenuUiState(MenuUiState::MainMenuStandard, std::string("MainMenu"));
  for (int i = 0; i < 200 && (toHeroes->IsExecuting || back->IsExecuting || again->IsExecuting); ++i) Frame();
  EXPECT_TRUE(toHeroes->Result());
  EXPECT_TRUE(back->Result());
  EXPECT_TRUE(again->Result()) << "a request for the state reached reports true";
  EXPECT_EQ(trace, (std::vector<std::string>{"show heroes", "hide heroes", "rewards", "trophy 0.8"}));
  EXPECT_EQ(director->CurrentMenuUiState(), MenuUiState::MainMenuStandard);
}

TEST_F(MainMenuDirectorTest, RequestsDuringStartUpWaitAndOverlappingOnesPlayNothing) {
  Start(std::string("WayriderSelect"));
  // Made one frame into start-up, while the director still holds requests back.
  auto early = director->RequestMenuUiState(MenuUiState::MainMenuStandard, std::string("MainMenu"));
  ASSERT_TRUE(RunUntilIdle());
  // RunUntilIdle may return in the gap between the start-up sequence and the early request's own,
  // so the request is waited for separately.
  for (int i = 0; i < 200 && early->IsExecuting; ++i) Frame();
  EXPECT_TRUE(early->Result());
  EXPECT_EQ(trace, (std::vector<std::string>{"show heroes", "hide heroes", "rewards", "trophy 0.8"}))
      << "start-up showed the heroes first, then the early request ran";
  EXPECT_EQ(director->CurrentMenuUiState(), MenuUiState::MainMenuStandard);
}

}  // namespace
}  // namespace Corvane
