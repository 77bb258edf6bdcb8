#include "battle/input/BattleInputViews.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "battle/board/PawnHighlight.h"
#include "battle/input/BoardObjectInput.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"
#include "battle/scene/PhaseButton.h"
#include "battle/scene/TurnProgressBar.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"

namespace Corvane {
namespace {

// The views bound to a hub of two players, the rig stepped with the hub.
class BattleInputViewsTest : public ::testing::Test {
 protected:
  BattleInputViewsTest() {
    world.TwoPlayers();
    views.Bind(*world.hub);
    world.Frame();
  }
  // A tap on the named object as a finger would make it.
  void TapOn(const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Find(name);
    ASSERT_TRUE(object) << name;
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(object->transform().position());
    engine::InputDriver::Main().TouchDown(0, {p.x, p.y});
    world.Frame();
    engine::InputDriver::Main().TouchUp(0);
    world.Frame();
  }
  int32_t InfoLinesWith(const std::string& text) const {
    int32_t n = 0;
    for (const auto& line : world.lines)
      if (line.message.find(text) != std::string::npos) ++n;
    return n;
  }

  Corvane::Test::HubWorld world;
  BattleInputViews views;
};

TEST_F(BattleInputViewsTest, TheRigHoldsATouchObjectPerBattleObjectAndDropsTheGoneOnes) {
  auto mine = world.Pawn(10, world.Local(), true);
  world.Pawn(20, world.Remote(), true);
  world.Frame();
  ASSERT_TRUE(engine::GameObject::Find("pawn-10"));
  ASSERT_TRUE(engine::GameObject::Find("pawn-20"));
  // Only the local pawn takes gestures; the opponent's is a target.
  EXPECT_TRUE(engine::GameObject::Find("pawn-10")->GetComponent<PawnPointerInput>());
  EXPECT_FALSE(engine::GameObject::Find("pawn-20")->GetComponent<PawnPointerInput>());
  EXPECT_EQ(engine::GameObject::Find("hero-2")->GetComponent<BoardObjectTag>()->Kind,
            PointerHit::Kind::Player);
  // The pawn leaves the board: its touch object goes with it.
  std::erase(world.Local().PawnGround, mine);
  world.Frame();
  EXPECT_FALSE(engine::GameObject::Find("pawn-10"));
  EXPECT_TRUE(engine::GameObject::Find("pawn-20"));
}

// Every pawn the state holds can be touched: however long a row grows, each
// pawn's touch point lies on the 1920-wide screen and a ray through it hits
// that pawn first; a row that fits keeps its places two units apart.
TEST_F(BattleInputViewsTest, EveryPawnOfALongRowIsOnTheScreenAndTakesItsOwnTouch) {
  engine::Screen::SetResolution(1920, 1080, false);
  const auto screenPoint = [](int32_t id) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Find("pawn-" + std::to_string(id));
    return object ? std::optional(engine::Camera::main()->WorldToScreenPoint(object->transform().position()))
                  : std::nullopt;
  };
  for (int32_t i = 0; i < 3; ++i) world.Pawn(100 + i, world.Local(), true);
  world.Frame();
  const float unit = screenPoint(101)->x - screenPoint(100)->x;
  EXPECT_GT(unit, 0.0f);
  EXPECT_NEAR(screenPoint(102)->x - screenPoint(101)->x, unit, 0.5f);

  for (int32_t i = 3; i < 9; ++i) world.Pawn(100 + i, world.Local(), true);
  for (int32_t i = 0; i < 10; ++i) world.Pawn(200 + i, world.Remote(), true);
  world.Frame();
  for (const auto& [first, count] : {std::pair{100, 9}, std::pair{200, 10}}) {
    float left = -1.0f;
    for (int32_t id = first; id < first + count; ++id) {
      SCOPED_TRACE("pawn " + std::to_string(id));
      const std::optional<engine::Vector3> p = screenPoint(id);
      ASSERT_TRUE(p);
      EXPECT_GT(p->x, left) << "in the row's order";
      left = p->x;
      EXPECT_GT(p->x, 0.0f);
      EXPECT_LT(p->x, 1920.0f);
      EXPECT_GT(p->y, 0.0f);
      EXPECT_LT(p->y, 1080.0f);
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay(*p), hit));
      EXPECT_EQ(hit.collider->gameObject().name(), "pawn-" + std::to_string(id));
    }
  }
}

