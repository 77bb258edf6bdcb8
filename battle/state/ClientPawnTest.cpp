/*
 * Drives client pawns through spawn, stat changes, attack toggles, transformation, graph runs,
 * removal and re-creation, and compares what reaches the board's presentation with fixed text. Two
 * fixtures supply the pawns: PawnBoard feeds messages to the hub by name, as for a server spawn,
 * while StatPawn assembles one pawn directly so its stat events can be observed. Both own a
 * HubWorld, whose show object records presentation calls as lines of text and whose frames move
 * the routines on. A test usually notes the length of that record, acts, runs frames where the
 * behaviour is deferred, then compares the new lines in order.
 */
#include "battle/state/ClientPawn.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameAppTestSupport.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/IPawnDefaultGraphs.h"
#include "engine/DataAsset.h"
#include "engine/RawAsset.h"
#include "engine/Transform.h"
#include "platform/graph/Graph.h"

namespace Corvane {
namespace {

using Test::HubWorld;

// Two players (1 local, 2 remote), and pawns spawned as the server spawns
// them, with a card id in their maps.
struct PawnBoard {
  HubWorld w;
  PawnBoard() { w.TwoPlayers(); }

  // Entries of extra are written after the default, so a caller can replace CardID as well as add
  // variables: passing {"CardID", "card-d"} yields card-d, not card-w. The result has the nested
  // shape of the BBVariables field, with the variables one level down under VariablesMap.
  static boost::json::object Map(boost::json::object extra = {}) {
    boost::json::object vars{{"CardID", "card-w"}};
    for (const auto& kv : extra) vars[kv.key()] = kv.value();
    return {{"VariablesMap", vars}};
  }
  // Entries of extra replace whole top-level fields and are not merged into them. A caller that
  // passes its own BBVariables therefore has to build it with Map, or the pawn's variables lose
  // the card id. The pawn is looked up in the registry after the message has been run, so the
  // returned object is the one the hub itself works with.
  std::shared_ptr<ClientPawn> Spawn(int32_t id, int32_t player, boost::json::object extra = {}) {
    boost::json::object f{{"LivingID", id},      {"PlayerLivingID", player}, {"Definition", "Warden"},
                          {"Health", 3},         {"MaxHealth", 3},           {"Power", 2},
                          {"BBVariables", Map()}};
    for (const auto& kv : extra) f[kv.key()] = kv.value();
    w.RunToEnd("SpawnPawn", f);
    return w.hub->NetState().FindNetObject<ClientPawn>(id);
  }
  // The recorded lines from `from` on with one of the prefixes, in order.
  std::vector<std::string> Trace(const std::vector<std::string>& prefixes, std::size_t from = 0) const {
    std::vector<std::string> out;
    const auto& calls = w.show.Calls();
    // A line is added once for each prefix it matches, because the inner loop does not stop at the
    // first hit. The prefixes of one call must not begin with one another: "Pawn" together with
    // "PawnBool" would list every PawnBool line twice.
    for (std::size_t i = from; i < calls.size(); ++i)
      for (const std::string& p : prefixes)
        if (calls[i].starts_with(p)) out.push_back(calls[i]);
    return out;
  }
};

TEST(ClientPawnTest, ASpawnBuildsRootCardViewProxyAndDetailsInOrderThenJoinsTheBoard) {
  PawnBoard b;
  b.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
  // The expected view point lies at height 0 on a straight line through this position. With k = 10
  // / 6 = 1.666667, the numbers fit a line that starts at (0, 10, -25): x = 1 * k = 1.666667, y =
  // 10 - 6 * k = 0, z = -25 + 19 * k = 6.666667. Changing this position means working out the
  // PawnView line again.
  b.w.show.CardDetailPositions[101] = {1.0f, 4.0f, -6.0f};
  std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1, {{"CardLivingID", 101}});
  ASSERT_TRUE(pawn);
  // k = (10 - 0) / (10 - 4); the point flies in from the card's detail view.
  EXPECT_EQ(b.Trace({"CardLoad", "PawnView", "PawnProxy", "PawnInit", "PawnSpawnScale", "PawnPortrait",
                     "PawnIK", "PawnStatus"}),
            (std::vector<std::string>{"CardLoad card-w", "PawnView 30 1.666667 0.000000 6.666667",
                                      "PawnProxy Warden", "PawnInit 30", "PawnSpawnScale 30 0.628319",
                                      "PawnPortrait 30  plain", "PawnIK 30", "PawnStatus 30"}));
  ASSERT_TRUE(pawn->RootObject && pawn->PawnBehavior && pawn->ProxyObject);
  EXPECT_TRUE(pawn->RootObject->activeSelf());
  // The proxy has to hang under the root, since the root's destruction is what takes the proxy
  // with it when a pawn is removed.
  EXPECT_EQ(pawn->ProxyObject->transform().parent(), &pawn->RootObject->transform());
  EXPECT_EQ(pawn->ProxyObject->LivingID(), 30) << "the proxy serves the pawn itself";
  EXPECT_EQ(pawn->ProxyObject->PlayerLivingID(), 1);
  ASSERT_EQ(b.w.Local().PawnGround.size(), 1u);
  EXPECT_EQ(b.w.Local().PawnGround[0], pawn);
  // Covers the whole run, including the card creation, so a spawn that gives the right result but
  // logs an assertion on the way still fails.
  EXPECT_EQ(b.w.LinesAt(Tolvar::Log::Level::Assertion), 0);
}

// The table separates two decisions. The scale animation runs when the message names a source card
// and the map does not ask for the slot; the flight also needs a recorded detail view. A card
// without one thus still animates, but at the slot, which for FieldIndex 2 is (4, 0, -3).
TEST(ClientPawnTest, ThePawnStandsAtItsSlotUnlessItFliesInFromACardsDetailView) {
  struct Case {
    const char* name;
    bool card;
    bool detailView;
    bool spawnAtBoard;
    const char* view;
    bool animation;
  } cases[] = {
      {"no source card", false, false, false, "PawnView 30 4.000000 0.000000 -3.000000", false},
      {"map asks for the slot", true, true, true, "PawnView 30 4.000000 0.000000 -3.000000", false},
      {"card without a detail view", true, false, false, "PawnView 30 4.000000 0.000000 -3.000000", true},
      {"card with a detail view", true, true, false, "PawnView 30 1.666667 0.000000 6.666667", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PawnBoard b;
    // The card exists in all four cases, so "no source card" means only that the spawn message
    // does not name it.
    b.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 1}});
    if (c.detailView) b.w.show.CardDetailPositions[101] = {1.0f, 4.0f, -6.0f};
    boost::json::object extra{{"FieldIndex", 2}};
    if (c.card) extra["CardLivingID"] = 101;
    if (c.spawnAtBoard) extra["BBVariables"] = PawnBoard::Map({{"SpawnAtBoardPosition", true}});
    b.Spawn(30, 1, extra);
    EXPECT_EQ(b.Trace({"PawnView"}), std::vector<std::string>{c.view});
    EXPECT_EQ(b.Trace({"PawnSpawnScale"}).size(), c.animation ? 1u : 0u);
  }
}

