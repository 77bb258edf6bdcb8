#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Object;
}

namespace Corvane {

// The default graph of each pawn trigger type that a pawn's own template
// does not carry, by the type's name. The board's pawn container holds the
// table; the application provides it to the battle state as a shared object
// of this class (DynamicRef<>::FindShared). Main thread only.
class IPawnDefaultGraphs {
 public:
  virtual ~IPawnDefaultGraphs() = default;
  // None when the table does not hold the type; the graph document (null
  // when the table holds the type without a graph) otherwise.
  virtual std::optional<const engine::Object*> DefaultGraph(std::string_view typeName) const = 0;
};

}  // namespace Corvane
