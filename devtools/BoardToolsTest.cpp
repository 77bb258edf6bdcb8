// The board's developer tools: the card spring board's sliders and clicks,
// the pawn-picking reticle, the particle toggle and the store-item loader.
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/SpringFollow.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterTestSupport.h"
#include "cards/view/CardTweaker.h"
#include "devtools/BoardTools.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

// A development build with the default card tuning, put back afterwards.
class BoardToolsTest : public ::testing::Test {
 protected:
  // The stage member is built before this body runs and destroyed after the destructor's body, so
  // both tuning swaps happen while the stage exists. A new CardTweaker per test also keeps one
  // test's slider writes from reaching the next.
  BoardToolsTest() {
    engine::Application::SetDevelopmentBuild(true);
    CardTweaker::SetActive(std::make_shared<CardTweaker>());
  }
  ~BoardToolsTest() override {
    CardTweaker::SetActive(std::make_shared<CardTweaker>());
    engine::Application::SetDevelopmentBuild(false);
  }
  static engine::Ref<engine::Camera> MainCamera() {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition({0, 0, -10});
    return object->AddComponent<engine::Camera>();
  }
  // The raycast result stays as constructed, with no hit object; a test that needs a point on the
  // board fills in pointerCurrentRaycast itself.
  static engine::PointerEventData PointerAt(engine::Vector2 screen) {
    engine::PointerEventData data(nullptr);
    data.position = screen;
    return data;
  }
  Corvane::Test::Stage stage;
};

TEST_F(BoardToolsTest, TheSpringBoardShowsTheTuningAndEachSliderWritesTheActiveTuningAndItsText) {
  engine::Ref<engine::GameObject> board = engine::GameObject::Create("Board");
  engine::Ref<BoardClick> tool = board->AddComponent<BoardClick>();
  // Pointers to members let one loop check all four sliders. In each row the start value is the
  // default tuning's and the set value differs from it, so a slider that wrote nothing would fail.
  struct Row {
    engine::Ref<engine::Slider> BoardClick::*slider;
    engine::Ref<engine::Text> BoardClick::*text;
    float CardTweaker::*field;
    float start;
    float set;
    const char* shown;
  };
  const Row rows[] = {
      {&BoardClick::JerkSlider, &BoardClick::JerkText, &CardTweaker::Jerk, 1.0f, 2.5f, "Init Jerk: 2.5"},
      {&BoardClick::DampingSlider, &BoardClick::DampingText, &CardTweaker::Damping, 14.0f, 9.0f,
       "Init Damping: 9"},
      {&BoardClick::StiffnessSlider, &BoardClick::StiffnessText, &CardTweaker::Stiffness, 215.0f, 300.0f,
       "Init Stiffness: 300"},
      {&BoardClick::TiltRatioSlider, &BoardClick::TiltRatioText, &CardTweaker::TiltRatio, 0.2f, 0.05f,
       "Init TiltRatio: 0.05"},
  };
  for (const Row& row : rows) {
    engine::Ref<engine::Slider> slider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
    // The range has to hold the largest values used, 215 at the start and 300 when set.
    slider->SetMaxValue(1000.0f);
    (*tool).*row.slider = slider;
    (*tool).*row.text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
  }
  // The sliders get their values from the board's own routine, so frames must run after the
  // references are assigned and before any value is read.
  stage.Frames(2);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.shown);
    EXPECT_FLOAT_EQ(((*tool).*row.slider)->value(), row.start);
    ((*tool).*row.slider)->SetValue(row.set);
    // The text drops trailing zeros: 9.0f shows as "9", while 0.05f keeps both decimals.
    EXPECT_EQ(((*tool).*row.text)->text(), row.shown);
    // Reading through Active() rather than the board's Tuning() shows that the copy the sliders
    // write is also the installed one.
    EXPECT_FLOAT_EQ(CardTweaker::Active().*row.field, row.set);
  }
}

