#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The defender has finished assigning blockers.
class EndDefense : public NetMessage, public IClientMessage {
 public:
  EndDefense() : NetMessage(IDs::EndDefense) {}

  // The defending player (note the lower-case "d").
  int32_t PlayerLivingId = 0;
  // The defender's pawns whose block input is to be switched off.
  std::vector<int32_t> DefensivePawns;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(EndDefense, (NetMessage), (PlayerLivingId, DefensivePawns), (), ())
};

}  // namespace Corvane