// A pawn built by hand, so a test sees its stat events from the first one.
struct StatPawn {
  HubWorld w;
  std::shared_ptr<ClientPawn> pawn;
  std::vector<std::string> health;
  std::vector<std::string> power;

  StatPawn() {
    w.TwoPlayers();
    // Created through the registry but without a spawn message, so the setters below must supply
    // what creation relies on: definition, owner, hub and variables. The map has to be set before
    // CardID is written, because that write goes through the pawn's own map pointer.
    pawn = w.hub->NetState().CreateNetObject<ClientPawn>(30);
    pawn->SetDefinition("Warden");
    pawn->SetPlayer(w.hub->LocalPlayer());
    pawn->SetClientState(w.hub);
    pawn->SetBBVariables(std::make_shared<BBVariables>());
    pawn->BBVariables->SetValue("CardID", "card-w");
    // Subscribed before CreatePawn so that no event can be missed. The tests' expected lists begin
    // with their own first write, so they also depend on construction raising no stat event. The
    // handlers capture this, which means a StatPawn must stay where it was constructed.
    pawn->OnHealthVariableChange.Add(this, [this](int32_t d, int32_t h, int32_t base, bool popups) {
      health.push_back(Line(d, h, base, popups));
    });
    pawn->OnPowerVariableChange.Add(this, [this](int32_t d, int32_t p, int32_t base, bool popups) {
      power.push_back(Line(d, p, base, popups));
    });
    engine::RoutineHandle h = w.dialog->StartCoroutine(pawn->CreatePawn(1, w.hub, nullptr, false));
    // Creation spans several frames at most; the limit of 20 makes a routine that never finishes
    // show up as failed expectations instead of a hung test.
    for (int32_t i = 0; i < 20 && h.running(); ++i) w.Frame();
  }
  // Puts an event into one comparable string, delta first, then value/base, then the flag: a drop
  // from 10 to 8 on a base of 10 without popups reads "-2 8/10 quiet".
  static std::string Line(int32_t delta, int32_t value, int32_t base, bool popups) {
    return std::to_string(delta) + " " + std::to_string(value) + "/" + std::to_string(base) +
           (popups ? " popups" : " quiet");
  }
};

