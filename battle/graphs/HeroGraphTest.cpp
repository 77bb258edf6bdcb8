// A player's hero graphs on a battle hub: the hero's graph host made when
// the player is initialised, graphs attached to it, and the hero power run
// with its map, its reaction and its graphs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/StatBuff.h"
#include "battle/state/StatBuffExtensions.h"
#include "platform/graph/GraphReader.h"

namespace Corvane {
namespace {

using Test::GraphTrace;
using Test::HubWorld;

// Two players with their heroes' hosts; the unbound store has a graph that
// records "aura" and raises "Charges".
struct HeroWorld {
  HubWorld w;
  HeroWorld() {
    GraphTrace().clear();
    w.TwoPlayers();
    for (int32_t id : {1, 2})
      w.RunToEnd("InitializePlayer", {{"PlayerLivingID", id}, {"graphIds", boost::json::array()}});
    engine::Ref<UnboundGraphTool> store = engine::DataAsset::CreateInstance<UnboundGraphTool>();
    store->UnboundGraph().Set("Aura", platform::graph::ReadGraph(R"({"graphId":"aura","nodes":[
      {"type":"Sequencer","children":[1,2]},
      {"type":"ActionNode","task":{"class":"Record","Label":"aura"}},
      {"type":"ActionNode","task":{"class":"RaiseInt","Target":{"$var":"Charges"},"Amount":1}}]})"));
    w.hub->SetUnboundGraphs(store);
  }
  WayriderProxy& Hero(int32_t id) { return *w.hub->NetState().FindNetObject<ClientPlayer>(id)->ProxyAgent; }
};

TEST(HeroGraphTest, AnInitialisedPlayersHeroHostIsItsGraphHostAndBlackboard) {
  HeroWorld h;
  WayriderProxy& hero = h.Hero(2);
  EXPECT_EQ(hero.LivingID(), 2) << "from the hero's blackboard";
  EXPECT_EQ(hero.PlayerLivingID(), 2);
  EXPECT_EQ(hero.ClientState().get(), h.w.hub.get());
  EXPECT_TRUE(h.w.lines.empty() || h.w.lines.back().level != Tolvar::Log::Level::Assertion);

  // Graph messages for the player reach the hero's host.
  h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 2},
                                   {"GraphId", "g-aura"},
                                   {"UnboundGraphName", "Aura"},
                                   {"GraphTrigger", "PlayWayriderAura"}});
  ASSERT_EQ(hero.Graphs.size(), 1u);
  EXPECT_EQ(hero.Graphs[0]->graph()->graphId, "g-aura");
  h.w.RunToEnd("SendBlackboard", {{"LivingId", 2}, {"BbVariables", {{"VariablesMap", {{"Charges", 4}}}}}});
  EXPECT_EQ(*hero.Blackboard()->GetValue<int32_t>("Charges"), 4);

  // A second initialisation (a rejoin) keeps the host.
  h.w.RunToEnd("InitializePlayer", {{"PlayerLivingID", 2}, {"graphIds", boost::json::array{"g-aura"}}});
  EXPECT_EQ(&h.Hero(2), &hero);
  EXPECT_EQ(hero.Graphs[0]->graph()->graphId, "g-aura");
}

TEST(HeroGraphTest, AHeroPowerRunTakesTheMapRaisesItsReactionAndPlaysTheAuraGraphs) {
  struct Case {
    std::string name;
    int32_t player;
    std::string reaction;
  };
  const std::vector<Case> cases{{"the local player's", 1, "Reaction WayriderPower"},
                                {"the opponent's", 2, "Reaction OpponentPower"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld h;
    ClientPlayer& player = *h.w.hub->NetState().FindNetObject<ClientPlayer>(c.player);
    h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", c.player},
                                     {"GraphId", "g"},
                                     {"UnboundGraphName", "Aura"},
                                     {"GraphTrigger", "PlayWayriderAura"}});
    // The player's own buffs are not carried into a hero power's map.
    player.BBVariables = std::make_shared<BBVariables>();
    StatBuffExtensions::GetStatBuffs(*player.BBVariables);
    h.w.show.ClearCalls();
    h.w.RunToEnd("PlayWayriderAuraGraph",
                 {{"LivingID", c.player}, {"BBVariables", {{"VariablesMap", {{"Charges", 2}}}}}});
    EXPECT_EQ(GraphTrace(), std::vector<std::string>{"aura"});
    EXPECT_EQ(*h.Hero(c.player).Blackboard()->GetValue<int32_t>("Charges"), 3) << "the map, then the graph";
    EXPECT_FALSE(player.BBVariables->ContainsKey(SharedConstants::StatBuffs));
    EXPECT_EQ(h.w.show.Calls(), (std::vector<std::string>{c.reaction, "HeroTree " + std::to_string(c.player) +
                                                                          " PlayWayriderAura"}));
  }
}

