// A player's hero graphs on a battle hub: the hero's graph host made when
// the player is initialised, graphs attached to it, the hero power run with
// its map, its reaction and its graphs, and runs by trigger name with the
// hero container's default graphs.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/WayriderContainer.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/UnboundGraphTool.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/StatBuff.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/StatBuffExtensions.h"
#include "engine/RawAsset.h"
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

// A hero's run by trigger name, with the hero container's default graph
// assets: "IntroVOBehaviour" and "OnPlayerRejoin" have one (a graph that
// records "intro"), the other client default triggers have none.
TEST(HeroGraphTest, ARunAddsAClientDefaultGraphFromTheHeroContainerOnlyWhenMissing) {
  struct Case {
    std::string name;
    std::string trigger;
    bool attached;                   // the hero already holds an "Aura" graph of the trigger
    std::vector<std::string> trace;  // of two runs
    std::size_t graphs;              // the hero host's list afterwards
    std::string assertion;           // logged by each run, "" for none
  };
  const std::vector<Case> cases{
      {"a graph of the type already there", "OnPawnDefendBehaviour", true, {"aura", "aura"}, 1, ""},
      {"a default trigger with its asset", "IntroVOBehaviour", false, {"intro", "intro"}, 1, ""},
      {"a default trigger without one",
       "OnPawnAttackBehaviour",
       false,
       {},
       0,
       "Unsupported graph for Player"},
      {"not a default trigger", "OnPlayerRejoin", false, {}, 0, ""},
      {"a trigger without a graph type", "NoSuchBehaviour", false, {}, 0, "Graph Not supported by player"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWorld h;
    engine::Ref<WayriderContainer> container =
        engine::GameObject::Create("WayriderContainer")->AddComponent<WayriderContainer>();
    const std::string intro = R"({"graphId":"intro","nodes":[
      {"type":"ActionNode","task":{"class":"Record","Label":"intro"}}]})";
    auto asset =
        std::make_unique<engine::RawAsset>("graph", std::vector<uint8_t>(intro.begin(), intro.end()));
    engine::Ref<engine::Object> graph(asset.get());
    engine::DataAsset::Adopt(std::move(asset));
    container->IntroVOBehaviourGraph = graph;
    container->TypeToBT = {{"IntroVOBehaviour", graph}, {"OnPlayerRejoin", graph}};
    engine::Ref<CorvaneApp> app =
        Corvane::Test::AddGameApp({}, [&](CorvaneApp& a) { a.WayriderContainer = container; });
    if (c.attached)
      h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 1},
                                       {"GraphId", "g"},
                                       {"UnboundGraphName", "Aura"},
                                       {"GraphTrigger", c.trigger}});
    h.w.lines.clear();
    h.w.show.ClearCalls();
    for (int32_t run = 0; run < 2; ++run) {
      engine::RoutineHandle h1 = h.w.dialog->StartCoroutine(h.w.Local().RunBehaviourTree(c.trigger));
      for (int32_t i = 0; i < 20 && h1.running(); ++i) h.w.Frame();
      EXPECT_FALSE(h1.running());
    }
    EXPECT_EQ(GraphTrace(), c.trace);
    EXPECT_EQ(h.Hero(1).Graphs.size(), c.graphs);
    EXPECT_EQ(h.Hero(1).gameObject().GetComponents<CardBehaviourTree>().size(), c.graphs);
    std::vector<std::string> assertions;
    for (const auto& line : h.w.lines)
      if (line.level == Tolvar::Log::Level::Assertion) assertions.push_back(line.message);
    ASSERT_EQ(assertions.size(), c.assertion.empty() ? 0u : 2u);
    for (const std::string& a : assertions) EXPECT_NE(a.find(c.assertion), std::string::npos) << a;
    const std::string announced = "HeroTree 1 " + c.trigger;
    const std::vector<std::string> announcements =
        c.assertion.empty() ? std::vector<std::string>{announced, announced} : std::vector<std::string>{};
    EXPECT_EQ(h.w.show.CallsStartingWith("HeroTree"), announcements)
        << "the run is announced unless it fails";
  }
}

TEST(HeroGraphTest, ATypedRunOfAPlayerFails) {
  HeroWorld h;
  h.w.RunToEnd("AddUnboundGraph", {{"TargetLivingID", 1},
                                   {"GraphId", "g"},
                                   {"UnboundGraphName", "Aura"},
                                   {"GraphTrigger", "TestCardTrigger"}});
  IPlayable& local = h.w.Local();
  try {
    engine::Routine run = local.RunBehaviourTree<Corvane::Test::TestCardTrigger>();
    ADD_FAILURE() << "a typed run was made";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Not implemented"), std::string::npos) << e.what();
  }
  h.w.Frames(3);
  EXPECT_TRUE(GraphTrace().empty());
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
