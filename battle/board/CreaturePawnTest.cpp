#include "battle/board/CreaturePawn.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/Glow.h"
#include "battle/board/ProxyPawn.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {
namespace {

using Chevron = GameConstants::ChevronType;
using PawnGlow = CreaturePawn::GlowState;

// A pawn of a side, its view with both chevrons and a defence drag that
// finds `targets` attackers to block.
class PawnFixture : public ::testing::Test {
 protected:
  // Everything the view refers to is wired by hand here, ahead of Initialize, which binds the pawn
  // last. The player is set on the pawn before that, so the view has an owner from the start.
  void SetUp() override {
    _player = std::make_shared<ClientPlayer>();
    _pawn = std::make_shared<ClientPawn>();
    _pawn->SetPlayer(_player);
    _row = engine::GameObject::Create("Row");
    auto object = engine::GameObject::Create("Pawn");
    object->transform().SetParent(&_row->transform(), false);
    _view = object->AddComponent<CreaturePawn>();
    _view->_homeChevron = engine::GameObject::Create("Home");
    _view->_attackChevron = engine::GameObject::Create("Attack");
    // Both chevrons begin hidden, so a chevron seen later was shown by the step under test.
    _view->ToggleChevrons(false);
    // Captures the fixture and not a number, so a test can change the answer by writing targets
    // long after the view was set up.
    _view->PossibleDefenceTargets = [this] { return targets; };
    _view->GlowDriver = object->AddComponent<Corvane::Glow>();
    _view->GlowDriver->_usable = engine::GameObject::Create("Usable")->AddComponent<engine::MeshRenderer>();
    _view->GlowDriver->_selected =
        engine::GameObject::Create("Selected")->AddComponent<engine::MeshRenderer>();
    _view->GlowDriver->DisableGlow();
    _view->Initialize(_pawn);
  }

  // What the view shows and allows at one moment. The defaulted comparison covers all the fields,
  // so a step that disturbs an unrelated one still fails.
  struct Pose {
    bool slide, drag;
    PawnGlow glow;
    bool home, attack, selected;
    bool operator==(const Pose&) const = default;
  };
  // The values must stand in the order of Pose's fields. Five of the six are bool, so two swapped
  // ones would compile and compare wrongly.
  Pose Now() const {
    return {_view->AttackSlideEnabled(),       _view->DefendDragEnabled(),          _view->Glow(),
            _view->_homeChevron->activeSelf(), _view->_attackChevron->activeSelf(), _view->SelectedToAttack};
  }
  // Asks the owner's set and not the view, since a pawn can look selected without being in the
  // set.
  bool Attacking() const { return _player->AttackingPawns.contains(_pawn); }

