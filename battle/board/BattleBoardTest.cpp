/*
 * Drives a BattleBoard through its public calls and checks the side views, rows, effects and log
 * lines that result. Two tests run over a bare hub that holds no battle; the others build a world
 * with players 1 and 2, bind 1 as the local side and 2 as the remote, and step a frame before
 * reading positions. The routines the board returns do nothing until a component starts them, so
 * those tests start them and step frames by hand. Views are shared with the board, so a widget or
 * pawn set on a side is what the board's next call sees.
 */
#include "battle/board/BattleBoard.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/Glow.h"
#include "battle/board/PawnOnTheBench.h"
#include "battle/board/SpringFollow.h"
#include "battle/graphs/ClientProxy.h"
#include "platform/graph/Blackboard.h"

#include <gtest/gtest.h>
#include <boost/describe/enum_to_string.hpp>

#include <optional>
#include <string>
#include <vector>

#include "app/StageTestSupport.h"
#include "battle/board/ChangeColorUtil.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnEffectPreferences.h"
#include "battle/board/PawnLayout.h"
#include "battle/board/Player.h"
#include "battle/board/WeaponTrail.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HubTestSupport.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

// A board over a hub with no battle yet: calls naming players, pawns and
// cards the state does not hold are refused without harm.
TEST(BattleBoardTest, CallsForObjectsTheStateLacksAreRefusedWithoutHarm) {
  ::Corvane::Test::Stage stage;
  auto hub = engine::GameObject::Create("Hub")->AddComponent<ClientStateBehaviour>();
  // The board keeps a reference to the hub, so the hub is made first. With an empty setup there
  // are no hand fans, and a hand asked for a layout would log an assertion.
  BattleBoard board(*hub, {});
  stage.Frame();
  // Binding looks the player up in the hub's state. Player 9 is not there, so no side is bound,
  // and the calls below that name player 9 find no side either.
  board.BindPlayer(9, true);
  EXPECT_FALSE(board.SideOf(9));
  board.AddCardToHand(9, 101);
  board.RemoveCardFromHand(9, 101);
  // Index 40 lies outside a row of 2, as slot 99 does below: the refusal has to come before the
  // index is used.
  board.AddCardToDisplay(9, 101, 40, 2, true);
  board.RemovePawnSlot(9);
  EXPECT_EQ(board.Side(true)->PlayerHand->Count(), 0);
  // A refused position reads as the zero vector, so a caller cannot tell it from a real point at
  // the origin.
  EXPECT_EQ(board.BoardWorldPosition(9, 3, false), engine::Vector3::zero());
  EXPECT_EQ(board.PawnSlotPosition(9, 99, true, false), engine::Vector3::zero());
  EXPECT_FALSE(board.PawnSelectedToAttack(77));
  EXPECT_TRUE(board.UndefendablePawnIDs(77).empty());
  board.ToggleAttack(77);
  board.ArtifactDurability(78, 1, false);

  // A negative deck size reads 0 on the tooltip, with a warning.
  board.UpdateDeckCount(9, -4, 2, true, true);
  EXPECT_EQ(board.Side(true)->DeckTooltip->_deckCount->text(), "00");
  // The count goes to the side picked by the isLocalPlayer flag, not by the player id: 9 is bound
  // to neither side, yet false reaches the remote tooltip. Counts are padded to two digits, so 7
  // reads 07.
  board.UpdateDeckCount(9, 7, 8, false, true);
  EXPECT_EQ(board.Side(false)->DeckTooltip->_deckCount->text(), "07");
  EXPECT_EQ(board.Side(true)->DeckTooltip->_deckCount->text(), "00") << "each side its own count";
  EXPECT_GE(stage.log().Messages(Tolvar::Log::Level::Warn).size(), 4u);
  // No assertion also means that none of the refused calls got as far as laying out a hand, which
  // has no tuning here.
  EXPECT_TRUE(stage.log().Messages(Tolvar::Log::Level::Assertion).empty());
}

