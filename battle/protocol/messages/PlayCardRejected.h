#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A card's play was refused.
class PlayCardRejected : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayCardRejected() : NetMessage(IDs::PlayCardRejected) {}
  // A card known only by its id counts as disabled.
  PlayCardRejected(int32_t livingId, int32_t standardMana, int32_t temporaryMana)
      : NetMessage(IDs::PlayCardRejected),
        LivingID(livingId),
        IsDisabled(true),
        StandardMana(standardMana),
        TemporaryMana(temporaryMana) {}

  // The card whose play was refused.
  int32_t LivingID = 0;
  // The card's disabled flag after the refusal.
  bool IsDisabled = false;
  // The player's standard mana after the refusal.
  int32_t StandardMana = 0;
  // The player's temporary mana after the refusal.
  int32_t TemporaryMana = 0;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayCardRejected, (NetMessage), (LivingID, IsDisabled, StandardMana, TemporaryMana),
                       (), ())
};

}  // namespace Corvane
