/*
 * Identifies a returning pawn and a player by living id, on top of the GraphMessage base.
 */
#pragma once

#include <cstdint>

#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// A pawn returns through the Undead keyword.
class UndeadPawn : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  UndeadPawn() : GraphMessage(IDs::UndeadPawn) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;

  // The subject is the pawn, not the player.
  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  // A new field must be listed here too, or code that walks the described members skips it.
  BOOST_DESCRIBE_CLASS(UndeadPawn, (GraphMessage), (LivingID, PlayerLivingID), (), ())
};

}  // namespace Corvane