// A pawn on its way opens one slot of its owner's row at a time and the
// pawns already there move to their new slots; a slot's effect stays with
// the row until it is destroyed.
TEST(BattleBoardTest, AnArrivingPawnOpensOneSlotOfItsSidesRowAndKeepsItsEffectThere) {
  ::Corvane::Test::HubWorld w;
  // The players must be in the state before they are bound, since binding finds them by id.
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  PawnLayout& row = *board.Side(true)->PawnGround;
  std::shared_ptr<ClientPawn> pawn = w.Pawn(50, w.Local(), false);
  // The pawn goes straight into the row, past the board's calls, to give a known start: one pawn,
  // one slot.
  row.AddPawnToGround(*pawn, 0);
  ASSERT_EQ(row.SlotCount(), 1);
  // Kept as a value, because opening a slot changes the pawn's home position.
  const std::optional<engine::Vector3> alone = row.HomePosition(*pawn);
  ASSERT_TRUE(alone);

  // The row now has 2 slots for 1 pawn. The pawn keeps index 0, so the gap is index 1, where the
  // effects below are placed.
  board.OpenPawnSlot(1);
  EXPECT_EQ(row.SlotCount(), 2);
  EXPECT_EQ(row.PawnCount(), 1);
  ASSERT_TRUE(row.HomePosition(*pawn));
  EXPECT_NE(*row.HomePosition(*pawn), *alone) << "the pawn moves to its slot of the wider row";
  EXPECT_EQ(pawn->FieldIndex, 0);
  EXPECT_EQ(board.Side(false)->PawnGround->SlotCount(), 0) << "the other side's row is untouched";
  board.OpenPawnSlot(1);
  EXPECT_EQ(row.SlotCount(), 2) << "one gap at a time";
  // Compared as a difference, so warnings logged earlier do not count.
  const int32_t warnings = w.LinesAt(Tolvar::Log::Level::Warn);
  board.OpenPawnSlot(9);
  EXPECT_EQ(w.LinesAt(Tolvar::Log::Level::Warn), warnings + 1) << "a player without a side is named";

  auto effect = [] { return engine::GameObject::Create("Arrival")->AddComponent<engine::ParticleSystem>(); };
  engine::Ref<engine::ParticleSystem> first = effect();
  board.AddPawnSlotEffect(1, 1, first);
  // An empty effect must not clear the slot: the first one is still found there afterwards.
  board.AddPawnSlotEffect(1, 1, {});
  EXPECT_EQ(row.GetVFXAtSlot(1), first);
  // Destroying the object takes its particle system with it. The frames that follow let the
  // destruction take hold before the slot is used again.
  engine::Destroy(engine::Ref<engine::GameObject>(&first->gameObject()));
  w.Frames(2);
  engine::Ref<engine::ParticleSystem> second = effect();
  board.AddPawnSlotEffect(1, 1, second);
  EXPECT_EQ(row.GetVFXAtSlot(1), second) << "the destroyed effect was forgotten";
}

