// Graph proxies: collecting and ordering the owners, the server's graph ids,
// trigger runs and their end, the task-id check, the identity of card and
// hero templates, and graphs kept running by AutoStartGraph.
#include "battle/graphs/ClientProxy.h"

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/AutoStartGraph.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/WayriderProxy.h"
#include "common/CharacterEventID.h"
#include "engine/FieldTable.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane::Test {
// Records the graph events it is sent; never ends by itself.
class EventProbe : public platform::graph::ActionTaskOf<ClientProxy> {
 public:
  // One static list is shared by all probes and tests, so AutoStartWorld empties it before it
  // builds a graph.
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  // An entry holds the event's name plus " with a value" when a payload came along, so one string
  // comparison checks both.
  void OnGraphEvent(std::string_view name, const std::any& value) override {
    Seen().push_back(std::string(name) + (value.has_value() ? " with a value" : ""));
  }

 protected:
  // Doing nothing here keeps the graph on this node, which lets the AutoStartGraph tests deliver
  // events over several frames.
  void OnExecute() override {}
};
}  // namespace Corvane::Test
// Makes the class known to the graph reader, so that JSON can name it by its short name, as
// kProbeGraph does.
GRAPH_TASK(Corvane::Test::EventProbe);

namespace Corvane {
namespace {

using Corvane::Test::GraphTrace;
using Corvane::Test::RecordGraph;

// A proxy on an object with a blackboard, and owners added to it.
struct ProxyWorld {
  // Declared before the proxy, so it is built first and destroyed last.
  Corvane::Test::GraphsWorld world;
  engine::Ref<AgentProxy> proxy;