  ::Corvane::Test::Stage _stage;
  std::shared_ptr<ClientPlayer> _player;
  std::shared_ptr<ClientPawn> _pawn;
  engine::Ref<engine::GameObject> _row;
  engine::Ref<CreaturePawn> _view;
  // Attackers the pawn could block; at 0 PrepareDefend offers neither drag nor glow.
  int32_t targets = 1;
};

TEST_F(PawnFixture, TiedEffectsLeaveThePawnInOrderAfterTheirWaitsAndKeepTheirPlace) {
  // A position off the origin makes local and world places differ: an effect at local (0, 1, 0)
  // stands at (2, 1, 1), and must still stand there once it has no parent.
  _view->transform().SetPosition({2, 0, 1});
  const auto tied = [this](const char* name, engine::Vector3 local) {
    auto g = engine::GameObject::Create(name);
    g->transform().SetParent(&_view->transform(), false);
    g->transform().SetLocalPosition(local);
    return g;
  };
  auto now = tied("Now", {0, 1, 0});
  auto later = tied("Later", {0, 2, 0});
  auto gone = tied("Gone", {0, 3, 0});
  auto dropped = tied("Dropped", {0, 4, 0});
  _view->SubscribeToCleanup(now, 0.0f);
  _view->SubscribeToCleanup(later, 0.5f);
  _view->SubscribeToCleanup(gone, 0.5f);
  _view->SubscribeToCleanup(dropped, 0.0f);
  _view->SubscribeToCleanup(now, 3.0f);  // refused: registered once
  _view->UnsubscribeToCleanup(dropped);
  // Four effects were tied and one was taken off again, which leaves three. The repeated
  // registration adds nothing and accounts for the single warning, and the first wait of 0 holds,
  // as the checks below show.
  EXPECT_EQ(_view->CleanupCount(), 3u);
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Warn).size(), 1u);

  // The routine runs up to its first real wait inside this call, so the effect without a wait is
  // already free before any frame has passed.
  engine::RoutineHandle run = _view->StartCoroutine(_view->UnparentAllVFX());
  EXPECT_EQ(now->transform().parent(), nullptr) << "no wait: at once";
  EXPECT_EQ(now->transform().position(), (engine::Vector3{2, 1, 1}));
  EXPECT_EQ(later->transform().parent(), &_view->transform());
  // Destroyed while still registered and before its turn, so the routine meets a reference whose
  // object has gone.
  engine::Object::Destroy(engine::Ref<engine::Object>(gone.get()));
  // The division is truncated to whole frames; the two extra ones carry the stage surely past the
  // half second.
  _stage.Frames(static_cast<int>(0.5f / ::Corvane::Test::Stage::kFrame) + 2);
  EXPECT_EQ(later->transform().parent(), nullptr) << "after its half second";
  EXPECT_EQ(later->transform().position(), (engine::Vector3{2, 2, 1}));
  EXPECT_EQ(dropped->transform().parent(), &_view->transform()) << "an unregistered effect stays";
  // A second half second, for the wait that belongs to the destroyed effect. Waits follow one
  // another, so the routine needs about one second in all.
  _stage.Frames(static_cast<int>(0.5f / ::Corvane::Test::Stage::kFrame) + 2);
  EXPECT_FALSE(run.running()) << "the destroyed one was skipped after its wait";
  // A finished run leaves the list empty, so an effect has to be registered anew to be handled
  // again.
  EXPECT_EQ(_view->CleanupCount(), 0u);
}

TEST_F(PawnFixture, AGoneViewLeavesAStandInWhereItStoodUnlessTheApplicationQuits) {
  struct Case {
    const char* name;
    bool quitting;
  };
  for (const Case c : {Case{"in play", false}, Case{"while quitting", true}}) {
    SCOPED_TRACE(c.name);
    auto object = engine::GameObject::Create("Pawn");
    object->transform().SetPosition({3, 0, -2});
    auto view = object->AddComponent<CreaturePawn>();
    view->Initialize(_pawn);
    _pawn->ProxyBehavior = {};
    engine::Application::SetQuitting(c.quitting);
    // The immediate form tears the view down within the call, so the quitting flag needs to hold
    // for this one line.
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(object.get()));
    // The flag is static and would outlast this case, so it is put back ahead of the checks and
    // the continue.
    engine::Application::SetQuitting(false);
    if (c.quitting) {
      EXPECT_FALSE(_pawn->ProxyBehavior);
      continue;
    }
    auto proxy = _pawn->ProxyBehavior.as<ProxyPawn>();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->gameObject().name(), "ProxyPawn");
    EXPECT_EQ(proxy->VisualObject().transform().position(), (engine::Vector3{3, 0, -2}));
  }
}