// The named points a graph's effects are placed at: each side's own and the
// other side's, from the player's view of the board.
TEST(BattleBoardTest, NamedScenePointsStandWhereEachSidesViewsAre) {
  using C = SharedConstants::BattleSceneComponents;
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  const engine::Vector3 bottom = board.Side(true)->PawnGround->transform().position();
  const engine::Vector3 top = board.Side(false)->PawnGround->transform().position();
  // If both rows stood on one point, the table below could not tell a side from its opposite, so
  // the test stops here.
  ASSERT_NE(bottom, top);
  Player& mine = *board.Side(true);
  Player& theirs = *board.Side(false);
  const auto at = [](const engine::Ref<engine::Transform>& t) { return t->position(); };
  struct Case {
    C component;
    int32_t player;
    std::optional<engine::Vector3> at;
  };
  // The player column says from whose view the name is read. OpponentManaBar_Center for player 2
  // is therefore player 1's ManaMiddle. Points that belong to no side give the origin, while a
  // point that cannot be found gives an empty optional.
  const std::vector<Case> cases{
      {C::PlayerFieldCenter, 1, bottom},
      {C::OpponentFieldCenter, 1, top},
      {C::PlayerFieldCenter, 2, top},
      {C::OpponentFieldCenter, 2, bottom},
      {C::ManaBar, 1, at(mine.ManaBottom)},
      {C::ManaBar_Top, 1, at(mine.ManaTop)},
      {C::ManaBar_Center, 1, at(mine.ManaMiddle)},
      {C::OpponentManaBar, 1, at(theirs.ManaBottom)},
      {C::OpponentManaBar_Center, 2, at(mine.ManaMiddle)},
      {C::OpponentManaBar_Top, 1, at(theirs.ManaTop)},
      {C::PlayerDeck, 1, at(mine.DeckCenter)},
      {C::PlayerDeck_Edge, 1, at(mine.DeckEdge)},
      {C::OpponentDeck, 1, at(theirs.DeckCenter)},
      {C::OpponentDeck_Edge, 2, at(mine.DeckEdge)},
      {C::Graveyard, 2, at(theirs.GraveyardSlot)},
      {C::WayriderPortrait, 1, at(mine.PortraitTrans)},
      {C::OpponentWayriderPortrait, 1, at(theirs.PortraitTrans)},
      {C::WayriderPortrait_Edge, 2, at(theirs.EdgeOfPortrait)},
      {C::OpponentWayriderPortrait_Edge, 2, at(mine.EdgeOfPortrait)},
      {C::WayriderPortrait_Center, 1, at(mine.PlayerVfxTarget)},
      {C::OppoWayriderPortrait_Center, 1, at(theirs.PlayerVfxTarget)},
      // Without a hero power widget its point is where effects hit the hero.
      {C::WRPower, 1, at(mine.PlayerVfxTarget)},
      {C::OpponentWRPower, 1, at(theirs.PlayerVfxTarget)},
      {C::PlayerHealthFrame, 1, at(mine.HealthFrame)},
      {C::OpponentHealthFrame, 1, at(theirs.HealthFrame)},
      {C::ArenaCenter, 2, engine::Vector3::zero()},
      {C::None, 1, engine::Vector3::zero()},
      {C::Target, 1, engine::Vector3::zero()},
      {C::MiddleOfHand, 1, std::nullopt},  // an empty hand has no middle
      {C::PlayerFieldCenter, 9, std::nullopt},
  };
  // Each side's points are its own: no two named points of a side coincide.
  EXPECT_NE(at(mine.ManaBottom), at(theirs.ManaBottom));
  EXPECT_NE(at(mine.DeckCenter), at(mine.GraveyardSlot));
  EXPECT_NE(at(mine.PortraitTrans), at(mine.HealthFrame));
  for (const Case& c : cases) {
    // Names the failing row of the table; the question mark stands in for a component without a
    // described name.
    SCOPED_TRACE(std::string(boost::describe::enum_to_string(c.component, "?")) + " of " +
                 std::to_string(c.player));
    // Optionals are compared, so an absent point does not pass for the origin.
    EXPECT_EQ(board.BattleScenePosition(c.component, c.player), c.at);
  }

  // A widget's hero power point: its drag, else its rest position.
  engine::Ref<MirenAuraUI> drag = engine::GameObject::Create("Widget")->AddComponent<MirenAuraUI>();
  drag->_pressAndHoldAura = engine::GameObject::Create("Drag")->AddComponent<MirenAuraUI>();
  drag->_pressAndHoldAura->transform().SetPosition({1, 2, 3});
  mine.AuraUIHandler->CurrAuraUI = drag.get();
  // With a widget set, the point leaves PlayerVfxTarget, which the table expected for the same
  // call, and follows the widget.
  EXPECT_EQ(board.BattleScenePosition(C::WRPower, 1), (engine::Vector3{1, 2, 3}));
  engine::Ref<SuleiAuraUI> rest = engine::GameObject::Create("Widget")->AddComponent<SuleiAuraUI>();
  rest->_auraBackground = engine::GameObject::Create("Back")->AddComponent<engine::SpriteRenderer>();
  rest->_auraBackground->transform().SetPosition({4, 5, 6});
  theirs.AuraUIHandler->CurrAuraUI = rest.get();
  EXPECT_EQ(board.BattleScenePosition(C::WRPower, 2), (engine::Vector3{4, 5, 6}));
  // Player 2's opponent is side 1, whose current widget is still the one with the drag at 1, 2, 3.
  EXPECT_EQ(board.BattleScenePosition(C::OpponentWRPower, 2), (engine::Vector3{1, 2, 3}));
  // Cleared so that the handlers no longer name these widgets when the world is torn down.
  mine.AuraUIHandler->CurrAuraUI = nullptr;
  theirs.AuraUIHandler->CurrAuraUI = nullptr;
}