// A pawn that leaves the board while a finger holds it: the press ends, and
// nothing is left holding the drag.
// The battle's card pool goes on the scene's card container while the
// battle's input lives; the interface canvas is the pass button's.
TEST_F(BattleInputViewsTest, TheBattlesCardPoolIsInForceWhileItsInputLives) {
  engine::Ref<CardContainer> container = engine::GameObject::Create("Cards")->AddComponent<CardContainer>();
  auto canvas = engine::GameObject::Create("Hud");
  canvas->AddComponent<engine::Canvas>();
  auto pass = engine::GameObject::Create("PassButton");
  pass->transform().SetParent(&canvas->transform(), false);
  pass->AddComponent<PhaseButton>();
  {
    BattleInputViews battle;
    battle.Bind(*world.hub);
    ASSERT_TRUE(battle.CardPool());
    EXPECT_TRUE(container->CurrentPool() == battle.CardPool());
    world.Frame();
    EXPECT_TRUE(battle.Input()->Controller().MainCanvas == canvas->GetComponent<engine::Canvas>());
  }
  EXPECT_TRUE(container->CurrentPool() == container->DefaultPool()) << "the container's own pool again";

  // A pawn asking a choice shows on the pawn overlay face, which goes when
  // the choice ends.
  container->_vanillaCreature = engine::GameObject::Create("BlankCreature")->AddComponent<CreatureCard>();
  {
    BattleInputViews battle;
    battle.Bind(*world.hub);
    ASSERT_TRUE(battle.OverlayFaces() && battle.OverlayFaces()->PawnOverlayCardDetail);
    world.Pawn(30, world.Local(), true);
    engine::Routine ask =
        battle.PresentChoiceAsker(30, SharedConstants::SelectionDisplayType::RightBottom, false);
    while (ask.MoveNext()) {
    }
    EXPECT_TRUE(battle.OverlayFaces()->PawnOverlayCardDetail->gameObject().activeSelf());
    world.hub->StartCoroutine(battle.DeleteOverlays(std::nullopt));
    world.Frames(2);
    EXPECT_FALSE(battle.OverlayFaces()->PawnOverlayCardDetail->gameObject().activeSelf());
  }

  // A pool installed by someone else meanwhile stays.
  auto other = std::make_shared<CardContainer::NonPool>(*container, engine::Ref<engine::Transform>());
  {
    BattleInputViews battle;
    battle.Bind(*world.hub);
    container->SetCurrentPool(other);
  }
  EXPECT_TRUE(container->CurrentPool() == other);
}

// A finger resting on a hand card grows its view's visual part toward the
// camera by the card tuning's hover values, and the battle's inspector shows
// the card's tooltips beside where it rose to; lifting it shrinks the card
// back and ends the column.
TEST_F(BattleInputViewsTest, AHandCardUnderTheFingerGrowsByItsTuningAndShowsItsTooltips) {
  auto tweaker = std::make_shared<CardTweaker>();
  tweaker->HoverScale = {2, 2, 2};
  tweaker->HoverYOffset = 3;
  tweaker->HoverZOffset = 1.5f;
  tweaker->HoverTransitionTime = 0.1f;  // five frames
  CardTweaker::SetActive(tweaker);
  engine::Ref<CardInspect> inspector = engine::GameObject::Create("Inspector")->AddComponent<CardInspect>();
  engine::Ref<engine::GameObject> column = engine::GameObject::Create("Column");
  inspector->_tooltipRoot = engine::Ref<engine::Transform>(&column->transform());
  inspector->EnableInspect();
  world.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
  world.RunToEnd("CardInfo", {{"LivingID", 101},
                              {"PlayerLivingID", 1},
                              {"Definition", "card-x"},
                              {"BBVariables", {{"VariablesMap", {{"CardType", 0}, {"ManaCost", 1}}}}},
                              {"Location", 1}});
  auto card = engine::GameObject::Create("CardView");
  engine::Ref<CardDetail> view = card->AddComponent<CreatureCard>();
  view->VisualComponents = engine::GameObject::Create("Visual");
  view->VisualComponents->transform().SetParent(&card->transform(), false);
  world.show.SetCardView(101, engine::Ref<engine::Transform>(&card->transform()));
  world.Frame();
  engine::Ref<engine::GameObject> touch = engine::GameObject::Find("hand-101");
  ASSERT_TRUE(touch);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(touch->transform().position());
  engine::InputDriver::Main().TouchDown(0, {p.x, p.y});
  world.Frames(10);
  engine::Transform& visual = view->VisualComponents->transform();
  EXPECT_EQ(visual.localScale(), (engine::Vector3{2, 2, 2})) << "the tuning's hover scale";
  EXPECT_EQ(visual.localPosition(), (engine::Vector3{0, 3, -1.5f})) << "risen and brought forward";
  // The column stands beside the point the card rose to.
  const engine::Vector3 beside =
      card->transform().TransformPoint({0, 3, -1.5f}) + CardInspectPreferences::Active().InHandTooltipOffset;
  EXPECT_EQ(column->transform().position(), beside);
  engine::GameObject::Create("Tooltip")->transform().SetParent(&column->transform(), false);
  engine::InputDriver::Main().TouchUp(0);
  world.Frames(10);
  EXPECT_NEAR(visual.localScale().x, 1.0f, 1e-3f) << "back to rest";
  EXPECT_NEAR(visual.localPosition().y, 0.0f, 1e-3f);
  EXPECT_EQ(column->transform().childCount(), 0) << "the column ends with the hover";
  CardTweaker::SetActive(nullptr);
}

