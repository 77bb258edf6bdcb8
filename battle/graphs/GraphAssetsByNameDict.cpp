/*
 * Keeps a name-to-graph table as a vector, so a lookup compares names one after another and
 * iteration follows insertion order; Set holds each name at most once, which lets Find stop at the
 * first match.
 */
#include "battle/graphs/GraphAssetsByNameDict.h"

#include "platform/graph/Graph.h"

namespace Corvane {

GraphAssetsByNameDict::GraphAssetsByNameDict(const GraphAssetsByNameDict& other) {
  for (const auto& [name, graph] : other) Set(name, graph);
}

void GraphAssetsByNameDict::Set(std::string name, std::shared_ptr<const platform::graph::Graph> graph) {
  for (auto& e : _entries)
    if (e.first == name) {
      e.second = std::move(graph);
      return;
    }
  _entries.emplace_back(std::move(name), std::move(graph));
}

std::shared_ptr<const platform::graph::Graph> GraphAssetsByNameDict::Find(std::string_view name) const {
  for (const auto& e : _entries)
    if (e.first == name) return e.second;
  return nullptr;
}

}  // namespace Corvane