TEST(ClientPawnTest, StatWritesOfOneFrameReachTheViewAsOneNetChange) {
  StatPawn s;
  s.pawn->SetCanonHealth(10);
  s.pawn->SetHealth(10);
  s.pawn->SetCanonPower(2);
  // Nothing is displayed until this frame ends. No health has been shown yet, so the delta is
  // taken from the canon value: 10 - 10 = 0, and power likewise 2 - 2 = 0.
  s.w.Frame();
  EXPECT_EQ(s.health, std::vector<std::string>{"0 10/10 popups"}) << "the first display raises even a 0";
  EXPECT_EQ(s.power, std::vector<std::string>{"0 2/2 popups"});
  EXPECT_EQ(s.w.Calls("PawnStatText").size(), 2u) << "the texts refresh once per stat, at the first display";

  // 7 (quietly, as a transformation writes it), 9, 8: one change of -2,
  // with the first write's popups flag.
  s.pawn->UpdateStatsForTransformation(2, 7, 10, s.pawn->BBVariables);
  s.pawn->SetHealth(9);
  s.pawn->SetHealth(8);
  // The values 7 and 9 never reach the view. The one display compares the final 8 with the last
  // shown 10, giving -2. Power was rewritten with the 2 it already showed, so its display finds no
  // difference and raises no event.
  s.w.Frame();
  EXPECT_EQ(s.health, (std::vector<std::string>{"0 10/10 popups", "-2 8/10 quiet"}));
  EXPECT_EQ(s.power.size(), 1u) << "an unchanged power raises nothing after the first display";

  // The cap is applied before the delta is taken: min(5000, 999) = 999, and 999 - 2 (last shown) =
  // 997. Only the base keeps the full 5000.
  s.pawn->SetCanonPower(5000);
  s.w.Frame();
  EXPECT_EQ(s.power.back(), "997 999/5000 popups") << "power shows capped at 999, its base is not";
  EXPECT_EQ(s.w.Calls("PawnStatText").size(), 2u);
}

TEST(ClientPawnTest, WithoutABoardViewStatsChangeSilently) {
  StatPawn s;
  // With the view gone there is nothing to host the display routine, yet the write itself must
  // still take effect, which is why the stored value is checked as well as the silence.
  s.pawn->DestroyViewObject();
  s.pawn->SetHealth(1);
  s.w.Frame();
  EXPECT_EQ(s.pawn->Health(), 1);
  EXPECT_TRUE(s.health.empty());
}

