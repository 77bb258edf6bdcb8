#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::graph {
class Graph;
}

namespace Corvane {

// Graph assets by name, in the order they were added. A copy adds every
// pair of the other in its order; the graphs are shared, not copied.
class GraphAssetsByNameDict {
 public:
  using Entry = std::pair<std::string, std::shared_ptr<const platform::graph::Graph>>;

  GraphAssetsByNameDict() = default;
  GraphAssetsByNameDict(const GraphAssetsByNameDict& other);
  GraphAssetsByNameDict& operator=(const GraphAssetsByNameDict& other) = default;

  // Sets the graph of a name (replacing in place, or adding at the end).
  void Set(std::string name, std::shared_ptr<const platform::graph::Graph> graph);
  // Null when the name is not there.
  std::shared_ptr<const platform::graph::Graph> Find(std::string_view name) const;
  std::size_t size() const { return _entries.size(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  std::vector<Entry> _entries;
};

}  // namespace Corvane