  ProxyWorld() {
    // The trace outlives a single test, so entries of an earlier one must go before anything is
    // compared.
    GraphTrace().clear();
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Card");
    // Graphs that are given their ids are also bound to this blackboard, which the graph id test
    // checks.
    g->AddComponent<platform::graph::Blackboard>();
    proxy = g->AddComponent<AgentProxy>();
    proxy->Bind({}, 7, 1);
  }
  // An owner of the class with a run order and, when graphJson is given, its
  // graph; placed on the proxy's object or on a new child of it.
  CardBehaviourTree* Owner(const std::string& triggerClass, float runOrder, const std::string& graphJson = "",
                           bool onChild = false) {
    engine::GameObject* host = &proxy->gameObject();
    if (onChild) {
      engine::Ref<engine::GameObject> child = engine::GameObject::Create("Graph");
      // Parenting puts the owner below the proxy's object, so collecting the owners has to search
      // the children to find it.
      child->transform().SetParent(&host->transform());
      host = child.get();
    }
    // The name must be that of a registered CardBehaviourTree class: the cast gives null for any
    // other component, and the result is used at once.
    auto* owner = dynamic_cast<CardBehaviourTree*>(host->AddComponent(triggerClass).get());
    owner->SetRunOrder(runOrder);
    // Without JSON the owner has no graph set, a state the template and task id tests start from.
    if (!graphJson.empty()) owner->SetGraph(platform::graph::ReadGraph(graphJson));
    return owner;
  }
  // Runs a trigger to its end (deadline in frames).
  void Run(const engine::TypeInfo* type) {
    // Starting a routine runs it at once up to its first wait, so a run with nothing to wait for
    // ends before the first frame.
    engine::RoutineHandle run = proxy->StartCoroutine(proxy->RunBehaviourTree(type));
    // The cap of 100 frames turns a run that hangs into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 100 && run.running(); ++i) world.Frame();
    ASSERT_FALSE(run.running()) << "the run did not end";
  }
  // Gives the graph ids in the order of the proxy's list, with "-" for an empty entry or an owner
  // without a graph.
  std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (const auto& o : proxy->Graphs) out.push_back(o && o->graph() ? o->graph()->graphId : "-");
    return out;
  }
};

const engine::TypeInfo* Trigger() { return &engine::type_of<Corvane::Test::TestCardTrigger>(); }

TEST(ClientProxyTest, ATriggerRunPlaysExactlyItsOwnersInRunOrderOneAfterAnother) {
  ProxyWorld p;
  // The owners are added out of order: run orders 3, 0, 1, 1.5 and 2 must sort to o, a, d, b, c.
  // Owner a sits on a child object, and its third argument keeps its graph running past the first
  // frame.
  p.Owner("TestCardTrigger", 3.0f, RecordGraph("c", "3"));
  p.Owner("OtherTestTrigger", 0.0f, RecordGraph("o", "other"));
  p.Owner("TestCardTrigger", 1.0f, RecordGraph("a", "1", 2), true);
  p.Owner("DerivedTestTrigger", 1.5f, RecordGraph("d", "derived"));
  p.Owner("TestCardTrigger", 2.0f, RecordGraph("b", "2"));
  p.proxy->AssignGraphs();
  EXPECT_EQ(p.Ids(), (std::vector<std::string>{"o", "a", "d", "b", "c"})) << "children and run order";

  engine::RoutineHandle run = p.proxy->StartCoroutine(p.proxy->RunBehaviourTree(Trigger()));
  // Graph a records its "1" as soon as the run starts but has not ended, so b may not have begun
  // yet.
  EXPECT_EQ(GraphTrace(), std::vector<std::string>{"1"}) << "the first graph still runs";
  p.world.Frame();
  EXPECT_EQ(GraphTrace(), std::vector<std::string>{"1"});
  for (int i = 0; i < 20 && run.running(); ++i) p.world.Frame();
  EXPECT_FALSE(run.running());
  // Of the five owners in the list, a, b and c play. Owner o (run order 0) has another trigger and
  // d (1.5) a subclass, and a run asks for the exact class.
  EXPECT_EQ(GraphTrace(), (std::vector<std::string>{"1", "2", "3"})) << "a subclass's owner is not played";
}

// The server's trigger names reach an owner class through the trigger
// tables only: registered owner classes outside them (the trigger types no
// table holds, the bases, a test trigger's subclass) and other spellings of a
// tabled class name none, and no owner is added for them.
TEST(ClientProxyTest, OnlyTheTriggerTablesNameAnOwnerClass) {
  struct Case {
    std::string trigger;
    std::string type;  // the full name of the class it gives; empty: none
  };
  // The first four names are in the tables and give a class; the others must give none. A name has
  // to be the short one exactly as spelled, so "OnTurnBegin" is found while
  // "Corvane::OnTurnBegin", "Test::TestCardTrigger" and "onturnbegin" are not.
  const std::vector<Case> cases{
      {"OnTurnBegin", "Corvane::OnTurnBegin"},
      {"GraphToRun", "Corvane::GraphToRun"},
      {"PlayCardBehaviour", "Corvane::PlayCardBehaviour"},
      {"TestCardTrigger", "Corvane::Test::TestCardTrigger"},
      {"MoonlightEffects", ""},
      {"ArtifactCardBehaviour", ""},
      {"HealthModifierBehaviour", ""},
      {"ManaModifierBehaviour", ""},
      {"WayriderPowerBehaviour", ""},
      {"PowerModifierBehaviour", ""},
      {"CardBehaviourTree", ""},
      {"DeclaringTrigger", ""},
      {"DerivedTestTrigger", ""},
      {"Corvane::OnTurnBegin", ""},
      {"Corvane::Test::TestCardTrigger", ""},
      {"Test::TestCardTrigger", ""},
      {"onturnbegin", ""},
      {"AgentProxy", ""},
      {"", ""},
  };
  Corvane::Test::GraphsWorld world;
  // Shows first that the registry could add these three by name. A null result for them below
  // therefore comes from the trigger tables and not from a missing registration.
  for (const char* name : {"MoonlightEffects", "CardBehaviourTree", "DerivedTestTrigger"}) {
    const engine::TypeInfo* registered = engine::TypeRegistry::find(name);
    ASSERT_TRUE(registered && registered->is_a(engine::type_of<CardBehaviourTree>()) && registered->add)
        << name << " is an owner class the registry can add by name";
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    const engine::TypeInfo* type = ClientProxy::GraphTypeOf(c.trigger);
    // A null type is compared as an empty string, so the same line covers names that are found and
    // names that are refused.
    EXPECT_EQ(type ? type->fullName : std::string(), c.type);
    // Each case gets a new object, so the component count below sees only what this name added.
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Host");
    CardBehaviourTree* owner = ClientProxy::AddGraphOwner(*object, c.trigger);
    EXPECT_EQ(owner ? owner->type().fullName : std::string(), c.type);
    EXPECT_EQ(object->GetComponents<CardBehaviourTree>().size(), c.type.empty() ? 0u : 1u);
  }
}

TEST(ClientProxyTest, GraphIdsAreGivenByPositionOnlyWhenTheCountsAgree) {
  struct Case {
    std::string name;
    std::vector<std::string> ids;
    // When set, the owner of graph b (run order 1) is marked for deletion before the ids arrive.
    bool markSecond;
    std::vector<std::string> expected;  // ids after, in run order
    // Whether the graphs of the unmarked owners share the proxy's blackboard afterwards.
    bool bound;
  };
  // In run order the owners are a (0), b (1) and c (2). With b marked, a and c count: {x, z} fits
  // and gives x, b, z, while {x, y, z} is three ids for two owners and changes nothing.
  const std::vector<Case> cases{
      {"ids by position in run order", {"x", "y", "z"}, false, {"x", "y", "z"}, true},
      {"ids equal to the current ones", {"a", "b", "c"}, false, {"a", "b", "c"}, true},
      {"one owner marked for deletion: three ids for two owners",
       {"x", "y", "z"},
       true,
       {"a", "b", "c"},
       false},
      {"two ids for two unmarked owners", {"x", "z"}, true, {"x", "b", "z"}, true},
      {"too few ids", {"x", "y"}, false, {"a", "b", "c"}, false},
      {"no ids: only collected and sorted", {}, false, {"a", "b", "c"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProxyWorld p;
    p.Owner("TestCardTrigger", 2.0f, RecordGraph("c", "c"));
    CardBehaviourTree* second = p.Owner("OtherTestTrigger", 1.0f, RecordGraph("b", "b"));
    p.Owner("TestCardTrigger", 0.0f, RecordGraph("a", "a"), true);
    // A marked owner is left out of the count but stays in Graphs, which is why its old id "b"
    // still shows up in the expected lists.
    second->markedForDeletion = c.markSecond;
    p.proxy->AssignGraphIds(c.ids);
    EXPECT_EQ(p.Ids(), c.expected);
    for (const auto& owner : p.proxy->Graphs) {
      if (owner->markedForDeletion) continue;
      // Ids and blackboard come together: when the counts disagree, the graphs keep their old ids
      // and stay unbound as well.
      EXPECT_EQ(owner->graph()->blackboard() == p.proxy->Blackboard(), c.bound) << owner->graph()->graphId;
    }
  }
}

TEST(ClientProxyTest, AnOwnerOfATemplateBuildsItsGraphFromItsSerialisedGraph) {
  ProxyWorld p;
  CardBehaviourTree* owner = p.Owner("TestCardTrigger", 0.0f);
  // Sets the field and never calls SetGraph, so a graph on this owner can only have been built
  // from its serialised form.
  ASSERT_TRUE(engine::FieldTable::Set(*owner, "_serializedGraph",
                                      boost::json::parse(RecordGraph("template", "from the template")))
                  .ok());
  CardBehaviourTree* broken = p.Owner("TestCardTrigger", 1.0f);
  // The text is valid JSON, so parsing succeeds; it fails later as a graph, because "nodes" is a
  // number and not a list.
  ASSERT_TRUE(
      engine::FieldTable::Set(*broken, "_serializedGraph", boost::json::parse(R"({"nodes":7})")).ok());
  // The owner whose graph cannot be read still counts. If it did not, two ids would meet one owner
  // and "server-1" would not be given.
  p.proxy->AssignGraphIds({"server-1", "server-2"});
  ASSERT_TRUE(owner->graph());
  EXPECT_EQ(owner->graph()->graphId, "server-1");
  EXPECT_FALSE(broken->graph()) << "a graph that does not read leaves the owner without one";
  // The run passes over the owner without a graph and still comes to its end.
  p.Run(Trigger());
  EXPECT_EQ(GraphTrace(), std::vector<std::string>{"from the template"});
}

TEST(ClientProxyTest, ACopyOfATemplateBuildsItsOwnGraphsInRunOrderOnTheTriggerTypes) {
  Corvane::Test::GraphsWorld world;
  GraphTrace().clear();
  // A plain and a declaring trigger type, with the run orders the other way
  // round from their places in the template.
  const std::string doc = R"({"name":"Wolf","components":[
    {"type":"Blackboard"},
    {"type":"AgentProxy","fields":{"TolvarID":"wolf","Rarity":"Epic","SetID":"Kelmar"}},
    {"type":"OnTurnEnd","fields":{"runOrder":2,"serializedGraph":)" +
                          RecordGraph("t", "turn end") + R"(}},
    {"type":"DebutBehaviour","fields":{"runOrder":1,"serializedGraph":)" +
                          RecordGraph("d", "debut") + R"(}}]})";
  engine::Ref<engine::GameObject> tmpl = engine::Template::Parse(doc, "Wolf");
  ASSERT_TRUE(tmpl);
  // Two copies are made, to show that building the graphs of the first uses up nothing that the
  // second needs.
  for (int copy = 0; copy < 2; ++copy) {
    SCOPED_TRACE(copy);
    engine::Ref<engine::GameObject> pawn = engine::Instantiate(*tmpl);
    engine::Ref<AgentProxy> proxy = pawn->GetComponent<AgentProxy>();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->TolvarID, "wolf");
    EXPECT_EQ(proxy->IconRarity(), GameConstants::Rarity::Epic);
    // Ids go by run order and not by place in the template: DebutBehaviour stands last there but
    // has run order 1, so it takes the first id, and OnTurnEnd with 2 takes the second.
    proxy->AssignGraphIds({"g-debut", "g-turn-end"});
    ASSERT_EQ(proxy->Graphs.size(), 2u);
    EXPECT_EQ(proxy->Graphs[0]->type().name, "DebutBehaviour");
    ASSERT_TRUE(proxy->Graphs[0]->graph() && proxy->Graphs[1]->graph()) << "the graphs come with the copy";
    EXPECT_EQ(proxy->Graphs[0]->graph()->graphId, "g-debut");
    EXPECT_EQ(proxy->Graphs[1]->graph()->graphId, "g-turn-end");
    EXPECT_NE(proxy->Graphs[0]->graph()->blackboard(), nullptr) << "bound to the copy's blackboard";
  }
  // Looked at after both copies have their graphs, so anything reaching back from a copy into the
  // template would show here.
  EXPECT_FALSE(tmpl->GetComponent<CardBehaviourTree>()->graph()) << "the template itself builds nothing";
}

// The body runs when the routine is started, not when Mark is called, so a routine that is
// returned but never started leaves no entry. The text is taken by value because the coroutine can
// outlive the caller's argument; the log must outlive the routine.
engine::Routine Mark(std::vector<std::string>* log, std::string what) {
  log->push_back(what);
  co_return;
}

TEST(ClientProxyTest, OnGraphCompleteServesOneRunAndStartsOnlyTheLastCallbacksRoutine) {
  ProxyWorld p;
  std::vector<std::string> log;
  // Each callback logs its call directly and its routine through Mark, so the log tells a callback
  // that was called from a routine that was started.
  p.proxy->OnGraphComplete.Add([&](engine::Ref<ClientStateBehaviour>) {
    log.push_back("first called");
    return Mark(&log, "first routine");
  });
  p.proxy->OnGraphComplete.Add([&](engine::Ref<ClientStateBehaviour>) {
    log.push_back("second called");
    return Mark(&log, "second routine");
  });
  p.Run(Trigger());
  EXPECT_EQ(log, (std::vector<std::string>{"first called", "second called", "second routine"}))
      << "a run of a type without owners still completes";
  // The run empties the list as it completes, so a subscriber that wants the next run as well has
  // to add itself again.
  EXPECT_TRUE(p.proxy->OnGraphComplete.empty());

  // A callback subscribed while a run goes on is served by that run only.
  p.Owner("TestCardTrigger", 0.0f, RecordGraph("g", "g", 2));
  p.proxy->AssignGraphs();
  log.clear();
  engine::RoutineHandle run = p.proxy->StartCoroutine(p.proxy->RunBehaviourTree(Trigger()));
  // Added after the start: the graph needs several frames, so the run has not yet come to its
  // callbacks and still picks this one up.
  p.proxy->OnGraphComplete.Add([&](engine::Ref<ClientStateBehaviour>) { return Mark(&log, "during"); });
  for (int i = 0; i < 20 && run.running(); ++i) p.world.Frame();
  EXPECT_EQ(log, std::vector<std::string>{"during"});
  // This run finds no callback left, so the log keeps its single entry.
  p.Run(Trigger());
  EXPECT_EQ(log, std::vector<std::string>{"during"});
}

TEST(ClientProxyTest, TheEndOfARunEmptiesTheConditionResultsOfTheGraphsThatRan) {
  ProxyWorld p;
  // The % is a placeholder for the graph id. It occurs once in the text, so replacing the first
  // match is enough.
  constexpr const char* kGraph = R"({"graphId":"%","nodes":[
    {"type":"ConditionNode","task":{"class":"ProxySyncedCondition"}}]})";
  std::string ran(kGraph), other(kGraph);
  ran.replace(ran.find('%'), 1, "ran");
  other.replace(other.find('%'), 1, "other");
  CardBehaviourTree* a = p.Owner("TestCardTrigger", 0.0f, ran);
  CardBehaviourTree* b = p.Owner("OtherTestTrigger", 0.0f, other);
  p.proxy->AssignGraphs();
  // Relies on node 0 holding a ProxySyncedCondition, as in kGraph; the cast gives null for any
  // other task.
  auto cleared = [](CardBehaviourTree* o) {
    return dynamic_cast<Corvane::Test::ProxySyncedCondition*>(o->graph()->node(0)->task())->cleared;
  };
  p.Run(Trigger());
  // Clearing follows the trigger that ran: the condition of a is emptied once, while b belongs to
  // another trigger and keeps its results.
  EXPECT_EQ(cleared(a), 1);
  EXPECT_EQ(cleared(b), 0);
}

TEST(ClientProxyTest, ARunWithoutATriggerAssertsAndCompletes) {
  struct Case {
    std::string name;
    // Adds the proxy to the object and returns its routine unstarted, which leaves the test time
    // to subscribe to OnGraphComplete.
    std::function<engine::Routine(engine::GameObject&)> run;
    std::string assertion;
  };
  const std::vector<Case> cases{
      {"card",
       [](engine::GameObject& g) {
         engine::Ref<AgentProxy> proxy = g.AddComponent<AgentProxy>();
         proxy->Bind({}, 41, 1);
         return proxy->RunBehaviourTree(nullptr);
       },
       "Null Trigger Received for card 41"},
      {"enchantment",
       [](engine::GameObject& g) { return g.AddComponent<EnchantmentProxy>()->RunBehaviourTree(nullptr); },
       "Null Trigger Received for Enchantment -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Corvane::Test::GraphsWorld world;
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Object");
    std::vector<std::string> log;
    engine::Ref<ClientProxy> proxy = g->GetComponent<ClientProxy>();
    engine::Routine r = c.run(*g);
    // Fetched by the base class after c.run has added the proxy, so the checks below serve both
    // kinds of proxy.
    proxy = g->GetComponent<ClientProxy>();
    proxy->OnGraphComplete.Add([&](engine::Ref<ClientStateBehaviour>) { return Mark(&log, "done"); });
    // The routine is done as soon as it is started: without a trigger there is no graph to wait
    // for, but the completion callbacks are still served.
    EXPECT_TRUE(proxy->StartCoroutine(std::move(r)).done());
    ASSERT_EQ(world.assertions().size(), 1u);
    EXPECT_NE(world.assertions()[0].find(c.assertion), std::string::npos) << world.assertions()[0];
    EXPECT_EQ(log, std::vector<std::string>{"done"});
  }
}

TEST(ClientProxyTest, TaskIdsMayRepeatAcrossGraphsButNotWithinOne) {
  // Puts task id a directly on an action node and b inside an ActionList, next to a ProxyAction
  // without an id. The check thus has to look into lists and pass over tasks that carry no id.
  auto graph = [](const std::string& id, const std::string& a, const std::string& b) {
    return R"({"graphId":")" + id + R"(","nodes":[
      {"type":"Sequencer","children":[1,2]},
      {"type":"ActionNode","task":{"class":"SyncedProxyAction","TaskId":")" +
           a + R"("}},
      {"type":"ActionNode","task":{"class":"ActionList","actions":[
        {"class":"ProxyAction"},{"class":"SyncedProxyAction","TaskId":")" +
           b + R"("}]}}]})";
  };
  ProxyWorld p;
  p.Owner("TestCardTrigger", 0.0f, graph("one", "t1", "t2"));
  p.Owner("TestCardTrigger", 1.0f, graph("two", "t2", "t3"));
  p.proxy->AssignGraphs();
  // Starts with a leftover 99, to show that the check empties the list it is given before it
  // reports.
  std::vector<int32_t> index{99};
  EXPECT_TRUE(p.proxy->AreGraphTaskIDsValid(index));
  EXPECT_TRUE(index.empty());

  p.Owner("TestCardTrigger", 2.0f, graph("three", "t4", "t4"));
  p.Owner("OtherTestTrigger", 3.0f);  // no graph
  p.proxy->AssignGraphs();
  // The owners now stand at 0 (one), 1 (two), 2 (three) and 3 (no graph). Graph three holds t4
  // twice, so its position 2 is reported; the owner without a graph is no error.
  EXPECT_FALSE(p.proxy->AreGraphTaskIDsValid(index));
  EXPECT_EQ(index, std::vector<int32_t>{2});

  p.proxy->RemoveAllGraphs();
  EXPECT_TRUE(p.proxy->Graphs.empty());
  // The proxy's list is empty at once, but the owners are looked for only after a frame, so that
  // their removal can take effect.
  p.world.Frame();
  EXPECT_FALSE(p.proxy->gameObject().GetComponentInChildren<CardBehaviourTree>());
}