TEST(ClientPawnTest, AnOpponentsAttackToggleMovesItAndShowsTheChevronOnceTheViewIsExcited) {
  PawnBoard b;
  // Makes the wait for the animator state last several frames. The second toggle then arrives
  // while the first routine is still waiting, which is the situation this test is about.
  b.w.show.AnimatorStateFrames = 3;
  std::shared_ptr<ClientPawn> pawn = b.Spawn(40, 2);
  const std::size_t from = b.w.show.Calls().size();
  pawn->HandleAttackToggle(true, true, false);
  pawn->HandleAttackToggle(true, true, false);  // the second stops the first
  const std::vector<std::string> prefixes{"Reaction", "Pawn", "Attackers"};
  const std::vector<std::string> once{"Reaction OpponentAssignedAttacker",
                                      "PawnBool 40 IsLocal false",
                                      "PawnResetTrigger 40 CalmDown",
                                      "PawnResetTrigger 40 Excited",
                                      "Attackers 2 1 0",
                                      "PawnTrigger 40 Excited",
                                      "PawnAwaitState 40 Pawn_Excited_Remote",
                                      "Attackers 2 1 0"};
  std::vector<std::string> twice = once;
  // No frame has run yet, so both calls went as far as the state wait straight away and the full
  // sequence appears twice. The pawn count in the Attackers lines stays 1 in the second run,
  // because the pawn is not entered in the attackers list again.
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(b.Trace(prefixes, from), twice);
  // Five frames outlast the three-frame wait, so a first routine that had survived would have
  // recorded a second chevron line by now.
  b.w.Frames(5);
  EXPECT_EQ(b.w.Calls("PawnChevron"), std::vector<std::string>{"PawnChevron 40 AttackPositionActivate"})
      << "only the second routine reached the chevron";
  EXPECT_EQ(b.w.Remote().AttackingPawns.size(), 1u);
  EXPECT_TRUE(pawn->PawnBehavior->SelectedToAttack);

  // Switching off needs no frame: the chevron line and the emptied list are checked directly after
  // the call.
  pawn->HandleAttackToggle(false, true, false);
  EXPECT_EQ(b.w.Calls("PawnChevron").back(), "PawnChevron 40 AttackPositionDeactivate");
  EXPECT_TRUE(b.w.Remote().AttackingPawns.empty());
}

// Without force, the call acts only if the requested state differs from SelectedToAttack, so
// asking a fresh pawn for "not attacking" records nothing. With force, the local player's pawn
// goes through the same move as an opponent's, which is why that trace says IsLocal false. The
// traces are taken before any frame runs and hold only the immediate part.
TEST(ClientPawnTest, TheLocalPlayersToggleSwitchesItsOwnPawnAndAForcedOneRunsTheMove) {
  struct Case {
    const char* name;
    bool attacking;
    bool force;
    std::vector<std::string> trace;
    std::size_t attackers;
  };
  const std::vector<Case> cases{
      {"the selection it has", false, false, {}, 0},
      {"to attacking",
       true,
       false,
       {"PawnToggleAttack 30 On", "PawnBool 30 IsLocal true", "PawnTrigger 30 Excited",
        "Reaction AssignedAttacker", "PawnSnapBack 30"},
       1},
      {"forced",
       true,
       true,
       {"PawnAttackStance 30", "Reaction OpponentAssignedAttacker", "PawnBool 30 IsLocal false",
        "PawnResetTrigger 30 CalmDown", "PawnResetTrigger 30 Excited", "Attackers 1 1 0",
        "PawnAwaitState 30 Pawn_Excited_Remote"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PawnBoard b;
    std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1);
    const std::size_t from = b.w.show.Calls().size();
    pawn->HandleAttackToggle(c.attacking, true, c.force);
    EXPECT_EQ(b.Trace({"Reaction", "Pawn", "Attackers"}, from), c.trace);
    EXPECT_EQ(b.w.Local().AttackingPawns.size(), c.attackers);
  }
}

TEST(ClientPawnTest, ARemovedPawnLosesItsViewAtOnceAndItsRootAtTheNextFinishedProcessingReport) {
  PawnBoard b;
  std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1);
  int32_t destroyed = 0;
  pawn->OnDestroyPawn.Add(&b, [&destroyed](ClientPawn&, bool updatePositions) {
    EXPECT_TRUE(updatePositions);
    ++destroyed;
  });
  // These are separate copies of the references. They turn false when the object itself is
  // destroyed, so they show its real lifetime even if the pawn merely cleared its own fields.
  engine::Ref<engine::GameObject> root = pawn->RootObject;
  engine::Ref<AgentProxy> proxy = pawn->ProxyObject;
  b.w.RunToEnd("RemovePawn", {{"PawnLivingID", 30}, {"ShouldUpdatePawnPositions", true}});
  b.w.Frame();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(pawn->PawnBehavior);
  EXPECT_TRUE(root && proxy) << "graphs of the retiring handler still find the proxy";
  EXPECT_TRUE(b.w.Local().PawnGround.empty());
  EXPECT_EQ(b.w.Calls("ForgetPawnDescription"), std::vector<std::string>{"ForgetPawnDescription 30"});

  b.w.hub->Link().OnFinishedProcessingEvent(1, 0);
  b.w.Frame();
  EXPECT_FALSE(root);
  EXPECT_FALSE(proxy);
  EXPECT_FALSE(pawn->RootDestructionPending());
  // The subscription was used up by the first report, as RootDestructionPending shows, so a
  // repeated report must neither fail nor take the pawn out of the registry.
  b.w.hub->Link().OnFinishedProcessingEvent(1, 1);  // nothing left to do
  EXPECT_EQ(b.w.hub->NetState().FindNetObject<ClientPawn>(30), pawn) << "the pawn stays registered";
}

