/*
 * Carries a list of pawn ids in one message. With several objects involved it offers no single
 * Subject().
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Pawns leave their rows, in order.
class RemovePawns : public NetMessage, public IClientMessage {
 public:
  RemovePawns() : NetMessage(IDs::RemovePawns) {}

  // Element order is significant, so keep it when filling or copying the list.
  std::vector<int32_t> PawnsLivingID;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RemovePawns, (NetMessage), (PawnsLivingID), (), ())
};

}  // namespace Corvane
