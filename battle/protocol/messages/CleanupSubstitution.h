/*
 * Defines a client message whose only field of its own is the id of one pawn.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A benched pawn returns to the row.
class CleanupSubstitution : public NetMessage, public IClientMessage {
 public:
  CleanupSubstitution() : NetMessage(IDs::CleanupSubstitution) {}

  // Stays 0 until filled in, as the constructor takes no value for it.
  int32_t OriginalPawnOnBoard = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CleanupSubstitution, (NetMessage), (OriginalPawnOnBoard), (), ())
};

}  // namespace Corvane