// A graph's card-colour tint reaches the effect's colour changer; an effect
// without one, or none at all, is left as it is.
TEST(BattleBoardTest, ATintedEffectTakesTheCardColoursEffectTint) {
  ::Corvane::Test::Stage stage;
  auto hub = engine::GameObject::Create("Hub")->AddComponent<ClientStateBehaviour>();
  BattleBoard board(*hub, {});
  engine::Ref<PawnEffectPreferences> prefs = engine::DataAsset::CreateInstance<PawnEffectPreferences>();
  // Two colours without a shared channel, so a tint left over from the earlier call cannot pass
  // for the new one.
  prefs->EffectRed = {1, 0, 0, 1};
  prefs->EffectBlue = {0, 0, 1, 1};
  engine::Ref<engine::ParticleSystem> effect =
      engine::GameObject::Create("Effect")->AddComponent<engine::ParticleSystem>();
  engine::Ref<ChangeColorUtil> changer = effect->gameObject().AddComponent<ChangeColorUtil>();
  changer->_prefs = prefs;
  engine::Ref<engine::MeshRenderer> mesh =
      engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>();
  // The tint is read back from the renderer's material, so the mesh needs one before the first
  // tint.
  mesh->SetSharedMaterial(engine::Material::Create(engine::Shader::Create("Fx", {})));
  changer->_colorMeshRenderers = {mesh};

  board.TintEffect(effect, SharedConstants::Color::Red);
  EXPECT_EQ(mesh->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectRed);
  board.TintEffect(effect, SharedConstants::Color::Blue);
  EXPECT_EQ(mesh->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectBlue);

  engine::Ref<engine::ParticleSystem> plain =
      engine::GameObject::Create("Plain")->AddComponent<engine::ParticleSystem>();
  board.TintEffect(plain, SharedConstants::Color::Red);
  board.TintEffect({}, SharedConstants::Color::Red);
  // Still blue from the last tint: neither the effect without a changer nor the empty one touched
  // this mesh, and neither is worth a warning.
  EXPECT_EQ(mesh->material()->GetColor(ChangeColorUtil::kTintProperty), prefs->EffectBlue);
  EXPECT_TRUE(stage.log().Messages(Tolvar::Log::Level::Warn).empty());
}

// The hero power widget flies over the pawn, arrives there in its time and
// goes back; a widget that cannot move stays, and a side without a widget
// has no flight.
TEST(BattleBoardTest, TheHeroPowerWidgetFliesOverAPawnAndGoesBack) {
  ::Corvane::Test::HubWorld w;
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  std::shared_ptr<ClientPawn> pawn = w.Pawn(50, w.Local(), false);
  pawn->PawnBehavior->gameObject().AddComponent<CreaturePawn>();
  pawn->PawnBehavior->transform().SetPosition({2, 0, 3});
  // The pawn has its view and place already; it is the missing widget alone that leaves nothing to
  // run.
  EXPECT_FALSE(board.MoveHeroPowerToPawn(1, 50, 0.1f));

  engine::Ref<TamselAuraUI> widget = engine::GameObject::Create("Widget")->AddComponent<TamselAuraUI>();
  board.Side(true)->AuraUIHandler->CurrAuraUI = widget.get();
  std::optional<engine::Routine> flight = board.MoveHeroPowerToPawn(1, 50, 0.1f);
  ASSERT_TRUE(flight);
  // The routine is moved out of the optional, which must be filled again before the next flight.
  engine::RoutineHandle run = widget->StartCoroutine(std::move(*flight));
  bool arrived = false;
  // Twenty frames of 0.02 make 0.4 seconds, against the 0.1 asked for, which leaves room for the
  // way back. The cap also ends the loop if the routine never finishes.
  for (int i = 0; i < 20 && run.running(); ++i) {
    w.Frame(0.02f);
    // Remembered across frames, since the widget leaves again. The pawn stands at 2, 0, 3 and the
    // target is 1.5 above it; the exact comparison requires a frame that ends on the point itself.
    arrived = arrived || widget->transform().position() == engine::Vector3{2, 1.5f, 3};
  }
  EXPECT_FALSE(run.running());
  EXPECT_TRUE(arrived) << "the widget reaches the point above the pawn";
  EXPECT_EQ(widget->transform().position(), engine::Vector3::zero()) << "and goes back";

  engine::Ref<SuleiAuraUI> still = engine::GameObject::Create("Widget")->AddComponent<SuleiAuraUI>();
  still->transform().SetPosition({5, 0, 0});
  board.Side(true)->AuraUIHandler->CurrAuraUI = still.get();
  flight = board.MoveHeroPowerToPawn(1, 50, 0.1f);
  // A widget that cannot move still gets a routine, unlike a side without a widget; it ends within
  // one frame and leaves the position alone.
  ASSERT_TRUE(flight);
  run = still->StartCoroutine(std::move(*flight));
  w.Frame(0.02f);
  EXPECT_FALSE(run.running());
  EXPECT_EQ(still->transform().position(), (engine::Vector3{5, 0, 0}));
  board.Side(true)->AuraUIHandler->CurrAuraUI = nullptr;
}