// The stand-in lies under the pawn's root and goes with it: no empty object
// is left on the board per dead pawn, whether the view went first or with
// its root.
TEST_F(PawnFixture, TheStandInGoesWithThePawnsRoot) {
  const auto proxies = [] {
    int n = 0;
    for (const engine::Ref<ProxyPawn>& p : engine::FindObjectsOfType<ProxyPawn>(true)) n += p ? 1 : 0;
    return n;
  };
  for (const bool viewFirst : {true, false}) {
    SCOPED_TRACE(viewFirst ? "view first" : "with the root");
    engine::Ref<engine::GameObject> root = engine::GameObject::Create("PawnRoot");
    root->transform().SetPosition({1, 0, 1});
    _pawn->RootObject = root;
    auto object = engine::GameObject::Create("Pawn");
    object->transform().SetParent(&root->transform(), false);
    object->AddComponent<CreaturePawn>()->Initialize(_pawn);
    // Cleared after Initialize, so what is found below was made by this destruction.
    _pawn->ProxyBehavior = {};
    if (viewFirst) {
      engine::Object::Destroy(engine::Ref<engine::Object>(object.get()));
      _stage.Frame();
      auto proxy = _pawn->ProxyBehavior.as<ProxyPawn>();
      ASSERT_TRUE(proxy);
      EXPECT_EQ(proxy->transform().parent(), &root->transform());
      EXPECT_EQ(proxy->transform().position(), (engine::Vector3{1, 0, 1}));
    }
    engine::Object::Destroy(engine::Ref<engine::Object>(root.get()));
    _stage.Frame();
    EXPECT_EQ(proxies(), 0);
  }
}

