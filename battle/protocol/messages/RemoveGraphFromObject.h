#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

class ClientProxy;

// Removes graphs from an object.
class RemoveGraphFromObject : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RemoveGraphFromObject() : NetMessage(IDs::RemoveGraphFromObject) {}
  // Removes the one graph named.
  RemoveGraphFromObject(int32_t livId, std::string graphId, bool performImmediately)
      : NetMessage(IDs::RemoveGraphFromObject),
        LivingId(livId),
        GraphIdsToRemove{std::move(graphId)},
        PerformImmediately(performImmediately) {}

  // The object whose graphs are removed.
  int32_t LivingId = 0;
  std::vector<std::string> GraphIdsToRemove;
  // Remove at once; false waits for the next finished-processing report.
  bool PerformImmediately = false;

  int32_t Subject() const override { return LivingId; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;
  // Takes out of the proxy's list, and destroys, every graph owner that is
  // marked for deletion or has no graph, keeping the others in their order.
  static void RemoveSelectedGraphs(ClientProxy& proxyAgent);

  BOOST_DESCRIBE_CLASS(RemoveGraphFromObject, (NetMessage), (LivingId, GraphIdsToRemove, PerformImmediately),
                       (), ())
};

}  // namespace Corvane
