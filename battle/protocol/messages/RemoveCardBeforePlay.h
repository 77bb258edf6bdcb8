/*
 * Identifies a single card for the client to take out of the hand view. The message holds no owner
 * id, so the handler has to start from CardLivingID, which is also what Subject() reports.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A card leaves its owner's hand view.
class RemoveCardBeforePlay : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  RemoveCardBeforePlay() : NetMessage(IDs::RemoveCardBeforePlay) {}

  int32_t CardLivingID = 0;

  int32_t Subject() const override { return CardLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RemoveCardBeforePlay, (NetMessage), (CardLivingID), (), ())
};

}  // namespace Corvane