TEST_F(PawnFixture, TheHeroesLookAtALandingPawnAndAnAttackerThenLoseInterest) {
  constexpr float kFrame = ::Corvane::Test::Stage::kFrame;
  struct Case {
    const char* name;
    std::function<void(CreaturePawn&)> act;
    float held, seconds;  // the level held for that long, then 0.1
  } cases[] = {
      {"landing (no spring: there at once)", [](CreaturePawn& p) { p.IKWhenSpawning(); }, 1.0f, 3.0f},
      {"set to attack", [](CreaturePawn& p) { p.SetToAttack(); }, 1.0f, 2.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases act on the same view, so the second also shows that a level which has dropped to
    // 0.1 can rise to 1 again.
    c.act(*_view);
    engine::Ref<PointOfInterest> look = _view->GetPOI();
    ASSERT_TRUE(look);
    EXPECT_TRUE(look == _view->gameObject().GetComponent<PointOfInterest>()) << "one look-at per pawn";
    _stage.Frames(2);
    EXPECT_FLOAT_EQ(look->Level(), c.held);
    // Runs past the hold of the case, 3 or 2 seconds, with spare frames for the truncated
    // division.
    _stage.Frames(static_cast<int>(c.seconds / kFrame) + 2);
    EXPECT_FLOAT_EQ(look->Level(), 0.1f);
  }
  // Two triggers have run by now; a component added per trigger would make this 2.
  EXPECT_EQ(_view->gameObject().GetComponents<PointOfInterest>().size(), 1u);
}

TEST_F(PawnFixture, DesaturationSetsTheSaturationOfEveryRendererAndClearsIt) {
  // The renderer sits on a child and is added after Initialize, so the view has to find its
  // renderers at the time of the call and below its own object.
  auto body = engine::GameObject::Create("Body");
  body->transform().SetParent(&_view->transform(), false);
  auto renderer = body->AddComponent<engine::MeshRenderer>();
  // Reads into a new block on each call, so a value from an earlier read cannot pass for the
  // present one.
  const auto saturation = [&] {
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    return block.GetFloat("_sat_color");
  };
  _view->DesaturatePawn(true);
  EXPECT_TRUE(_view->Desaturated());
  EXPECT_FLOAT_EQ(saturation(), 1.0f) << "the default amount without preferences";
  _view->DesaturatePawn(false);
  EXPECT_FLOAT_EQ(saturation(), 0.0f);
}

// The steps build on one another: each starts from the pose the one before left. Moving or
// inserting a row therefore changes what the rows after it must expect.
TEST_F(PawnFixture, PosesFollowTheirTable) {
  struct Step {
    const char* name;
    std::function<void(CreaturePawn&)> act;
    // In the order slide, drag, glow, home chevron, attack chevron, selected.
    Pose after;
    // Kept apart from Pose because the two can disagree: a forced attack shows the attack chevron
    // and counts as selected, yet does not enter the set.
    bool attacking;  // in the owner's attacking set
  };
  const std::vector<Step> steps = {
      {"ready",
       [](CreaturePawn& p) { p.PrepareAttack(); },
       {true, false, PawnGlow::Usable, true, false, false},
       false},
      {"selected",
       [](CreaturePawn& p) { p.ToggleAttack(); },
       {true, false, PawnGlow::Off, false, true, true},
       true},
      {"ready again while selected changes nothing",
       [](CreaturePawn& p) { p.VisuallyPrepareAttack(); },
       {true, false, PawnGlow::Off, false, true, true},
       true},
      {"deselected",
       [](CreaturePawn& p) { p.ToggleAttack(false); },
       {true, false, PawnGlow::Usable, true, false, false},
       false},
      {"slide off",
       [](CreaturePawn& p) { p.DisableAttackSlide(); },
       {false, false, PawnGlow::Off, false, false, false},
       false},
      {"blocker",
       [](CreaturePawn& p) {
         // Pawn 7 goes to the undefendable list, 8 and 9 to the attackers. Both lists outlast the
         // steps that follow, the reset included, as the checks after the loop show.
         p.PrepareDefend({7}, {8, 9});
       },
       {false, true, PawnGlow::Usable, false, false, false},
       false},
      {"forced attack",
       [](CreaturePawn& p) { p.SetToAttack(); },
       {false, true, PawnGlow::Usable, false, true, true},
       false},
      {"idle",
       [](CreaturePawn& p) { p.ResetPawn(); },
       {false, false, PawnGlow::Off, false, false, false},
       false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act(*_view);
    EXPECT_EQ(Now(), step.after);
    EXPECT_EQ(Attacking(), step.attacking);
    // The driver has an enum of its own, so the pose's glow is mapped: Usable to Usable, anything
    // else to None.
    EXPECT_EQ(_view->GlowDriver->State(), step.after.glow == PawnGlow::Usable
                                              ? Corvane::Glow::GlowState::Usable
                                              : Corvane::Glow::GlowState::None)
        << "the glow driver follows the pose";
  }
  EXPECT_EQ(_view->UndefendablePawnIDs, (std::vector<int32_t>{7}));
  EXPECT_EQ(_view->AttackingPawns, (std::vector<int32_t>{8, 9}));
}

TEST_F(PawnFixture, DyingBlockersAndTargetlessDefenceKeepTheirLook) {
  _view->ToggleAttack(true);
  _view->IsPawnDying = true;
  // Taken after the pawn is marked as dying and before it is deselected, so it holds the look that
  // has to survive.
  const Pose selected = Now();
  _view->ToggleAttack(false);
  EXPECT_FALSE(Attacking()) << "a dying pawn still leaves the attacking set";
  EXPECT_EQ(Now().glow, selected.glow);
  EXPECT_EQ(Now().attack, selected.attack) << "but keeps its chevrons";

  // Drops the kept selection look, which would otherwise spoil the full pose comparison below.
  _view->ResetPawn();
  targets = 0;
  _view->PrepareDefend({1}, {2});
  EXPECT_EQ(Now(), (Pose{false, false, PawnGlow::Off, false, false, false})) << "no target: no offer";
  EXPECT_EQ(_view->UndefendablePawnIDs, (std::vector<int32_t>{1})) << "the lists are still taken";

  targets = 1;
  // An entry under this pawn is what marks it as an assigned blocker. The lists {5} and {6} are
  // then refused and {1} stays.
  _player->PendingDefenders[_pawn] = std::make_shared<ClientPawn>();
  _view->PrepareDefend({5}, {6});
  EXPECT_EQ(_view->UndefendablePawnIDs, (std::vector<int32_t>{1})) << "an assigned blocker keeps its lists";
  _view->UpdateDefenseGlow(false);
  EXPECT_FALSE(_view->DefendDragEnabled()) << "and gets no defence glow";
  _player->PendingDefenders.clear();
  _view->UpdateDefenseGlow(false);
  EXPECT_TRUE(_view->DefendDragEnabled());
  // The argument works as an off switch: false offers the drag if there is a target and no
  // assignment, true takes glow and drag away even then.
  _view->UpdateDefenseGlow(true);
  EXPECT_EQ(_view->Glow(), PawnGlow::Off);
  EXPECT_FALSE(_view->DefendDragEnabled());
}

TEST_F(PawnFixture, ChevronsSitAtTheirOffsetsMirroredForTheOpponentsAttack) {
  _view->SetHomePositon({1, 0, 0});
  EXPECT_EQ(_view->_homeChevron->transform().position(), engine::Vector3::zero()) << "hidden chevrons stay";
  // Activating a chevron also places it, which is how the home chevron catches up with the
  // position set while it was hidden.
  _view->ShowOrHideChevron(Chevron::HomePositionActivate);
  _view->ShowOrHideChevron(Chevron::AttackPositionActivate);
  // Copies, so home still holds the old place after the home position is changed further down.
  const engine::Vector3 home = _view->HomePosition(), attack = _view->AttackPosition();
  // Default tuning: home (0, -1, 1.6), attack (0, -2, 1.6); a side that is
  // not the hub's local player is the opponent.
  EXPECT_EQ(_view->_homeChevron->transform().position(),
            (engine::Vector3{home.x, home.y - 1.0f, home.z + 1.6f}));
  // The mirroring touches z alone, and the attack chevron alone: 1.6 is subtracted here, while the
  // home chevron adds it.
  EXPECT_EQ(_view->_attackChevron->transform().position(),
            (engine::Vector3{attack.x, attack.y - 2.0f, attack.z - 1.6f}));
  _view->ShowOrHideChevron(Chevron::HomePositionDeactivate);
  _view->SetHomePositon({3, 0, 0});
  EXPECT_EQ(_view->_homeChevron->transform().position(),
            (engine::Vector3{home.x, home.y - 1.0f, home.z + 1.6f}))
      << "a hidden chevron is not moved";
}

TEST_F(PawnFixture, ShockwavesReachTheNearestFirstAlongTruncatedAxes) {
  _view->ShockwaveTotalTime = 0.9f;  // linear curve
  // With greatest and least distance both 2 there is no range to divide by, so this case needs an
  // answer of its own.
  EXPECT_FLOAT_EQ(_view->ShockwaveDelay(2, 2, 2, 9), 0.0f) << "equal distances: t = 0";
  EXPECT_FLOAT_EQ(_view->ShockwaveDelay(1, 3, 1, 9), 0.0f);
  // The farthest pawn: (3 - 1) / (3 - 1) = 1, the whole 0.9 seconds. With 3 pawns in place of 9 a
  // third of that is left, 0.3.
  EXPECT_FLOAT_EQ(_view->ShockwaveDelay(3, 3, 1, 9), 0.9f);
  EXPECT_FLOAT_EQ(_view->ShockwaveDelay(3, 3, 1, 3), 0.3f) << "fewer pawns, less spread";
  struct Axis {
    float in;
    int32_t out;
  };
  // Truncation goes toward zero, so 0.5 and -0.99 both become 0, and a 0 is turned into -1. NaN
  // and 1e30 fit no int32_t, and casting them directly would be undefined, hence the fixed results
  // -1 and 1000000000.
  for (const Axis& a : {Axis{0.0f, -1}, Axis{0.5f, -1}, Axis{-0.99f, -1}, Axis{1.7f, 1}, Axis{-2.3f, -2},
                        Axis{std::numeric_limits<float>::quiet_NaN(), -1}, Axis{1e30f, 1000000000}}) {
    SCOPED_TRACE(a.in);
    EXPECT_EQ(CreaturePawn::ShockwaveAxis(a.in), a.out);
  }
}

}  // namespace
}  // namespace Corvane
