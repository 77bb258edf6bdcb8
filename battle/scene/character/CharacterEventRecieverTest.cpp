/*
 * Tests the receiver through a small hero whose timelines and blinking are fakes, reading results
 * from the name of the playing timeline, the animator values and the callbacks received. The
 * fixture fills in the components while the hero is inactive and then activates it, because the
 * receiver caches its timelines on waking. The tests send events, advance the stage by frames and
 * check what plays. One test builds a second hero with a brain, since the fixture's hero has none.
 */
#include "battle/scene/character/CharacterEventReciever.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/CameraFitting.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterTestSupport.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"

namespace Corvane {
namespace {

using Corvane::Test::EventNamed;
using Corvane::Test::FakeBlink;
using Corvane::Test::FakeTimeline;

// The name is what matters to the receiver's cache, since it becomes part of the hashed key.
engine::Ref<CharacterID> Hero(const std::string& name) {
  auto h = engine::DataAsset::CreateInstance<CharacterID>();
  h->SetName(name);
  return h;
}

// A hero without a brain: "EV_WIN" has three timelines of 1 s, and one of
// its own against "Rival"; "EV_INTRO" has one.
class CharacterEventRecieverTest : public ::testing::Test {
 protected:
  CharacterEventRecieverTest() {
    hero = engine::GameObject::Create("Hero");
    // Awake must not run before the pairs are added below, or the timeline cache would be built
    // from an empty list.
    hero->SetActive(false);
    animator = hero->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(Corvane::Test::HeroController());
    blink = hero->AddComponent<FakeBlink>();
    receiver = hero->AddComponent<CharacterEventReciever>();
    // Push order gives the variant numbers and the places in timelines: 0 to 2 are the general
    // wins, 3 is WinRival and 4 is Intro.
    for (int i = 0; i < 3; ++i) receiver->TimeLines.push_back({win, {}, Timeline("Win" + std::to_string(i))});
    receiver->TimeLines.push_back({win, rival, Timeline("WinRival")});
    receiver->TimeLines.push_back({intro, {}, Timeline("Intro")});
    hero->SetActive(true);
    stage.Frame();
  }

  // Each timeline gets an object of its own, because the object's name identifies it in Playing
  // and picks the camera set.
  CharacterEventReciever::TimelineRef Timeline(const std::string& name) {
    auto g = engine::GameObject::Create(name);
    timelines.push_back(g->AddComponent<FakeTimeline>());
    return CharacterEventReciever::TimelineRef(timelines.back());
  }

  // The name of the timeline that is playing, or "".
  std::string Playing() const {
    for (const auto& t : timelines)
      if (t->playing) return t->gameObject().name();
    return "";
  }

