/*
 * Tells the client which pawns die, in one graph message for the whole group.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"

namespace Corvane {

// Pawns die, in order.
class DestroyPawn : public GraphMessage, public IClientMessage {
 public:
  DestroyPawn() : GraphMessage(IDs::DestroyPawn) {}

  // List order is the order of death, so keep it when filling or copying the list.
  std::vector<int32_t> LivingIDOfPawnsToBeKilledOff;
  bool UpdatePositions = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DestroyPawn, (GraphMessage), (LivingIDOfPawnsToBeKilledOff, UpdatePositions), (), ())
};

}  // namespace Corvane