// A summoning widget's bench pawn: made once from the pawn template, then
// showing the target pawn's card with the buffs; a widget without a bench
// pawn gives nothing to run.
TEST(BattleBoardTest, TheSummoningWidgetsBenchPawnShowsItsTargetsCardWithTheBuffs) {
  ::Corvane::Test::HubWorld w;
  ::Corvane::Test::OneCardPools pools;
  w.TwoPlayers();
  BattleBoard board(*w.hub, {});
  board.BindPlayer(1, true);
  board.BindPlayer(2, false);
  w.Frame();
  std::shared_ptr<ClientPawn> pawn = w.Pawn(50, w.Local(), false);
  pawn->ProxyObject = pawn->PawnBehavior->gameObject().AddComponent<AgentProxy>();
  // The target's card is named by this blackboard variable. The card's own 2 power and 5 health
  // are the base of the numbers checked below.
  pawn->PawnBehavior->gameObject().AddComponent<platform::graph::Blackboard>()->AddVariable(
      "CardID", std::string("ember-whelp"));

  engine::Ref<SuleiAuraUI> plain = engine::GameObject::Create("Widget")->AddComponent<SuleiAuraUI>();
  board.Side(true)->AuraUIHandler->CurrAuraUI = plain.get();
  // A widget is set, but it has no bench pawn, so the result is empty rather than a routine that
  // does nothing.
  EXPECT_FALSE(board.UpdateBenchPawn(1, "wolf", 50, 0, 0));

  engine::Ref<HalderAuraUI> summon = engine::GameObject::Create("Widget")->AddComponent<HalderAuraUI>();
  summon->_spawnCreatureAura = engine::GameObject::Create("Spawn")->AddComponent<engine::Behaviour>();
  // The bench pawn sits on the object of the widget's spawn aura, and the two text meshes are
  // where its numbers can be read.
  engine::Ref<PawnOnTheBench> bench = summon->_spawnCreatureAura->gameObject().AddComponent<PawnOnTheBench>();
  bench->PowerTextMesh = engine::GameObject::Create("Power")->AddComponent<engine::MeshText>();
  bench->HealthTextMesh = engine::GameObject::Create("Health")->AddComponent<engine::MeshText>();
  board.Side(true)->AuraUIHandler->CurrAuraUI = summon.get();
  // The second run must show the same numbers. Buffs are applied to the card's values, not to
  // those already shown, which would give 0 and 9.
  for (int run = 0; run < 2; ++run) {
    // The health buff comes before the power buff: 2 raises health from 5 to 7, and -1 lowers
    // power from 2 to 1.
    std::optional<engine::Routine> update = board.UpdateBenchPawn(1, "wolf", 50, 2, -1);
    ASSERT_TRUE(update);
    engine::RoutineHandle h = bench->StartCoroutine(std::move(*update));
    for (int i = 0; i < 5 && h.running(); ++i) w.Frame(0.02f);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(bench->PowerTextMesh->text(), "1") << "the card's 2, -1";
    EXPECT_EQ(bench->HealthTextMesh->text(), "7") << "the card's 5, +2";
    // Checked after both runs: the first makes the child, the second has to reuse it.
    EXPECT_EQ(bench->transform().children().size(), 1u) << "the template pawn is made once";
  }
  board.Side(true)->AuraUIHandler->CurrAuraUI = nullptr;
}

}  // namespace
}  // namespace Corvane