TEST(ClientPawnTest, ADeathPlaysTheFinaleIconOnlyForAFinalePawnThenSendsItsCardToTheGraveyard) {
  for (const bool finale : {false, true}) {
    SCOPED_TRACE(finale ? "finale" : "plain");
    PawnBoard b;
    b.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}, {"Location", 5}});
    // Here the card is named inside the variables and not as a top-level message field. This link
    // is what lets the death find card 101 and move it to the graveyard. The keyword entry is the
    // only difference between the two runs.
    boost::json::object vars{{"CardLivingID", 101}};
    if (finale) vars["KeyWords"] = boost::json::array{boost::json::object{{"Keyword", 15}}};
    b.Spawn(30, 1, {{"BBVariables", PawnBoard::Map(vars)}});
    const std::size_t from = b.w.show.Calls().size();
    b.w.RunToEnd("DestroyPawn", {{"LivingIDOfPawnsToBeKilledOff", {30}}, {"UpdatePositions", true}});
    std::vector<std::string> expected{"PawnDying 30", "Reaction CreatureKO"};
    if (finale) expected.push_back("StatusIconActivate 30 Finale");
    expected.insert(expected.end(),
                    {"PawnStatusIconsOff 30", "ForgetPawnDescription 30", "PassButtonRefresh"});
    EXPECT_EQ(b.Trace({"PawnDying", "Reaction", "StatusIcon", "PawnStatusIconsOff", "ForgetPawnDescription",
                       "PassButtonRefresh"},
                      from),
              expected);
    EXPECT_EQ(b.w.hub->NetState().FindNetObject<ClientCard>(101)->Location(),
              SharedConstants::CardLocation::Graveyard);
  }
}

TEST(ClientPawnTest, ATransformationKeepsTheViewAndShowsTheNewStatsQuietly) {
  PawnBoard b;
  std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1);
  // Held so that the later comparison proves the view is the same object and was not rebuilt with
  // equal content.
  engine::Ref<PawnBoardView> view = pawn->PawnBehavior;
  b.w.RunToEnd("TransformPawn",
               {{"LivingID", 30},
                {"Definition", "Drake"},
                {"Health", 6},
                {"Power", 4},
                {"BBVariables", PawnBoard::Map({{"CardID", "card-d"}, {"IsLegendary", true}})},
                {"graphIds", boost::json::array{}}});
  EXPECT_EQ(pawn->Definition(), "Drake");
  EXPECT_EQ(pawn->Health(), 6);
  EXPECT_EQ(pawn->CanonHealth(), 6) << "health and canon health both take the message's health";
  EXPECT_EQ(pawn->CanonPower(), 4);
  EXPECT_EQ(pawn->PawnBehavior, view);
  EXPECT_TRUE(pawn->ProxyObject->Legendary);
  // The new card must be loaded before the view is transformed, and the sound banks follow last.
  // The first prefix includes the card id, which keeps the spawn's own load of card-w out of the
  // trace without a starting index.
  EXPECT_EQ(
      b.Trace({"CardLoad card-d", "PawnTransform", "PawnSoundBanks"}),
      (std::vector<std::string>{"CardLoad card-d", "PawnTransform 30 Drake", "PawnSoundBanks 30 card-d"}));
}

