/*
 * Builds the export record of one graph owner: its graph written as JSON, or null without one, its
 * class name and the given index.
 */
#include "battle/graphs/CustomGraphSerializationData.h"

#include "battle/graphs/CardBehaviourTree.h"
#include "engine/TypeInfo.h"
#include "platform/graph/GraphWriter.h"

namespace Corvane {

CustomGraphSerializationData::CustomGraphSerializationData(const CardBehaviourTree& owner, int32_t index)
    : graph(owner.graph() ? platform::graph::WriteGraph(*owner.graph()) : boost::json::value(nullptr)),
      ownerTrigger(owner.type().name),
      graphIndex(index) {}

}  // namespace Corvane
