/*
 * Signals the client by message id alone. There is no payload, so the description lists just the
 * NetMessage base, and ProcessMessageClient has only the client state to work from.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The account's session moved to another device.
class PlayerSessionDeprecated : public NetMessage, public IClientMessage {
 public:
  PlayerSessionDeprecated() : NetMessage(IDs::PlayerSessionDeprecated) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayerSessionDeprecated, (NetMessage), (), (), ())
};

}  // namespace Corvane
