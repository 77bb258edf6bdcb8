/*
 * Carries no data of its own: the message id set in the constructor is what tells it apart, and
 * the described member list is empty.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Shows the waiting message.
class ShowWaitingMessage : public NetMessage, public IClientMessage {
 public:
  ShowWaitingMessage() : NetMessage(IDs::ShowWaitingMessage) {}

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(ShowWaitingMessage, (NetMessage), (), (), ())
};

}  // namespace Corvane