  // Declared first, so it is constructed before the engine objects and destroyed after them.
  Corvane::Test::Stage stage;
  engine::Ref<CharacterEventID> win = EventNamed("EV_WIN");
  engine::Ref<CharacterEventID> intro = EventNamed("EV_INTRO");
  engine::Ref<CharacterID> rival = Hero("Rival");
  engine::Ref<engine::GameObject> hero;
  engine::Ref<engine::Animator> animator;
  engine::Ref<FakeBlink> blink;
  engine::Ref<CharacterEventReciever> receiver;
  std::vector<engine::Ref<FakeTimeline>> timelines;
};

TEST_F(CharacterEventRecieverTest, RepeatsCycleThroughVariantsAndTheOpponentsOwnTimelineWins) {
  EXPECT_TRUE(blink->active) << "without a brain the receiver starts blinking";
  std::vector<std::string> played;
  // The fourth round raises the index to 3, and 3 mod 3 brings back Win0.
  for (int i = 0; i < 4; ++i) {
    receiver->ExecuteCharacterEvent(win, {});
    stage.Frame();
    played.push_back(Playing() + "/" + std::to_string(animator->GetInteger("EventIndex")));
  }
  EXPECT_EQ(played, (std::vector<std::string>{"Win0/0", "Win1/1", "Win2/2", "Win0/0"}));
  EXPECT_FALSE(blink->active) << "a timeline drives the face";

  // The last win was variant 0, so without the intro in between the next one would be Win1.
  receiver->ExecuteCharacterEvent(intro, {});
  receiver->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_EQ(Playing(), "Win0") << "another event in between restarts at variant 0";

  receiver->SetOpponent(rival);
  // The raised index 1 wraps to 0, because the group for EV_WINRival holds one timeline.
  receiver->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_EQ(Playing(), "WinRival");
  // EV_INTROStranger is not in the cache, so the key falls back to EV_INTRO.
  receiver->SetOpponent(Hero("Stranger"));
  receiver->ExecuteCharacterEvent(intro, {});
  stage.Frame();
  EXPECT_EQ(Playing(), "Intro") << "no own timeline against this opponent: the general one";

  receiver->SetOpponent({});
  receiver->SetTimeLineIndex(7);
  receiver->SetOverrideIndex(true);
  receiver->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_EQ(Playing(), "Win1") << "7 mod 3";
  EXPECT_FALSE(receiver->_overrideIndex);
  // In C++ -2 % 3 is -2; adding 3 and taking the remainder again gives 1.
  receiver->SetTimeLineIndex(-2);
  receiver->SetOverrideIndex(true);
  receiver->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_EQ(Playing(), "Win1") << "a negative index stays within the variants";
}

// The scene's camera manager registers with the hero's receiver when it
// starts; from then on each timeline the receiver starts picks its set.
TEST_F(CharacterEventRecieverTest, TheCameraManagerSwitchesSetsByEachTimelineTheReceiverStarts) {
  auto introCam = engine::GameObject::Create("IntroCam"), winCam = engine::GameObject::Create("WinCam");
  introCam->SetActive(false);
  winCam->SetActive(false);
  auto managerObject = engine::GameObject::Create("CameraBrain");
  managerObject->SetActive(false);
  auto manager = managerObject->AddComponent<CameraBrainManager>();
  manager->introductionCameras = {introCam};
  manager->winningCameras = {winCam};
  manager->characterEventReciever = receiver;
  // Nothing is registered yet, so the timeline plays without switching cameras.
  receiver->ExecuteCharacterEvent(intro, {});
  stage.Frame();
  EXPECT_FALSE(introCam->activeSelf()) << "not registered before it starts";
  managerObject->SetActive(true);
  stage.Frame();
  EXPECT_EQ(receiver->cameraBrainManager.component(), engine::Ref<engine::Component>(manager));
  // Repeating the single intro starts it anew, this time passing its object's name, Intro, to the
  // manager.
  receiver->ExecuteCharacterEvent(intro, {});
  stage.Frame();
  EXPECT_TRUE(introCam->activeSelf());
  receiver->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_TRUE(winCam->activeSelf());
}

// The first callback is replaced before its timeline is cut, and the cut itself reports nothing,
// so "one" must be absent from the calls.
TEST_F(CharacterEventRecieverTest, ASecondEventCutsTheFirstAndTheLatestCallbackGetsTheSecond) {
  std::vector<std::string> calls;
  receiver->ExecuteCharacterEvent(
      win, [&](const engine::Ref<CharacterEventID>& e) { calls.push_back("one:" + e->name()); });
  stage.Frames(10);
  receiver->ExecuteCharacterEvent(
      intro, [&](const engine::Ref<CharacterEventID>& e) { calls.push_back("two:" + e->name()); });
  // Checked without advancing a frame: the cut happens inside the ExecuteCharacterEvent call.
  EXPECT_DOUBLE_EQ(timelines[0]->t, 1.0) << "the first jumps to its end";
  EXPECT_FALSE(timelines[0]->playing);
  EXPECT_TRUE(receiver->IsPlaying());
  ASSERT_TRUE(stage.RunUntil([&] { return !receiver->IsPlaying(); }, 100));
  EXPECT_EQ(calls, std::vector<std::string>{"two:EV_INTRO"});
  EXPECT_TRUE(blink->active) << "blinking again after the timeline";

  // An event without a timeline only fires its trigger; its callback waits
  // for the next timeline to end and gets that event.
  calls.clear();
  receiver->ExecuteCharacterEvent(EventNamed("EV_TAUNT"), [&](const engine::Ref<CharacterEventID>& e) {
    calls.push_back("three:" + e->name());
  });
  // With no opponent set, the trigger's id is the hash of the event's name alone.
  EXPECT_TRUE(animator->GetBool("EV_TAUNT"));
  EXPECT_FALSE(receiver->IsPlaying());
  receiver->ExecuteCharacterEvent(win, {});
  ASSERT_TRUE(stage.RunUntil([&] { return !receiver->IsPlaying(); }, 100));
  EXPECT_EQ(calls, std::vector<std::string>{"three:EV_WIN"});
}

TEST_F(CharacterEventRecieverTest, PauseFreezesTheTimelineAndForceFinishEndsItWithoutCallback) {
  receiver->ForceFinishTimeline();  // nothing started: nothing happens
  int called = 0;
  receiver->ExecuteCharacterEvent(intro, [&](const engine::Ref<CharacterEventID>&) { ++called; });
  // Pausing in the starting frame keeps the time at 0; a running timeline would have ended within
  // these 100 frames.
  receiver->SetPause(true);
  stage.Frames(100);
  EXPECT_TRUE(receiver->IsPlaying());
  EXPECT_DOUBLE_EQ(timelines[4]->t, 0.0);
  EXPECT_EQ(animator->speed, 0.0f);
  receiver->SetPause(false);
  // Enough to move on noticeably but short of the 1 s end, so the forced finish has something to
  // cut.
  stage.Frames(25);
  EXPECT_GT(timelines[4]->t, 0.4);
  EXPECT_EQ(animator->speed, 1.0f);

  receiver->ForceFinishTimeline();
  EXPECT_FALSE(receiver->IsPlaying());
  EXPECT_DOUBLE_EQ(timelines[4]->t, 1.0);
  stage.Frames(10);
  EXPECT_EQ(called, 0);
}

TEST_F(CharacterEventRecieverTest, WithABrainEventsGoToTheBrainOnly) {
  auto other = engine::GameObject::Create("Brainy");
  other->SetActive(false);
  other->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Corvane::Test::HeroController());
  auto brain = other->AddComponent<CharacterBehaviour>();
  auto r = other->AddComponent<CharacterEventReciever>();
  r->TimeLines.push_back({win, {}, Timeline("BrainWin")});
  other->SetActive(true);
  int called = 0;
  r->ExecuteCharacterEvent(EventNamed("EV_PAWN_ATTACK"),
                           [&](const engine::Ref<CharacterEventID>&) { ++called; });
  r->ExecuteCharacterEvent(win, {});
  stage.Frame();
  EXPECT_EQ(called, 1) << "a signal, finished by the brain";
  // The win waits in the brain, which shows that the receiver forwarded it instead of playing its
  // own timeline.
  EXPECT_EQ(brain->_pendingEvents.size(), 1u);
  EXPECT_FALSE(r->IsPlaying());
  EXPECT_FALSE(timelines.back()->playing);
}

// The loader hands the other hero's identity as a plain asset: a CharacterID
// selects the opponent's variants, anything else is refused with one error.
TEST_F(CharacterEventRecieverTest, TheLoaderSetsTheOpponentOnlyFromACharacterIdentity) {
  IHeroEventReceiver& fromLoader = *receiver;
  fromLoader.SetOpponentCharacter(rival);
  EXPECT_EQ(receiver->Opponent(), rival);
  fromLoader.ExecuteCharacterEvent(win);
  stage.Frame();
  EXPECT_EQ(Playing(), "WinRival");

  // Counted as a difference, so errors logged earlier do not matter.
  const std::size_t before = stage.log().Messages(Tolvar::Log::Level::Error).size();
  // An event identity is a data asset too, so it fits the parameter type and fails at the cast.
  fromLoader.SetOpponentCharacter(EventNamed("EV_NOT_A_HERO"));
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Error).size(), before + 1);
  EXPECT_EQ(receiver->Opponent(), rival) << "the opponent stays";
  fromLoader.SetOpponentCharacter({});
  EXPECT_FALSE(receiver->Opponent());
}

}  // namespace
}  // namespace Corvane
