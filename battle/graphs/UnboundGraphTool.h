#pragma once

#include "battle/graphs/GraphAssetsByNameDict.h"
#include "engine/DataAsset.h"

namespace Corvane {

// The named graphs the server may attach to any battle object without a
// card. Its content is authored data.
class UnboundGraphTool : public engine::DataAsset {
 public:
  UnboundGraphTool() = default;
  const GraphAssetsByNameDict& UnboundGraph() const { return _unboundGraph; }
  GraphAssetsByNameDict& UnboundGraph() { return _unboundGraph; }

 private:
  GraphAssetsByNameDict _unboundGraph;
};

}  // namespace Corvane
