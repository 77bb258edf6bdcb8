/*
 * Defines a client message that carries one player id and a list of pawns, and is handled through
 * ProcessMessageClient.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The turn player's attack is launched.
class AttackLaunched : public NetMessage, public IClientMessage {
 public:
  AttackLaunched() : NetMessage(IDs::AttackLaunched) {}

  // The attacking player.
  int32_t PlayerLivingID = 0;
  std::vector<int32_t> AttackingPawns;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // A new field must be named here too, or Boost.Describe reflection does not see it.
  BOOST_DESCRIBE_CLASS(AttackLaunched, (NetMessage), (PlayerLivingID, AttackingPawns), (), ())
};

}  // namespace Corvane