// A finger over a pawn shows its view's hover look, and the look goes when
// the finger lifts.
TEST_F(BattleInputViewsTest, APawnUnderTheFingerShowsItsHoverLook) {
  auto theirs = world.Pawn(20, world.Remote(), true);
  engine::Ref<PawnHighlight> look = theirs->PawnBehavior->gameObject().AddComponent<PawnHighlight>();
  look->_target = theirs->PawnBehavior->gameObject().AddComponent<engine::SpriteRenderer>();
  look->_transitionTime = 0.0f;
  look->_usePressed = false;
  look->_hover = {1, 1, 0, 1};
  world.Frame();
  engine::Ref<engine::GameObject> touch = engine::GameObject::Find("pawn-20");
  ASSERT_TRUE(touch);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(touch->transform().position());
  engine::InputDriver::Main().TouchDown(0, {p.x, p.y});
  world.Frame();
  EXPECT_EQ(look->_target->color(), (engine::Color{1, 1, 0, 1}));
  engine::InputDriver::Main().TouchUp(0);
  world.Frame();
  EXPECT_EQ(look->_target->color(), engine::Color::white());
}

// A short tap on a pawn of either side opens the battle's inspector on it;
// without an inspector the tap says so.
TEST_F(BattleInputViewsTest, ATapOnAPawnOpensTheBattlesInspectorOnIt) {
  auto theirs = world.Pawn(20, world.Remote(), true);
  theirs->BBVariables->SetValue("LivingID", std::any(int32_t{20}));
  world.Frame();
  TapOn("pawn-20");
  EXPECT_EQ(InfoLinesWith("pawn inspect refused: the battle has no inspector"), 1);
  engine::Ref<CardInspect> inspector = engine::GameObject::Create("Inspect")->AddComponent<CardInspect>();
  inspector->EnableInspect();
  TapOn("pawn-20");
  EXPECT_EQ(inspector->InspectingLivingId(), 20);
  // A press held past the tap's threshold opens nothing.
  inspector->CleanUpCardInspect();
  engine::Ref<engine::GameObject> object = engine::GameObject::Find("pawn-20");
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(object->transform().position());
  engine::InputDriver::Main().TouchDown(0, {p.x, p.y});
  world.Frames(30);
  engine::InputDriver::Main().TouchUp(0);
  world.Frame();
  EXPECT_EQ(inspector->InspectingLivingId(), -1);
}

TEST_F(BattleInputViewsTest, APawnGoneMidPressLeavesNoDragBehind) {
  world.hub->SetMainPhase(SharedConstants::MainStatePhase::Main);
  world.Local().IsCurrentPlayer = true;
  auto mine = world.Pawn(10, world.Local(), true);
  world.Frame();
  engine::Ref<engine::GameObject> object = engine::GameObject::Find("pawn-10");
  ASSERT_TRUE(object);
  const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(object->transform().position());
  engine::InputDriver::Main().TouchDown(0, {p.x, p.y});
  world.Frame();
  ASSERT_TRUE(views.Input()->Controller().IsDragging());
  std::erase(world.Local().PawnGround, mine);
  world.Frame();
  EXPECT_FALSE(views.Input()->Controller().IsDragging());
  engine::InputDriver::Main().TouchUp(0);
  world.Frame();
  EXPECT_FALSE(engine::GameObject::Find("pawn-10"));
}

// The server's later word on an attack mark stands: the frame's write-back
// carries only what a gesture changed since the state was last read.
TEST_F(BattleInputViewsTest, AnAttackMarkTheServerTakesBackStaysOff) {
  world.hub->SetMainPhase(SharedConstants::MainStatePhase::Main);
  world.Local().IsCurrentPlayer = true;
  auto mine = world.Pawn(10, world.Local(), true);
  world.Frame();
  mine->HandleAttackToggle(true, true, false);
  world.Frame();
  ASSERT_EQ(world.Local().GetAttackingPawns(), std::vector<int32_t>{10});
  mine->HandleAttackToggle(false, true, false);
  world.Frame();
  world.Frame();
  EXPECT_TRUE(world.Local().GetAttackingPawns().empty());
  EXPECT_FALSE(mine->PawnBehavior->SelectedToAttack);
}

