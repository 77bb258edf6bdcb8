#pragma once

#include <string>

#include <boost/json/fwd.hpp>

namespace platform::graph {

class Graph;

// A graph in the file format that ReadGraph reads (GraphReader.h): reading
// the result gives a graph of the same shape, tasks, fields and variables.
// Tasks of no registered class cannot be written (GraphError).
boost::json::value WriteGraph(const Graph& g);
std::string WriteGraphText(const Graph& g);

}  // namespace platform::graph