TEST_F(BoardToolsTest, AClickOnTheBoardSendsTheSampleCardAQuarterUnitTowardTheViewer) {
  engine::Ref<engine::GameObject> board = engine::GameObject::Create("Board");
  engine::Ref<BoardClick> tool = board->AddComponent<BoardClick>();
  tool->SampleCard = engine::GameObject::Create("Card")->AddComponent<SpringFollow>();
  stage.Frames(2);
  engine::PointerEventData click = PointerAt({10, 10});
  tool->OnPointerClick(click);  // no board point under the pointer: nothing moves
  EXPECT_EQ(tool->SampleCard->TargetPosition(), engine::Vector3{});
  // The hit object is what makes this a click on the board; the call above had none and left the
  // target at zero.
  click.pointerCurrentRaycast.gameObject = board;
  click.pointerCurrentRaycast.worldPosition = {1, 2, 3};
  tool->OnPointerClick(click);
  // The quarter unit is taken off z: 3 - 0.25 = 2.75. Quarters are exact in binary floating point,
  // so comparing with == is sound here.
  EXPECT_EQ(tool->SampleCard->TargetPosition(), (engine::Vector3{1, 2, 2.75f}));
  EXPECT_EQ(tool->SampleCard->TargetRotation(), engine::Quaternion::identity());
  // A drag must move the target just as a click does, so the z expected below is 1 - 0.25 = 0.75.
  click.pointerCurrentRaycast.worldPosition = {-4, 0, 1};
  tool->OnDrag(click);
  EXPECT_EQ(tool->SampleCard->TargetPosition(), (engine::Vector3{-4, 0, 0.75f}));
}

TEST_F(BoardToolsTest, TheReticleFollowsADragAndTheReleasePicksThePawnUnderThePointer) {
  engine::Ref<engine::Camera> camera = MainCamera();
  engine::Ref<engine::GameObject> reticle = engine::GameObject::Create("Reticle");
  // Hidden at the start, so the check after OnBeginDrag proves that the drag showed it.
  reticle->SetActive(false);
  engine::Ref<KillPawn> tool = engine::GameObject::Create("Picker")->AddComponent<KillPawn>();
  tool->Reticle = reticle;
  engine::Ref<engine::GameObject> pawn = engine::GameObject::Create("Pawn");
  // The pick is a physics ray, so the pawn needs a collider to be hit.
  pawn->AddComponent<engine::BoxCollider>();
  engine::Ref<CreaturePawn> creature = pawn->AddComponent<CreaturePawn>();
  stage.Frames(1);

  // Projecting the world origin, where the pawn stands, aims the pointer at it whatever the screen
  // size.
  const engine::Vector3 centre = camera->WorldToScreenPoint({0, 0, 0});
  engine::PointerEventData drag = PointerAt({centre.x, centre.y});
  tool->OnBeginDrag(drag);
  EXPECT_TRUE(reticle->activeSelf());
  tool->OnDrag(drag);
  EXPECT_NEAR(reticle->transform().position().x, 0.0f, 1e-3f);
  // The screen point is taken at a depth of the camera's own depth plus the
  // offset in front of the camera (-10 + 20 = 10 units, so world z 0).
  const float depth = camera->transform().position().z + tool->DepthOffset;
  EXPECT_NEAR(reticle->transform().position().z, camera->transform().position().z + depth, 1e-3f);
  tool->OnEndDrag(drag);
  EXPECT_FALSE(reticle->activeSelf());
  EXPECT_EQ(tool->PickedPawn(), creature);

  // A release over nothing picks no pawn, and one over an object without a
  // pawn picks none either.
  engine::PointerEventData corner = PointerAt({1, 1});
  // The pick made above must be cleared by this release, not kept from the earlier drag.
  tool->OnEndDrag(corner);
  EXPECT_FALSE(tool->PickedPawn());
  // Only the pawn component goes; the box collider stays, so the same pointer still hits the
  // object and the missing pawn is the one difference from the successful pick.
  engine::Object::DestroyImmediate(creature);
  stage.Frames(1);
  tool->OnEndDrag(drag);
  EXPECT_FALSE(tool->PickedPawn());
}