TEST(ClientProxyTest, TheIconShowsTheOverrideOnlyWhileItIsOn) {
  Corvane::Test::GraphsWorld world;
  engine::Ref<AgentProxy> card = engine::GameObject::Create("Card")->AddComponent<AgentProxy>();
  card->SetID = GameConstants::CardSet::Kelmar;
  card->Rarity = GameConstants::Rarity::Rare;
  card->OverrideSet = GameConstants::CardSet::Token;
  card->OverrideRarity = GameConstants::Rarity::Epic;
  EXPECT_EQ(card->IconSet(), GameConstants::CardSet::Kelmar);
  EXPECT_EQ(card->IconRarity(), GameConstants::Rarity::Rare);
  EXPECT_FALSE(card->AdditionalSet());
  EXPECT_FALSE(card->AdditionalRarity());
  // Nothing but the switch changes here: the icon goes from Kelmar and Rare to Token and Epic, and
  // the two additional values go from empty to the override.
  card->UseOverrideIcon = true;
  EXPECT_EQ(card->IconSet(), GameConstants::CardSet::Token);
  EXPECT_EQ(card->IconRarity(), GameConstants::Rarity::Epic);
  EXPECT_EQ(card->AdditionalSet(), GameConstants::CardSet::Token);
  EXPECT_EQ(card->AdditionalRarity(), GameConstants::Rarity::Epic);
  EXPECT_TRUE(card->Visible) << "visible by default";

  // Materials renderer by renderer, in order.
  auto material = [](const char* name) {
    engine::Ref<engine::Material> m = engine::Material::Create(engine::Ref<engine::Shader>());
    m->SetName(name);
    return m;
  };
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  for (int i = 0; i < 2; ++i)
    renderers.push_back(engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>());
  renderers[0]->SetSharedMaterials({material("a"), material("b")});
  renderers[1]->SetSharedMaterials({material("c")});
  std::vector<std::string> names;
  // Flattened by renderer first and by slot second: {a, b} and {c} give a, b, c.
  for (const auto& m : AgentProxy::GetMaterialsHelper(renderers)) names.push_back(m->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ClientProxyTest, AHerosLivingIdComesFromItsBlackboard) {
  Corvane::Test::GraphsWorld world;
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("Hero");
  engine::Ref<WayriderProxy> hero = engine::GameObject::Create("Proxy")->AddComponent<WayriderProxy>();
  // No view is set yet, so there is no id to read: the answer is -1 together with one assertion.
  EXPECT_EQ(hero->LivingID(), -1);
  ASSERT_EQ(world.assertions().size(), 1u);
  EXPECT_NE(world.assertions()[0].find("Living ID not available in wayrider proxy blackboard"),
            std::string::npos);

  hero->Wayrider = view->AddComponent<Wayrider>();
  // The variable goes on the view's object and not on the proxy's own, so the 2 below can only
  // have come through hero->Wayrider.
  view->AddComponent<platform::graph::Blackboard>()->AddVariable("LivingID", std::any(int32_t{2}));
  EXPECT_EQ(hero->LivingID(), 2) << "the hero view's blackboard";
  // The count stays at the one assertion from before, since a lookup that finds the id raises
  // none.
  EXPECT_EQ(world.assertions().size(), 1u);
  EXPECT_EQ(hero->PlayerLivingID(), -1) << "no player bound";
  EXPECT_FALSE(hero->ShouldBeInAssetBundles());
  hero->CanLoad = true;
  EXPECT_TRUE(hero->ShouldBeInAssetBundles());
}

// ---- AutoStartGraph ----

struct AutoStartWorld {
  Corvane::Test::GraphsWorld world;
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Character");
  CardBehaviourTree* owner = nullptr;
  engine::Ref<AutoStartGraph> auto_;

  explicit AutoStartWorld(bool sendMessage, const std::string& graph) {
    Corvane::Test::EventProbe::Seen().clear();
    GraphTrace().clear();
    // The object stays inactive while it is put together, so AutoStartGraph is not enabled before
    // the owner's graph and _sendMessage are set.
    object->SetActive(false);
    owner = dynamic_cast<CardBehaviourTree*>(object->AddComponent("TestCardTrigger").get());
    owner->SetGraph(platform::graph::ReadGraph(graph));
    auto_ = object->AddComponent<AutoStartGraph>();
    EXPECT_TRUE(engine::FieldTable::Set(*auto_, "_sendMessage", boost::json::value(sendMessage)).ok());
    // Activation enables the component and the frame after it lets it start, so a test begins with
    // both steps behind it.
    object->SetActive(true);
    world.Frame();
  }
};

constexpr const char* kProbeGraph =
    R"({"graphId":"probe","nodes":[{"type":"ActionNode","task":{"class":"EventProbe"}}]})";

TEST(AutoStartGraphTest, EventsReachTheGraphOneAFrameOldestFirst) {
  AutoStartWorld w(true, kProbeGraph);
  EXPECT_TRUE(w.owner->isRunning()) << "started with the component";
  std::vector<engine::Ref<CharacterEventID>> events;
  // The three events arrive before any frame passes, so they all wait in the queue and are counted
  // as pending below.
  for (const char* name : {"Wave", "Laugh", "Taunt"}) {
    events.push_back(engine::DataAsset::CreateInstance<CharacterEventID>());
    events.back()->SetName(name);
    w.auto_->OnGameEvent(events.back(), true);
  }
  w.auto_->OnGameEvent({}, true);  // no event: dropped
  EXPECT_EQ(w.auto_->PendingEvents(), 3u);
  // Frames 1 to 3 deliver one event each. In frame 4 the queue is empty, so the count stays at
  // min(4, 3) = 3.
  for (std::size_t frame = 1; frame <= 4; ++frame) {
    w.world.Frame();
    EXPECT_EQ(Corvane::Test::EventProbe::Seen().size(), std::min<std::size_t>(frame, 3)) << "frame " << frame;
  }
  // The entries are equal because the graph is sent the fixed name "CharacterEvent", with the
  // payload as its value; the asset's own name is not part of the entry.
  EXPECT_EQ(Corvane::Test::EventProbe::Seen(), std::vector<std::string>(3, "CharacterEvent with a value"));
}

TEST(AutoStartGraphTest, WithoutSendMessageEventsAreDropped) {
  AutoStartWorld w(false, kProbeGraph);
  engine::Ref<CharacterEventID> event = engine::DataAsset::CreateInstance<CharacterEventID>();
  w.auto_->OnGameEvent(event, false);
  EXPECT_EQ(w.auto_->PendingEvents(), 0u);
  // A frame passes before the log is read, so an event that was merely delayed would still be
  // caught.
  w.world.Frame();
  EXPECT_TRUE(Corvane::Test::EventProbe::Seen().empty());
}

TEST(AutoStartGraphTest, EnablingAgainRestartsAStoppedGraph) {
  AutoStartWorld w(false, RecordGraph("once", "ran"));
  // Enabled, then started: a graph that ends at once ran for each.
  EXPECT_EQ(GraphTrace().size(), 2u);
  EXPECT_FALSE(w.owner->isRunning()) << "a graph that ends stops";
  // Turning the component off and on gives the third start. The graph runs at once within
  // SetEnabled, so no frame is needed before the count.
  w.auto_->SetEnabled(false);
  w.auto_->SetEnabled(true);
  EXPECT_EQ(GraphTrace().size(), 3u);
  w.world.Frame();
  EXPECT_EQ(GraphTrace().size(), 3u) << "nothing restarts it by itself";
}

}  // namespace
}  // namespace Corvane