// A pawn the server marks legendary in its variables is legendary from its
// spawn (as after a transformation), and counts as a legendary attacker once
// the server shows it attacking; one it does not mark keeps its proxy's own
// mark.
TEST(ClientPawnTest, ASpawnedPawnIsLegendaryWhenItsVariablesMarkIt) {
  struct Case {
    const char* name;
    // Three states are needed: an empty optional leaves IsLegendary out of the map altogether,
    // which is a different input from sending false, even though both end up not legendary here.
    std::optional<bool> mark;
    bool legendary;
  };
  for (const Case& c :
       {Case{"marked", true, true}, Case{"marked not", false, false}, Case{"unmarked", {}, false}}) {
    SCOPED_TRACE(c.name);
    PawnBoard b;
    boost::json::object vars{{"CardID", "card-a"}};
    if (c.mark) vars["IsLegendary"] = *c.mark;
    std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1, {{"BBVariables", PawnBoard::Map(vars)}});
    ASSERT_TRUE(pawn->ProxyObject);
    EXPECT_EQ(pawn->ProxyObject->Legendary, c.legendary);
    b.w.RunToEnd("ShowAttacker", {{"PawnLivingID", 30},
                                  {"IsAttacking", true},
                                  {"UpdateForOwner", false},
                                  {"ForceAttackPosition", true}});
    // The last number follows the legendary mark: "Attackers 1 1 1" for a marked pawn and
    // "Attackers 1 1 0" otherwise. The forced position is what sends the local player's pawn
    // through the move that reports attackers.
    EXPECT_EQ(b.Trace({"Attackers"}),
              (std::vector<std::string>{c.legendary ? "Attackers 1 1 1" : "Attackers 1 1 0"}));
  }
}

TEST(ClientPawnTest, AClientDefaultTriggerGetsItsGraphOwnerOnceWhenTheTemplateHasNone) {
  PawnBoard b;
  std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1);
  // The first run has to add the missing owner and the second has to find it; a run that added one
  // unconditionally would leave two entries in Graphs.
  for (int32_t run = 0; run < 2; ++run) {
    engine::RoutineHandle h = b.w.dialog->StartCoroutine(pawn->RunBehaviourTree("OnPawnAttackBehaviour"));
    for (int32_t i = 0; i < 5 && h.running(); ++i) b.w.Frame();
  }
  EXPECT_EQ(pawn->ProxyObject->Graphs.size(), 1u);
  EXPECT_TRUE(pawn->ContainsBehaviourTree(typeid(OnPawnAttackBehaviour)));
  engine::RoutineHandle other = b.w.dialog->StartCoroutine(pawn->RunBehaviourTree("OnSpawnBehaviour"));
  b.w.Frame();
  EXPECT_EQ(pawn->ProxyObject->Graphs.size(), 1u) << "only client default triggers gain an owner";
}

