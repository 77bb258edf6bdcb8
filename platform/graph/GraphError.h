#pragma once

#include <stdexcept>
#include <string>

namespace platform::graph {

// A graph file, a blackboard operation or a value that the graph facility
// refuses. The message names the place: "nodes[2].task.Amount: expected
// number, got string", "variable Power is protected".
class GraphError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace platform::graph
