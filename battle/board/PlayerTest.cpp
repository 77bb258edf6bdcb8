/*
 * Tests the side view against a staged engine, with no real battle running. The cases cover
 * attacker counts, the deck tooltip, fitting the portrait camera, the order of work on pawns at
 * turn start, and the making of hero graphs. Most build a Player component and a ClientPlayer by
 * hand and bind them; the portrait cases share a fixture with cameras. Where a misuse is expected,
 * the assertion log is read to show it was reported.
 */
#include "battle/board/Player.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "app/StageTestSupport.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckInspect.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/scene/hero/EnvironmentLightCtrl.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/Wayrider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {
namespace {

TEST(PlayerViewTest, AttackerCountsCarryTheLegendaryCountAsText) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  std::vector<std::pair<int32_t, std::optional<std::string>>> seen;
  side->OnAttackerUpdated.Add(
      [&](int32_t n, const std::optional<std::string>& legendary) { seen.emplace_back(n, legendary); });
  // A legendary count of zero arrives as no text at all, not as "0", so a listener can tell when
  // to hide it.
  side->UpdateAttackerCallback(3, 0);
  side->UpdateAttackerCallback(2, 1);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::optional<std::string>>>{{3, std::nullopt}, {2, "1"}}));
}

TEST(PlayerViewTest, TheDeckTooltipWaitsForABoundSideThatIsNotChoosing) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto tooltip = engine::GameObject::Create("Tooltip")->AddComponent<DeckInspect>();
  tooltip->_deckInspectParent = engine::GameObject::Create("Panel");
  side->DeckTooltip = tooltip;
  stage.Frame();
  tooltip->UpdateDeckCount(9);
  side->ShowDeckTooltip();  // unbound
  EXPECT_FALSE(tooltip->IsActive());
  auto player = std::make_shared<ClientPlayer>();
  side->BindToPlayer(player);
  EXPECT_FALSE(side->IsLocal());  // bound, and no hub names it local
  // Choosing is the only thing that differs between the two toggles, so it alone explains why the
  // first does nothing and the second opens the panel.
  player->IsChoosing = true;
  side->ToggleDeckTooltip();
  EXPECT_FALSE(tooltip->IsActive());
  player->IsChoosing = false;
  side->ToggleDeckTooltip();
  EXPECT_TRUE(tooltip->IsActive());
  EXPECT_EQ(side->GetNightmareCountCreatedByPlayer(), 0);
  side->UnbindFromPlayer(std::make_shared<ClientPlayer>());  // another side: asserted, kept
  EXPECT_EQ(side->BoundPlayer(), player);
  // The log is filtered by message text, so other assertions can't upset the count; exactly one is
  // expected for the mismatched unbind.
  const std::vector<std::string> asserted = stage.log().Messages(Tolvar::Log::Level::Assertion);
  EXPECT_EQ(std::count_if(asserted.begin(), asserted.end(),
                          [](const std::string& m) { return m.find("different PlayerBehaviour") != m.npos; }),
            1);
}

// A battle camera seeing 20 x 10 world units (x -10..10, y -5..5) on a
// 1000 x 500 screen, a portrait model with its own camera, and the 4 x 2
// portrait area with its pivot at a quarter of its width.
class PortraitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The 2:1 screen is what makes the view twice as wide as it is high, 20 units by 10; the
    // expected rectangles depend on it.
    engine::Screen::SetResolution(1000, 500, false);
    _side = engine::GameObject::Create("Side")->AddComponent<Player>();
    _side->_topDownCamera = engine::GameObject::Create("Battle")->AddComponent<engine::Camera>();
    _side->_topDownCamera->SetOrthographic(true);
    _side->_topDownCamera->transform().SetPosition({0, 0, -10});
    _side->_modelRoot = engine::GameObject::Create("Model")->AddComponent<WayriderRoot>();
    _side->_modelRoot->Camera = engine::GameObject::Create("PortraitCam")->AddComponent<engine::Camera>();
    auto attach = engine::GameObject::Create("Attach");
    _side->CharacterAttach = attach->AddComponent<engine::RectTransform>();
    _side->CharacterAttach->SetSizeDelta({4, 2});
    _side->CharacterAttach->SetPivot({0.25f, 0.5f});
    _side->_portraitMin = &engine::GameObject::Create("Min")->transform();
  }
  ::Corvane::Test::Stage _stage;
  engine::Ref<Player> _side;
};