// The typed run of a client default trigger that the pawn's template lacks:
// the new owner takes the default graph the application's table holds for
// the type; a type the table does not hold (or no table) is asserted and
// the owner stays empty; a type that is no client default gains no owner.
TEST(ClientPawnTest, ATypedDefaultRunGivesTheNewOwnerTheTablesGraph) {
  struct Defaults final : IPawnDefaultGraphs {
    std::map<std::string, const engine::Object*, std::less<>> table;
    // The optional around the pointer keeps two answers apart: nullopt means the type is not in
    // the table and leads to an assertion, while a held null means the type is listed without a
    // graph and is accepted quietly.
    std::optional<const engine::Object*> DefaultGraph(std::string_view typeName) const override {
      const auto it = table.find(typeName);
      return it == table.end() ? std::nullopt : std::optional<const engine::Object*>(it->second);
    }
  };
  enum class Entry { Graph, Null, Absent, NoTable };
  struct Case {
    const char* name;
    Entry attackEntry;  // what the table holds for the attack trigger
    // A reference, because std::type_info cannot be copied. The objects typeid yields last until
    // the program ends, so it cannot dangle.
    const std::type_info& type;
    std::size_t owners;
    const char* graphId;  // of the new owner's graph; null: none
    int32_t assertions;   // of two runs
  };
  const Case cases[] = {
      {"the table's graph", Entry::Graph, typeid(OnPawnAttackBehaviour), 1, "attack-default", 0},
      {"listed without a graph", Entry::Null, typeid(OnPawnAttackBehaviour), 1, nullptr, 0},
      {"not in the table", Entry::Absent, typeid(OnPawnAttackBehaviour), 1, nullptr, 1},
      {"no table", Entry::NoTable, typeid(OnPawnAttackBehaviour), 1, nullptr, 1},
      {"no client default", Entry::Graph, typeid(OnSpawnBehaviour), 0, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PawnBoard b;
    engine::Ref<CorvaneApp> app = ::Corvane::Test::AddGameApp({});
    const std::string text = R"({"graphId":"attack-default"})";
    auto asset = std::make_unique<engine::RawAsset>("graph", std::vector<uint8_t>(text.begin(), text.end()));
    // The plain pointer has to be taken before the next statement, which moves the asset away and
    // leaves the unique_ptr empty.
    const engine::Object* graph = asset.get();
    engine::DataAsset::Adopt(std::move(asset));
    auto defaults = std::make_shared<Defaults>();
    const std::string attack(SharedConstants::OnPawnAttackBehaviour);
    if (c.attackEntry == Entry::Graph) defaults->table[attack] = graph;
    if (c.attackEntry == Entry::Null) defaults->table[attack] = nullptr;
    if (c.attackEntry != Entry::NoTable)
      app->DynamicRefs->ProvideShared<IPawnDefaultGraphs>([defaults] { return defaults; });
    std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1);
    // Drops what the spawn logged, so the count below covers the two runs only. One assertion is
    // expected for a missing entry, not two, because the lookup happens only when the owner is
    // added.
    b.w.lines.clear();
    for (int32_t run = 0; run < 2; ++run) {
      engine::RoutineHandle h = b.w.dialog->StartCoroutine(pawn->RunBehaviourTreeOfType(c.type));
      for (int32_t i = 0; i < 5 && h.running(); ++i) b.w.Frame();
    }
    ASSERT_EQ(pawn->ProxyObject->Graphs.size(), c.owners);
    if (c.owners > 0) {
      // Index 0 is valid here because the size was asserted first. An owner without a graph is
      // mapped to "none", so it can be compared with a case whose graphId is null.
      const platform::graph::Graph* shown = pawn->ProxyObject->Graphs[0]->graph();
      EXPECT_EQ(shown ? shown->graphId : std::string("none"), c.graphId ? c.graphId : "none");
    }
    int32_t asserted = 0;
    for (const auto& line : b.w.lines)
      if (line.level == Tolvar::Log::Level::Assertion) {
        ++asserted;
        EXPECT_TRUE(line.message.starts_with("Unsupported graph for Pawn")) << line.message.substr(0, 80);
      }
    EXPECT_EQ(asserted, c.assertions) << "the second run finds the owner the first added";
  }
}

TEST(ClientPawnTest, CreatingAgainReplacesTheRootAndTheProxy) {
  StatPawn s;
  engine::Ref<engine::GameObject> root = s.pawn->RootObject;
  engine::Ref<AgentProxy> proxy = s.pawn->ProxyObject;
  // Runs a second creation on a pawn already on the board. The old root and proxy must be gone
  // afterwards, and joining the board again must not add a second PawnGround entry.
  engine::RoutineHandle h = s.w.dialog->StartCoroutine(s.pawn->CreatePawn(1, s.w.hub, nullptr, false));
  for (int32_t i = 0; i < 20 && h.running(); ++i) s.w.Frame();
  EXPECT_FALSE(root);
  EXPECT_FALSE(proxy);
  EXPECT_TRUE(s.pawn->RootObject && s.pawn->ProxyObject);
  EXPECT_EQ(s.w.Local().PawnGround.size(), 1u) << "the pawn is on its owner's board once";
}

TEST(ClientPawnTest, TheDebugTextIsOneJsonObjectWithTheAttributesInOrder) {
  PawnBoard b;
  // The quotes and the line break in the definition would break the JSON if they were written
  // unescaped, and the parse below would throw.
  std::shared_ptr<ClientPawn> pawn = b.Spawn(30, 1, {{"Definition", "Say \"hi\"\n"}});
  const boost::json::object o = boost::json::parse(pawn->ToString()).as_object();
  std::vector<std::string> keys;
  // boost::json::object iterates in insertion order, so this list reflects the order of the
  // attributes in the text itself.
  for (const auto& kv : o) keys.emplace_back(kv.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"LivingID", "Definition", "Player", "GameObject", "MaxHealth",
                                            "Health", "Power", "Damage Taken", "FieldIndex", "Marks",
                                            "TurnSpawned", "CanAttack", "CanBlock", "BBVariables"}));
  EXPECT_EQ(o.at("Definition").as_string(), "Say \"hi\"\n");
  EXPECT_EQ(o.at("Player").as_string(), "1");
}

}  // namespace
}  // namespace Corvane
