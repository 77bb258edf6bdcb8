// The graph attachment messages on a battle hub: templates from the content
// bundles (packed here from small templates of our own), graphs copied
// between objects, the positions and ids the server gives, and messages
// whose object, template or graph is missing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/AssetLoader.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientPawn.h"
#include "client/CorvaneApp.h"
#include "common/Preferences.h"
#include "engine/AssetBundle.h"
#include "platform/graph/GraphReader.h"
#include "tools/packer/Packer.h"

namespace Corvane {
namespace {

using Test::GraphTrace;
using Test::HubWorld;
using Test::RecordGraph;

// A template's guid is its file name inside the bundle folder and the value messages send as
// GUIDToCopyFrom.
constexpr const char* kWolf = "6a1d0c3e-0000-4000-8000-00000000a001";  // in the pawn bundle
constexpr const char* kBolt = "6a1d0c3e-0000-4000-8000-00000000c001";  // in the card bundle only

// A template with a graph host and one owner per (trigger, run order, label).
std::string TemplateOf(const std::string& name,
                       const std::vector<std::tuple<std::string, float, std::string>>& owners) {
  // Graph ids are built as name.label, such as wolf.bite, unlike the s1 or copy that messages
  // give, so a test reading s1 knows the id was replaced. The pieces are pasted into the JSON
  // unescaped and must hold no quotes or backslashes.
  std::string components = R"({"type":"AgentProxy","fields":{"TolvarID":")" + name + R"("}})";
  for (const auto& [trigger, order, label] : owners)
    components += R"(,{"type":")" + trigger + R"(","fields":{"runOrder":)" + std::to_string(order) +
                  R"(,"serializedGraph":)" + RecordGraph(name + "." + label, label) + "}}";
  return R"({"name":")" + name + R"(","components":[)" + components + "]}";
}

// A hub with two players and the local pawns 50 and 51, an application
// object whose asset loader has the pawn and card bundles open.
class AttachWorld {
 public:
  // The order matters: the templates are packed before the bundles open, the loader is set before
  // the app object becomes active, and the players exist before pawns are spawned for
  // PlayerLivingID 1.
  AttachWorld() {
    // The trace outlives a world, so labels of an earlier case are dropped here.
    GraphTrace().clear();
    std::random_device r;
    // The random part keeps test processes that run at the same time out of each other's folder.
    _folder = std::filesystem::temp_directory_path() / ("corvane-attach-" + std::to_string(r()));
    // The owners are listed against their run order, bite at 2 before howl at 1, so a handler that
    // took them in component order would give the wrong sequence.
    Write("pawns", kWolf,
          TemplateOf("wolf", {{"TestCardTrigger", 2.0f, "bite"}, {"OtherTestTrigger", 1.0f, "howl"}}));
    // Both graphs share a trigger, which gives index 0 (zap) and index 1 (burn) something to tell
    // apart.
    Write("cards", kBolt,
          TemplateOf("bolt", {{"TestCardTrigger", 0.0f, "zap"}, {"TestCardTrigger", 1.0f, "burn"}}));
    packer::Pack(_folder / "in", _folder / "out");

    engine::Ref<engine::GameObject> appObject = engine::GameObject::Create("App");
    // Inactive until Preferences and AssetLoader are set below, so the app component does not
    // become active with empty fields.
    appObject->SetActive(false);
    engine::Ref<Tolvar::Preferences> prefs = appObject->AddComponent<Tolvar::Preferences>();
    // By name: adding them by type would instantiate the field tables of
    // every dialog they refer to.
    app = appObject->AddComponent("CorvaneApp").as<CorvaneApp>();
    app->Preferences = prefs;
    app->AssetLoader = engine::GameObject::Create("Loader")->AddComponent("AssetLoader").as<AssetLoader>();
    appObject->SetActive(true);
    for (const char* bundle : {"pawns", "cards"}) {
      auto open = engine::AssetBundle::LoadFromFileAsync((_folder / "out" / bundle).string());
      // Loading finishes over frames, so the world is stepped, at most 20 times to keep a stuck
      // load from hanging the test. The check after it is an EXPECT because ASSERT macros cannot
      // be used in a constructor.
      for (int i = 0; i < 20 && !open->isDone(); ++i) w.Frame();
      EXPECT_TRUE(app->AssetLoader->CompleteAssetBundleLoadRequest(bundle, *open)) << bundle;
    }
    w.TwoPlayers();
    for (int32_t id : {50, 51})
      w.RunToEnd("SpawnPawn", {{"LivingID", id}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
  }
  ~AttachWorld() {
    // The error code overload reports a failed delete instead of throwing, so a folder that cannot
    // be removed does not end the test run from a destructor.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }

  // The id must be a spawned pawn with a proxy, since the lookup result is dereferenced directly.
  ClientProxy& Proxy(int32_t id) { return *w.hub->NetState().FindNetObject<ClientPawn>(id)->ProxyObject; }
  // Graph ids of a host's list, in order ("-" for an owner without a graph).
  std::vector<std::string> Ids(int32_t id) {
    std::vector<std::string> out;
    for (const auto& o : Proxy(id).Graphs) out.push_back(o && o->graph() ? o->graph()->graphId : "-");
    return out;
  }
  // Counts components on the object, not entries of the host's list, so it also finds owners that
  // were added but not listed. The bolt case below has 3 owners for 2 listed graphs.
  std::size_t OwnersOn(int32_t id) {
    return Proxy(id).gameObject().GetComponents<CardBehaviourTree>().size();
  }
  // Runs the pawn's graphs of the test trigger; the labels they recorded.
  std::vector<std::string> RunTrigger(int32_t id) {
    // Cleared first, so the result holds this run alone, in the order the graphs recorded. A run
    // that takes more than 50 frames yields just the labels recorded by then.
    GraphTrace().clear();
    engine::Ref<ClientProxy> proxy(&Proxy(id));
    engine::RoutineHandle run = proxy->StartCoroutine(
        ClientProxy::RunGraphsOfType(proxy, &engine::type_of<Corvane::Test::TestCardTrigger>()));
    for (int i = 0; i < 50 && run.running(); ++i) w.Frame();
    return GraphTrace();
  }
  std::vector<std::string> Warnings() const {
    std::vector<std::string> out;
    // Only the first line of a message is kept; without a line break find gives npos and substr
    // takes the whole message.
    for (const auto& l : w.lines)
      if (l.level == Tolvar::Log::Level::Warn || l.level == Tolvar::Log::Level::Assertion)
        out.push_back(l.message.substr(0, l.message.find('\n')));
    return out;
  }

  HubWorld w;
  engine::Ref<CorvaneApp> app;

 private:
  void Write(const std::string& bundle, const std::string& guid, const std::string& json) {
    std::filesystem::create_directories(_folder / "in" / bundle);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before Pack reads it.
    std::ofstream(_folder / "in" / bundle / (guid + ".template.json")) << json;
  }
  std::filesystem::path _folder;
};

TEST(GraphAttachHandlersTest, ATemplatesGraphsAreAddedOnePerTriggerWithTheServersIds) {
  struct Case {
    std::string name;
    std::string guid;
    // Read by position: the n-th trigger takes the n-th graph of the template in run order and the
    // n-th id.
    std::vector<std::string> triggers, ids;
    std::vector<std::string> list;  // the host's graph ids after
    std::size_t owners;             // graph owners on the pawn after
    std::vector<std::string> ran;   // the test trigger's run
  };
  // The graphs' own triggers play no part here, only their run order. wolf gives s1 to howl (order
  // 1) and s2 to bite (order 2), both under TestCardTrigger though howl came from
  // OtherTestTrigger. bolt puts burn under OtherTestTrigger, so running TestCardTrigger records
  // zap alone. In the third case howl sits under OtherTestTrigger and the TestCardTrigger owner is
  // empty, so nothing is recorded.
  const std::vector<Case> cases{
      {"a pawn template, graphs in run order",
       kWolf,
       {"TestCardTrigger", "TestCardTrigger"},
       {"s1", "s2"},
       {"s1", "s2"},
       2,
       {"howl", "bite"}},
      {"a card template loads on the second try; a third trigger gets an empty owner",
       kBolt,
       {"TestCardTrigger", "OtherTestTrigger", "TestCardTrigger"},
       {"s1", "s2", "s3"},
       {"s1", "s2"},
       3,
       {"zap"}},
      {"a position without an id adds the empty owner only",
       kWolf,
       {"OtherTestTrigger", "TestCardTrigger"},
       {"s1"},
       {"s1"},
       2,
       {}},
      {"a template neither bundle holds",
       "6a1d0c3e-0000-4000-8000-00000000ffff",
       {"TestCardTrigger"},
       {"s1"},
       {},
       0,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttachWorld a;
    boost::json::array triggers, ids;
    for (const auto& t : c.triggers) triggers.emplace_back(t);
    for (const auto& i : c.ids) ids.emplace_back(i);
    engine::RoutineHandle h = a.w.Run(
        "AddGraphToObject",
        {{"TargetLivingID", 50}, {"GUIDToCopyFrom", c.guid}, {"graphIDs", ids}, {"graphTriggers", triggers}});
    EXPECT_TRUE(h.running()) << "the template loads over frames";
    for (int i = 0; i < 20 && h.running(); ++i) a.w.Frame();
    ASSERT_FALSE(h.running());
    EXPECT_EQ(a.Ids(50), c.list);
    EXPECT_EQ(a.OwnersOn(50), c.owners);
    EXPECT_EQ(a.RunTrigger(50), c.ran);
    for (const auto& owner : a.Proxy(50).Graphs)
      EXPECT_EQ(owner->blackboard(), a.Proxy(50).Blackboard()) << "the target's blackboard";
  }
}

TEST(GraphAttachHandlersTest, OneGraphOfATemplateIsCopiedUnderANewTrigger) {
  struct Case {
    std::string name;
    std::string guid, sourceTrigger;
    int32_t index;
    std::vector<std::string> list;
    std::vector<std::string> ranAsOther;
  };
  // The index counts the graphs of the source trigger only: in wolf, index 0 of TestCardTrigger is
  // bite although howl has the lower run order. bolt has two such graphs, so 2 is the first index
  // past the end, and an index out of range copies nothing.
  const std::vector<Case> cases{
      {"the second graph of the trigger, from the card bundle",
       kBolt,
       "TestCardTrigger",
       1,
       {"copy"},
       {"burn"}},
      {"the first, from the pawn bundle", kWolf, "TestCardTrigger", 0, {"copy"}, {"bite"}},
      {"an index equal to the number of graphs", kBolt, "TestCardTrigger", 2, {}, {}},
      {"a negative index", kBolt, "TestCardTrigger", -1, {}, {}},
      {"a trigger the template has no graph of", kWolf, "DerivedTestTrigger", 0, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttachWorld a;
    engine::RoutineHandle h = a.w.Run("CopyGraphFromBundle", {{"GUIDToCopyFrom", c.guid},
                                                              {"SourceTrigger", c.sourceTrigger},
                                                              {"SourceGraphIndex", c.index},
                                                              {"TargetLivingId", 50},
                                                              {"TargetTrigger", "OtherTestTrigger"},
                                                              {"GraphId", "copy"}});
    for (int i = 0; i < 20 && h.running(); ++i) a.w.Frame();
    ASSERT_FALSE(h.running());
    EXPECT_EQ(a.Ids(50), c.list);
    GraphTrace().clear();
    engine::Ref<ClientProxy> proxy(&a.Proxy(50));
    // Runs the target trigger, not the source one, so a copy left under TestCardTrigger would
    // record nothing.
    engine::RoutineHandle run = proxy->StartCoroutine(
        ClientProxy::RunGraphsOfType(proxy, &engine::type_of<Corvane::Test::OtherTestTrigger>()));
    for (int i = 0; i < 20 && run.running(); ++i) a.w.Frame();
    EXPECT_EQ(GraphTrace(), c.ranAsOther);
  }
}

// Pawn 51 holds the graphs "a" and "b"; pawn 50 holds "x" and "y".
struct CopyWorld : AttachWorld {
  CopyWorld() {
    for (auto [pawn, ids] : {std::pair{51, std::vector<std::string>{"a", "b"}}, {50, {"x", "y"}}}) {
      for (const std::string& id : ids) {
        auto* owner =
            dynamic_cast<CardBehaviourTree*>(Proxy(pawn).gameObject().AddComponent("TestCardTrigger").get());
        owner->SetGraph(platform::graph::ReadGraph(RecordGraph(id, id)));
        // The list is filled by hand, in id order; its positions are what targetIndex counts.
        Proxy(pawn).Graphs.emplace_back(owner);
      }
    }
  }
  // The copy gets the id copy-of- plus the source id, a prefix the test below cuts off again to
  // find the label.
  void Copy(const std::string& sourceId, int32_t index, int32_t source = 51, int32_t target = 50) {
    w.RunToEnd("CopyGraphToObject", {{"SourceLivingID", source},
                                     {"TargetLivingID", target},
                                     {"sourceTrigger", "TestCardTrigger"},
                                     {"targetTrigger", "TestCardTrigger"},
                                     {"sourceId", sourceId},
                                     {"targetId", "copy-of-" + sourceId},
                                     {"targetIndex", index}});
  }
};

TEST(GraphAttachHandlersTest, AnObjectsGraphIsCopiedToThePositionTheServerGives) {
  struct Case {
    std::string name;
    std::string sourceId;
    int32_t index;
    std::vector<std::string> list;
    std::size_t owners;
  };
  // The list starts as x, y, so 0 to 2 are the positions in range, 2 being its end. Both 1000 and
  // -1 append, but only -1 is warned about. For the unknown graph the third owner is added to the
  // object and stays out of the list.
  const std::vector<Case> cases{
      {"first", "b", 0, {"copy-of-b", "x", "y"}, 3},
      {"between", "a", 1, {"x", "copy-of-a", "y"}, 3},
      {"at the end", "a", 2, {"x", "y", "copy-of-a"}, 3},
      {"past the end appends", "b", 1000, {"x", "y", "copy-of-b"}, 3},
      {"a negative position appends, with a warning", "a", -1, {"x", "y", "copy-of-a"}, 3},
      {"an unknown graph leaves an empty owner outside the list", "nope", 0, {"x", "y"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopyWorld a;
    a.Copy(c.sourceId, c.index);
    EXPECT_EQ(a.Ids(50), c.list);
    EXPECT_EQ(a.OwnersOn(50), c.owners);
    EXPECT_EQ(a.Ids(51), (std::vector<std::string>{"a", "b"})) << "the source keeps its graphs";
    const bool warned = std::any_of(a.w.lines.begin(), a.w.lines.end(), [](const auto& l) {
      return l.level == Tolvar::Log::Level::Warn && l.message.find("negative position") != std::string::npos;
    });
    EXPECT_EQ(warned, c.index < 0);
    // Three entries mean the copy was made. A copied graph has a new id but still records its old
    // label, so copy-of-b, x, y must run as b, x, y; 8 is the length of the prefix.
    if (c.list.size() == 3) {
      std::vector<std::string> ran;
      for (const std::string& id : c.list) ran.push_back(id.starts_with("copy-of-") ? id.substr(8) : id);
      EXPECT_EQ(a.RunTrigger(50), ran) << "the copy runs on the target in its place";
    }
  }
}

TEST(GraphAttachHandlersTest, MessagesForUnknownObjectsOrTemplatesAreLoggedAndSkipped) {
  struct Case {
    std::string name;
    std::string id;
    boost::json::object fields;
    std::string logged;
  };
  // A trigger name has to be in the trigger tables itself: the owner base class and a subclass of
  // a trigger are refused like an unknown name. Pawn 51 holds no graphs in this world, so "a" does
  // not exist either; copying an unknown graph between pawns leaves an empty owner in the test
  // above, and the count of 0 owners shows that these messages stop short of that.
  const std::vector<Case> cases{
      {"a template's graphs for an unknown object",
       "AddGraphToObject",
       {{"TargetLivingID", 99},
        {"GUIDToCopyFrom", kWolf},
        {"graphIDs", {"s"}},
        {"graphTriggers", {"TestCardTrigger"}}},
       "for an unknown object skipped"},
      {"a template's graphs under an unknown trigger",
       "AddGraphToObject",
       {{"TargetLivingID", 50},
        {"GUIDToCopyFrom", kWolf},
        {"graphIDs", {"s"}},
        {"graphTriggers", {"NoSuchTrigger"}}},
       "unknown trigger NoSuchTrigger"},
      {"a template's graphs under an owner class outside the trigger tables",
       "AddGraphToObject",
       {{"TargetLivingID", 50},
        {"GUIDToCopyFrom", kWolf},
        {"graphIDs", {"s"}},
        {"graphTriggers", {"MoonlightEffects"}}},
       "unknown trigger MoonlightEffects"},
      {"a template's graph copied under the owner base class",
       "CopyGraphFromBundle",
       {{"GUIDToCopyFrom", kWolf},
        {"SourceTrigger", "TestCardTrigger"},
        {"SourceGraphIndex", 0},
        {"TargetLivingId", 50},
        {"TargetTrigger", "CardBehaviourTree"},
        {"GraphId", "copy"}},
       "unknown trigger CardBehaviourTree"},
      {"an object's graph copied under a subclass of a trigger",
       "CopyGraphToObject",
       {{"SourceLivingID", 51},
        {"TargetLivingID", 50},
        {"sourceId", "a"},
        {"targetTrigger", "DerivedTestTrigger"},
        {"targetIndex", 0}},
       "unknown trigger DerivedTestTrigger"},
      {"a copy without a source template",
       "CopyGraphFromBundle",
       {{"GUIDToCopyFrom", nullptr}, {"TargetLivingId", 50}, {"TargetTrigger", "TestCardTrigger"}},
       "Cannot copy from an unspecified source on 50"},
      {"a copy from an unknown template",
       "CopyGraphFromBundle",
       {{"GUIDToCopyFrom", "nope"}, {"TargetLivingId", 50}, {"TargetTrigger", "TestCardTrigger"}},
       "unknown template nope"},
      {"a copy to an unknown object",
       "CopyGraphFromBundle",
       {{"GUIDToCopyFrom", kWolf}, {"TargetLivingId", 98}, {"TargetTrigger", "TestCardTrigger"}},
       "for an unknown object skipped"},
      {"a copy from an unknown object",
       "CopyGraphToObject",
       {{"SourceLivingID", 97},
        {"TargetLivingID", 50},
        {"sourceId", "a"},
        {"targetTrigger", "TestCardTrigger"}},
       "for an unknown object skipped"},
      {"a copy to an object without a graph host (a player)",
       "CopyGraphToObject",
       {{"SourceLivingID", 50},
        {"TargetLivingID", 2},
        {"sourceId", "a"},
        {"targetTrigger", "TestCardTrigger"}},
       "without a graph host or a blackboard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AttachWorld a;
    // Drops what the setup logged, so a match has to come from the message itself.
    a.w.lines.clear();
    a.w.RunToEnd(c.id, c.fields, 50);
    const std::vector<std::string> logged = a.Warnings();
    bool found = false;
    for (const std::string& line : logged) found |= line.find(c.logged) != std::string::npos;
    EXPECT_TRUE(found) << (logged.empty() ? std::string("nothing logged") : logged.back());
    // Pawn 50 is checked even in rows whose target is another object.
    EXPECT_TRUE(a.Ids(50).empty());
    EXPECT_EQ(a.OwnersOn(50), 0u) << "no owner is added";
  }
}

}  // namespace
}  // namespace Corvane
