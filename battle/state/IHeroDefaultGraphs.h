#pragma once

#include <optional>
#include <string_view>

namespace engine {
class Object;
}

namespace Corvane {

// The default graph of each hero trigger type that a hero's own graphs do
// not carry, by the type's name. The hero container holds the table; the
// application provides it to the battle state as a shared object of this
// class (DynamicRef<>::FindShared), as it does the pawns' (IPawnDefaultGraphs).
// Main thread only.
class IHeroDefaultGraphs {
 public:
  virtual ~IHeroDefaultGraphs() = default;
  // None when the table does not hold the type; the graph document (null
  // when the table holds the type without a graph) otherwise.
  virtual std::optional<const engine::Object*> DefaultGraph(std::string_view typeName) const = 0;
};

}  // namespace Corvane
