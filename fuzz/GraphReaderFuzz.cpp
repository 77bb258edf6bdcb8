// Graph files as bundles deliver them: read through the closed registries
// with the reader's limits. The registries hold the card graph task classes
// too (the seeds tasks-*.json set every field of every class of one table).
//
// Properties: only GraphError escapes reading; a graph that reads has every
// child and its root inside its node list and no cycle, and its copy has the
// same shape; a graph written in the file format reads back and writes the
// same text again.

#include <cstdint>
#include <vector>

#include <string>

#include <boost/describe/class.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/graph/TaskRegistration.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/GraphWriter.h"

namespace fuzzgraph {

// Task classes of this target, so that field reading is covered too.
class FuzzAction : public platform::graph::ActionTask {
 public:
  platform::graph::BBParameter<int32_t> Amount;
  platform::graph::BBParameter<std::string> Name;
  std::vector<int32_t> Targets;
};
BOOST_DESCRIBE_STRUCT(FuzzAction, (), (Amount, Name, Targets))

class FuzzCondition : public platform::graph::ConditionTask {
 public:
  platform::graph::BBParameter<bool> Flag;
  double Ratio = 0;
};
BOOST_DESCRIBE_STRUCT(FuzzCondition, (), (Flag, Ratio))

}  // namespace fuzzgraph

GRAPH_TASK(fuzzgraph::FuzzAction);
GRAPH_TASK(fuzzgraph::FuzzCondition);

namespace {

// Depth-first with an explicit stack: a path longer than the node count
// would mean a cycle.
bool Acyclic(const platform::graph::Graph& g) {
  const auto& nodes = g.allNodes();
  std::vector<uint8_t> state(nodes.size(), 0);  // 0 new, 1 on the path, 2 done
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    if (state[start]) continue;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{start, 0}};
    state[start] = 1;
    while (!stack.empty()) {
      auto& [n, next] = stack.back();
      const auto& children = nodes[n]->children();
      if (next == children.size()) {
        state[n] = 2;
        stack.pop_back();
        continue;
      }
      const std::size_t child = children[next++];
      if (child >= nodes.size() || state[child] == 1) return false;
      if (state[child] == 0) {
        state[child] = 1;
        stack.push_back({child, 0});
      }
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  std::unique_ptr<platform::graph::Graph> g;
  try {
    g = platform::graph::ReadGraph(fuzz::Text(data, size));
  } catch (const platform::graph::GraphError&) {
    return 0;
  }
  FUZZ_CHECK(g->allNodes().empty() || g->rootIndex() < g->allNodes().size());
  FUZZ_CHECK(Acyclic(*g));
  auto copy = g->Clone();
  FUZZ_CHECK(copy->allNodes().size() == g->allNodes().size());
  FUZZ_CHECK(copy->graphId == g->graphId);
  for (std::size_t i = 0; i < g->allNodes().size(); ++i)
    FUZZ_CHECK(copy->allNodes()[i]->children() == g->allNodes()[i]->children());
  const std::string written = platform::graph::WriteGraphText(*g);
  // Written out with every default, a graph near the size limit may pass it.
  if (written.size() > platform::graph::GraphReadOptions{}.limits.maxBytes) return 0;
  std::unique_ptr<platform::graph::Graph> again;
  try {
    again = platform::graph::ReadGraph(written);
  } catch (const platform::graph::GraphError& e) {
    std::fprintf(stderr, "a written graph does not read: %s\n%s\n", e.what(), fuzz::Excerpt(written).c_str());
    FUZZ_CHECK(!"a written graph reads");
  }
  fuzz::CheckSameText(written, platform::graph::WriteGraphText(*again));
  return 0;
}
