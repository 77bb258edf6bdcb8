// The card content's graphs, packed into their bundle as the client gets
// them, load through the task registry, bind to an owner and its blackboard
// and run their trigger.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "engine/AssetBundle.h"
#include "engine/RawAsset.h"
#include "platform/graph/GraphReader.h"
#include "platform/json/Json.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class PackedCards {
 public:
  PackedCards() {
    std::random_device r;
    _out = std::filesystem::temp_directory_path() / ("corvane-cards-" + std::to_string(r()));
    // Only the card bundle: the rest of content/ holds other packer inputs
    // (the built-in and the downloadable bundles) of their own.
    const std::filesystem::path in = _out / "in";
    std::filesystem::create_directories(in);
    std::filesystem::copy(source_tree::Path("content/cards"), in / "cards",
                          std::filesystem::copy_options::recursive);
    _result = packer::Pack(in, _out / "out");
  }
  ~PackedCards() {
    std::error_code ec;
    std::filesystem::remove_all(_out, ec);
  }
  std::string BundlePath(const std::string& name) const { return (_out / "out" / name).string(); }

 private:
  std::filesystem::path _out;
  packer::PackResult _result;
};

// Runs each graph of a card's record on a new owner of its trigger, with the
// map's values written into the blackboard first.
struct GraphRun {
  CardBehaviourTree* owner = nullptr;
  bool done = false;
};

GraphRun RunCardGraph(Corvane::Test::GraphsWorld& world, engine::AssetBundle& bundle,
                      const std::string& graphName, const std::string& mapJson) {
  auto asset = bundle.LoadAsset<engine::RawAsset>(graphName);
  if (!asset) throw std::runtime_error("no graph asset " + graphName);
  auto graph = platform::graph::ReadGraph(asset->text());
  GraphRun run;
  run.owner = world.NewOwner(graph->trigger);
  if (!run.owner) throw std::runtime_error("no owner of trigger " + graph->trigger);
  run.owner->SetGraph(std::move(graph));
  run.owner->Initialize();
  ActionUtilities::SetBlackboardVal(*run.owner->blackboard(),
                                    platform::json::Read<std::shared_ptr<BBVariables>>(mapJson));
  run.done = run.owner->StartCoroutine(run.owner->PlayBehaviourTree()).done();
  return run;
}

TEST(CardGraphContentTest, PackedCardGraphsRunTheirTriggerOnTheBlackboard) {
  Corvane::Test::GraphsWorld world;
  PackedCards packed;
  auto bundle = engine::AssetBundle::LoadFromFile(packed.BundlePath("cards"));
  ASSERT_TRUE(bundle);

  // Each card names its graphs.
  auto card = bundle->LoadAsset<engine::RawAsset>("EmberBolt");
  ASSERT_TRUE(card);
  const auto graphs = platform::json::Parse(card->text()).at("Graphs").as_array();
  ASSERT_EQ(graphs.size(), 1u);

  struct Case {
    const char* name;
    std::string graph;
    std::string map;
    std::vector<std::pair<std::string, int32_t>> expected;
  };
  const std::vector<Case> cases = {
      {"the guarded list runs",
       std::string(graphs[0].as_string()),
       R"({"VariablesMap":{"Power":3}})",
       {{"Damage", 3}, {"Plays", 1}, {"Power", 3}}},
      {"the condition stops it",
       "EmberBolt_Play",
       R"({"VariablesMap":{"Power":0}})",
       {{"Damage", 0}, {"Plays", 0}}},
      {"declared values stand without a map value",
       "EmberBolt_Play",
       R"({"VariablesMap":{}})",
       {{"Damage", 1}, {"Plays", 1}}},
      {"the inverted selector takes its false branch",
       "StoneWarden_Debut",
       R"({"VariablesMap":{"Health":5}})",
       {{"Armor", 1}}},
      {"and its true branch", "StoneWarden_Debut", R"({"VariablesMap":{"Health":2}})", {{"Armor", 2}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GraphRun run = RunCardGraph(world, *bundle, c.graph, c.map);
    EXPECT_TRUE(run.done);
    EXPECT_FALSE(run.owner->isRunning());
    for (const auto& [name, value] : c.expected) {
      const int32_t* v = run.owner->blackboard()->GetValue<int32_t>(name);
      ASSERT_TRUE(v) << name;
      EXPECT_EQ(*v, value) << name;
    }
  }
}

// Every graph of the starter cards reads through the task registry (each
// task class and field is one the client knows) and binds to an owner of its
// trigger type; the fizzling card's graph holds the fizzle.
TEST(CardGraphContentTest, EveryStarterCardGraphReadsAndBindsToItsTrigger) {
  Corvane::Test::GraphsWorld world;
  const std::filesystem::path folder = source_tree::Path("content/cards/starter");
  int32_t graphs = 0;
  bool fizzles = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (!entry.path().filename().string().ends_with(".card.json")) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto card = platform::json::Parse(ReadText(entry.path()));
    ASSERT_TRUE(card.as_object().contains("Graphs")) << "every starter card has its graph";
    for (const auto& name : card.at("Graphs").as_array()) {
      const std::string file = std::string(name.as_string()) + ".graph.json";
      SCOPED_TRACE(file);
      const std::string text = ReadText(folder / file);
      std::unique_ptr<platform::graph::Graph> graph;
      try {
        graph = platform::graph::ReadGraph(text);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      CardBehaviourTree* owner = world.NewOwner(graph->trigger);
      ASSERT_TRUE(owner) << "no trigger type " << graph->trigger;
      owner->SetGraph(std::move(graph));
      ++graphs;
      fizzles = fizzles || text.find("\"PlayFizzleVFX\"") != std::string::npos;
    }
  }
  EXPECT_GE(graphs, 40);
  EXPECT_TRUE(fizzles) << "a starter card fizzles";
}

}  // namespace
}  // namespace Corvane
