/*
 * Delivers a variable map to the client for the object named by LivingID. One message type serves
 * cards and lands alike, and nothing in it tells the two apart, so the handler must find that out
 * from the id.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A card's or land's new variable map.
class SendCardBlackBoard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  SendCardBlackBoard() : NetMessage(IDs::SendCardBlackBoard) {}

  int32_t LivingID = 0;
  // Null in a default-built message, which differs from an empty map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendCardBlackBoard, (NetMessage), (LivingID, BBVariables), (), ())
};

}  // namespace Corvane