TEST_F(BoardToolsTest, TheParticleTogglePlaysAndStopsOnlyWhenTheFlagChanges) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Emitter");
  engine::Ref<TestEmitter> tool = object->AddComponent<TestEmitter>();
  tool->Particles = object->AddComponent<engine::ParticleSystem>();
  // Starts from a known stopped state. On is false and so is the remembered flag, so the next
  // frames see no change and must not start it.
  tool->Particles->Stop();
  stage.Frames(2);
  EXPECT_FALSE(tool->Particles->isPlaying());
  tool->On = true;
  stage.Frames(1);
  EXPECT_TRUE(tool->Particles->isPlaying());
  tool->Particles->Stop();  // stopped by someone else: the unchanged flag leaves it
  stage.Frames(2);
  EXPECT_FALSE(tool->Particles->isPlaying());
  tool->On = false;
  // Played by hand first, because the system is already stopped here and the check below would
  // otherwise pass without the flag doing anything.
  tool->Particles->Play();
  stage.Frames(1);
  EXPECT_FALSE(tool->Particles->isPlaying());
}

TEST_F(BoardToolsTest, AnItemLoaderWithABadDescriptorEndsWithOneError) {
  engine::Ref<TestSkuAssetLoader> tool =
      engine::GameObject::Create("Loader")->AddComponent<TestSkuAssetLoader>();
  for (const char* text : {"", "{", "[1,2]", "{\"SkuId\": 5}", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    // The log keeps growing over the loop, so each pass compares with the count taken just before
    // its own load.
    const size_t before = stage.log().Messages(Tolvar::Log::Level::Error).size();
    tool->AssetString = text;
    engine::RoutineHandle run = tool->StartCoroutine(tool->Load());
    stage.Frames(1);
    // A single frame is enough, which shows that the load ended before its two-second pause.
    EXPECT_FALSE(run.running());
    EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Error).size(), before + 1);
  }
}

TEST_F(BoardToolsTest, TheLookAtTestRegistersItsTargetsAndRaisesTheCurrentOne) {
  engine::Ref<engine::GameObject> hero = engine::GameObject::Create("Hero");
  // Kept inactive while the scene is put together, so that the tester below it wakes only once its
  // targets are listed.
  hero->SetActive(false);
  hero->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Corvane::Test::HeroController());
  engine::Ref<CharacterBehaviour> brain = hero->AddComponent<CharacterBehaviour>();
  engine::Ref<engine::GameObject> tester = engine::GameObject::Create("LookTest");
  // HeroCharacter is left unset; the tool has to find the character through its parents.
  tester->transform().SetParent(&hero->transform());
  engine::Ref<TestLookIk> tool = tester->AddComponent<TestLookIk>();
  std::vector<engine::Ref<Corvane::Test::FakePoint>> points;
  for (const char* name : {"Left", "Right"}) {
    points.push_back(engine::GameObject::Create(name)->AddComponent<Corvane::Test::FakePoint>());
    tool->LookAtTargets.push_back(points.back());
  }
  // A target that is no point of interest; the tool has to pass over it without disturbing the
  // other two.
  tool->LookAtTargets.push_back(engine::GameObject::Create("Plain")->AddComponent<engine::BoxCollider>());
  hero->SetActive(true);
  stage.Frames(1);
  EXPECT_TRUE(brain->IsValidPointOfInterest(points[0]));
  EXPECT_TRUE(brain->IsValidPointOfInterest(points[1]));

  stage.Frames(1);  // not active yet: levels untouched
  EXPECT_FLOAT_EQ(points[0]->level, 0.5f);
  struct Case {
    int32_t current;
    float left, right;
  };
  // The order matters: after index 1 raises the right point, index 0 must lower it again, and
  // index 5, outside the three targets, must bring the left one back from 2 to 1. A negative index
  // counts as outside too.
  for (const Case& c :
       {Case{1, 1.0f, 2.0f}, Case{0, 2.0f, 1.0f}, Case{5, 1.0f, 1.0f}, Case{-1, 1.0f, 1.0f}}) {
    SCOPED_TRACE(c.current);
    tool->Active = true;
    tool->CurrentTarget = c.current;
    stage.Frames(1);
    EXPECT_FLOAT_EQ(points[0]->level, c.left);
    EXPECT_FLOAT_EQ(points[1]->level, c.right);
  }
}

}  // namespace
}  // namespace Corvane
