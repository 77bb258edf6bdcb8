#pragma once

#include <cstdint>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A benched pawn returns to the row.
class CleanupSubstitution : public NetMessage, public IClientMessage {
 public:
  CleanupSubstitution() : NetMessage(IDs::CleanupSubstitution) {}

  int32_t OriginalPawnOnBoard = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CleanupSubstitution, (NetMessage), (OriginalPawnOnBoard), (), ())
};

}  // namespace Corvane