TEST(HeroGraphTest, ATypedRunPlaysTheHerosOwnersOfThatClassOnly) {
  HeroWorld h;
  for (const char* trigger : {"PlayWayriderAura", "TestCardTrigger"})
    h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 1},
                                     {"GraphId", trigger},
                                     {"UnboundGraphName", "Aura"},
                                     {"GraphTrigger", trigger}});
  IPlayable& local = h.w.Local();
  IPlayable& remote = h.w.Remote();
  engine::RoutineHandle run =
      h.w.dialog->StartCoroutine(local.RunBehaviourTree<Corvane::Test::TestCardTrigger>());
  for (int i = 0; i < 20 && run.running(); ++i) h.w.Frame();
  EXPECT_EQ(GraphTrace(), std::vector<std::string>{"aura"});
  EXPECT_EQ(*h.Hero(1).Blackboard()->GetValue<int32_t>("Charges"), 1) << "one graph ran";
  EXPECT_TRUE(h.w.show.CallsStartingWith("HeroTree").empty());
  EXPECT_TRUE(h.w.dialog->StartCoroutine(remote.RunBehaviourTree<Corvane::Test::TestCardTrigger>()).done())
      << "a hero without such graphs completes at once";
  EXPECT_EQ(GraphTrace().size(), 1u);
}

// Owner classes outside the trigger tables, named by the server: an attach
// adds no owner and a run plays none, on a player's hero and on a pawn, even
// when the object already holds an owner of that class.
TEST(HeroGraphTest, OwnerClassesOutsideTheTriggerTablesAreNeverAttachedNorRun) {
  for (const char* trigger : {"MoonlightEffects", "WayriderPowerBehaviour", "ManaModifierBehaviour",
                              "CardBehaviourTree", "DerivedTestTrigger"}) {
    for (int32_t target : {1, 50}) {
      SCOPED_TRACE(std::string(trigger) + " on " + std::to_string(target));
      HeroWorld h;
      h.w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
      ClientProxy& proxy = target == 1 ? static_cast<ClientProxy&>(h.Hero(1))
                                       : *h.w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
      auto owners = [&] { return proxy.gameObject().GetComponents<CardBehaviourTree>().size(); };
      const std::size_t before = owners();
      h.w.lines.clear();
      h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", target},
                                       {"GraphId", "g"},
                                       {"UnboundGraphName", "Aura"},
                                       {"GraphTrigger", trigger}});
      EXPECT_EQ(owners(), before);
      EXPECT_TRUE(proxy.Graphs.empty());
      ASSERT_FALSE(h.w.lines.empty());
      EXPECT_NE(h.w.lines.back().message.find("unknown trigger"), std::string::npos)
          << h.w.lines.back().message;

      // An owner of the class put there by other means runs when its class is
      // asked for by type, never by the server's name.
      auto* owner = dynamic_cast<CardBehaviourTree*>(proxy.gameObject().AddComponent(trigger).get());
      ASSERT_TRUE(owner);
      owner->InstantiateGraph(*h.w.hub->UnboundGraphs()->UnboundGraph().Find("Aura"), "g");
      proxy.Graphs.emplace_back(owner);
      h.w.RunToEnd("PlayClientGraph", {{"LivingID", target}, {"GraphTrigger", trigger}});
      EXPECT_TRUE(GraphTrace().empty());
      engine::Ref<ClientProxy> ref(&proxy);
      engine::RoutineHandle run =
          h.w.dialog->StartCoroutine(ClientProxy::RunGraphsOfType(ref, &owner->type()));
      for (int i = 0; i < 20 && run.running(); ++i) h.w.Frame();
      EXPECT_EQ(GraphTrace(), std::vector<std::string>{"aura"});
    }
  }
}

TEST(HeroGraphTest, AHeroPowerRunForAnUnknownPlayerIsLoggedAndSkipped) {
  HeroWorld h;
  h.w.lines.clear();
  h.w.RunToEnd("PlayWayriderAuraGraph", {{"LivingID", 77}});
  ASSERT_FALSE(h.w.lines.empty());
  EXPECT_NE(h.w.lines.back().message.find("unknown player"), std::string::npos);
  EXPECT_TRUE(h.w.show.CallsStartingWith("Reaction").empty());
}

}  // namespace
}  // namespace Corvane