TEST_F(BattleInputViewsTest, AHandChoiceTimedOutByTheServerTakesNoMorePicks) {
  IBattleInput& input = world.hub->Presentation().Input();
  ASSERT_EQ(&input, &views);
  engine::RoutineHandle row =
      world.dialog->StartCoroutine(input.ShowCardChoiceRow({1, true, {101, 102}, {}, 1, false, true}));
  world.Frame();
  TapOn("mulligan-101");
  EXPECT_EQ(views.Input()->CardClick().GetSelectedTargets(), std::vector<int32_t>{101});
  UserTimeoutRequest timeout;
  world.hub->OnMessageReceived(timeout);
  EXPECT_FALSE(views.Input()->CardClick().ShouldListenToUserInput);
  // The late tap changes nothing and says why.
  TapOn("mulligan-102");
  EXPECT_EQ(views.Input()->CardClick().GetSelectedTargets(), std::vector<int32_t>{101});
  EXPECT_EQ(InfoLinesWith("mulligan tap refused: the row is not taking taps"), 1);
}

// A card asking a choice: with an overlay its own face is borrowed, placed
// where the choice is dragged from and given back hidden when the choice
// ends; without one it glows on its own face until its choice ends.
TEST_F(BattleInputViewsTest, ACardAskingAChoiceLendsItsOwnFaceOrGlowsInPlace) {
  world.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
  world.RunToEnd("CardInfo", {{"LivingID", 101},
                              {"PlayerLivingID", 1},
                              {"Definition", "spell-x"},
                              {"BBVariables", {{"VariablesMap", {{"CardType", 2}, {"ManaCost", 1}}}}},
                              {"Location", 1}});
  auto card = engine::GameObject::Create("SpellView");
  engine::Ref<CardDetail> face = card->AddComponent<SorceryCard>();
  face->VisualComponents = engine::GameObject::Create("Visual");
  face->VisualComponents->transform().SetParent(&card->transform(), false);
  face->_glowEffectsOverlay = engine::GameObject::Create("OverlayGlow")->AddComponent<engine::MeshRenderer>();
  face->_glowEffectsOverlay->gameObject().SetActive(false);
  engine::Ref<engine::GameObject> attachment = engine::GameObject::Create("Attachment");
  attachment->transform().SetParent(&card->transform(), false);
  world.show.SetCardView(101, engine::Ref<engine::Transform>(&attachment->transform()));
  engine::Ref<CardContainer> container = engine::GameObject::Create("Cards")->AddComponent<CardContainer>();
  BattleInputViews battle;
  battle.Bind(*world.hub);
  ASSERT_TRUE(battle.OverlayFaces());
  world.Frame();
  const auto glowing = [&] { return face->_glowEffectsOverlay->gameObject().activeSelf(); };

  world.hub->StartCoroutine(
      battle.PresentChoiceAsker(101, SharedConstants::SelectionDisplayType::TopCenter, true));
  world.Frame();
  EXPECT_TRUE(battle.OverlayFaces()->SorceryOverlayCardDetail == face) << "its own face, borrowed";
  EXPECT_TRUE(face->IsAnOverlayCard);
  EXPECT_EQ(face->transform().position(), engine::GameObject::Find("choice-101")->transform().position());
  EXPECT_TRUE(glowing());
  world.hub->StartCoroutine(battle.DeleteOverlays(std::nullopt));
  world.Frame();
  EXPECT_FALSE(battle.OverlayFaces()->SorceryOverlayCardDetail);
  EXPECT_FALSE(face->VisualComponents->activeSelf()) << "given back hidden";

  face->IsAnOverlayCard = false;
  face->_glowEffectsOverlay->gameObject().SetActive(false);
  world.hub->StartCoroutine(
      battle.PresentChoiceAsker(101, SharedConstants::SelectionDisplayType::None, false));
  world.Frame();
  EXPECT_FALSE(battle.OverlayFaces()->SorceryOverlayCardDetail) << "no overlay";
  EXPECT_FALSE(face->IsAnOverlayCard);
  EXPECT_TRUE(glowing()) << "it answers in place";
  world.hub->StartCoroutine(battle.DeleteOverlays(202));
  world.Frame();
  EXPECT_TRUE(glowing()) << "another object's end leaves it";
  world.hub->StartCoroutine(battle.DeleteOverlays(101));
  world.Frame();
  EXPECT_FALSE(glowing());
}

}  // namespace
}  // namespace Corvane