// The rectangles are fractions of the screen. At the origin the area spans x -1..3 and y -1..1, so
// its left edge is (-1 + 10) / 20 = 0.45 and its width 4 / 20 = 0.2. Moved to x 8 it spans 7..11,
// and the part past 10 is cut: 0.85 to 1 leaves 0.15. Moved to y -5 it spans -6..-4, which leaves
// the bottom 0.1.
TEST_F(PortraitFixture, ThePortraitCameraCoversTheAreaClampedToTheScreenAndKeepsThePivot) {
  struct Case {
    const char* name;
    engine::Vector3 at;
    bool clipped;
    engine::Rect rect;
  };
  const Case cases[] = {
      {"on screen", {0, 0, 0}, false, {0.45f, 0.4f, 0.2f, 0.2f}},
      {"past the right edge", {8, 0, 0}, true, {0.85f, 0.4f, 0.15f, 0.2f}},
      {"below the bottom", {0, -5, 0}, true, {0.45f, 0.0f, 0.2f, 0.1f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _side->CharacterAttach->transform().SetPosition(c.at);
    _side->ResetWayriderTransform();
    EXPECT_EQ(_side->_portraitIsClipped, c.clipped);
    const engine::Rect r = _side->_modelRoot->Camera->rect();
    EXPECT_NEAR(r.x, c.rect.x, 1e-4f);
    EXPECT_NEAR(r.y, c.rect.y, 1e-4f);
    EXPECT_NEAR(r.width, c.rect.width, 1e-4f);
    EXPECT_NEAR(r.height, c.rect.height, 1e-4f);
    // The marker takes the corner of the whole area, even where the camera's rectangle was cut.
    EXPECT_EQ(_side->_portraitMin->position(), (c.at + engine::Vector3{-1, -1, 0})) << "the lower corner";
    const engine::Matrix4x4 m = _side->_modelRoot->Camera->projectionMatrix();
    // Both values fit 1 - 2 * pivot, and they are the same in the clipped cases: cutting the
    // rectangle must not move the pivot.
    EXPECT_FLOAT_EQ(m(0, 2), 0.5f) << "pivot x 0.25";
    EXPECT_FLOAT_EQ(m(1, 2), 0.0f) << "pivot y 0.5";
  }
}

// The area is put where it would be clipped, so an unset flag and an unmoved corner marker show
// that the fitting was skipped, not that it found nothing to cut.
TEST_F(PortraitFixture, NothingIsFittedWithoutTheModelsCamera) {
  _side->_modelRoot->Camera = {};
  _side->CharacterAttach->transform().SetPosition({8, 0, 0});
  _side->ResetWayriderTransform();
  EXPECT_FALSE(_side->_portraitIsClipped);
  EXPECT_EQ(_side->_portraitMin->position(), (engine::Vector3{0, 0, 0}));
}

// A side with pawns whose views start away from home, and a status run
// that takes `frames` frames per pawn and records what it saw.
TEST(PlayerViewTest, AtTurnStartEachPawnSnapsHomeThenItsStatusRunsBeforeTheNextOne) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto owner = std::make_shared<ClientPlayer>();
  side->BindToPlayer(owner);
  std::vector<engine::Ref<CreaturePawn>> views;
  // Links each pawn both ways, to its owner and to its view, then moves the view to 9, 9, 9 so
  // that a snap home shows up in x.
  const auto add = [&](float home) {
    auto pawn = std::make_shared<ClientPawn>();
    pawn->SetPlayer(owner);
    auto object = engine::GameObject::Create("Pawn");
    pawn->PawnBehavior = object->AddComponent<PawnBoardView>();
    auto view = object->AddComponent<CreaturePawn>();
    view->Initialize(pawn);
    view->SetHomePositon({home, 0, 0});
    object->transform().SetPosition({9, 9, 9});
    owner->PawnGround.push_back(pawn);
    views.push_back(view);
  };
  add(1);
  add(2);
  std::vector<std::string> seen;
  // Captures the test's locals by reference, so the run has to finish while they live.
  const auto status = [&](ClientPawn& pawn) -> engine::Routine {
    const auto at = [&](std::size_t i) { return views[i]->transform().position().x; };
    seen.push_back(fmt::format("{} {} {}", pawn.PawnBehavior->gameObject().name(), at(0), at(1)));
    // Only the first run adds a pawn; adding one each time would keep the list growing and the
    // cleanup would not end.
    if (seen.size() == 1) add(3);  // the list is read again at every step
    co_await engine::Frames{2};
  };
  engine::RoutineHandle run = side->StartCoroutine(side->PawnsStartOfTurnCleanup(status));
  // Three pawns at two frames each fit well within ten frames.
  stage.Frames(10);
  EXPECT_FALSE(run.running());
  ASSERT_EQ(seen.size(), 3u);
  // The text is the name, then the x of the first and second view: the first is home at 1 while
  // the second is still at 9.
  EXPECT_EQ(seen[0], "Pawn 1 9") << "the second pawn waits for the first one's status";
  EXPECT_EQ(seen[1], "Pawn 1 2");
  EXPECT_EQ(views[2]->transform().position().x, 3.0f);
}

TEST(PlayerViewTest, HeroGraphsOfATriggerAreMadeOnceOnTheHerosView) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto owner = std::make_shared<ClientPlayer>();
  side->BindToPlayer(owner);
  owner->ProxyAgent = engine::GameObject::Create("Proxy")->AddComponent<WayriderProxy>();
  side->Wayrider = engine::GameObject::Create("Hero")->AddComponent<Wayrider>();

  // An unknown trigger gives an empty list and logs an assertion, so callers can loop over the
  // result without a check.
  EXPECT_TRUE(side->GetPlayerGraphs("NoSuchTrigger").empty());
  const std::vector<std::string> asserted = stage.log().Messages(Tolvar::Log::Level::Assertion);
  EXPECT_NE(std::find_if(asserted.begin(), asserted.end(),
                         [](const std::string& m) { return m.find("Graph not available") != m.npos; }),
            asserted.end());

  const auto graphs = side->GetPlayerGraphs("FinaleBehaviour");
  ASSERT_EQ(graphs.size(), 1u);
  EXPECT_EQ(&graphs[0]->gameObject(), &side->Wayrider->gameObject());
  // Equal lists mean the same graph objects came back; the proxy's list, still at one entry, shows
  // that the second call registered nothing new.
  EXPECT_EQ(side->GetPlayerGraphs("FinaleBehaviour"), graphs) << "not added twice";
  EXPECT_EQ(owner->ProxyAgent->Graphs.size(), 1u);
}

}  // namespace
}  // namespace Corvane
