#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"

namespace Corvane {

// An unblocked attacker hits the defending hero.
class AttackAnimation : public GraphMessage, public IClientMessage {
 public:
  AttackAnimation() : GraphMessage(IDs::AttackAnimation) {}

  // The attacking pawn.
  int32_t AttackerLivingID = 0;
  // The player whose variables, mana and health the message carries.
  int32_t PlayerLivingID = 0;
  // That player's variable map after the hit.
  std::shared_ptr<::Corvane::BBVariables> PlayerBBVariables;
  // Standard mana.
  int32_t PlayerMana = 0;
  int32_t PlayerTemporaryMana = 0;
  int32_t PlayerReservedMana = 0;
  // Maximum mana.
  int32_t PlayerMaxMana = 0;
  // Hero health.
  int32_t PlayerHealth = 0;
  // The hit ends the defence: the pass button leaves the screen and the player update is skipped.
  bool EndDefense = false;
  // Whether the hero's aura power may be played (carried; the handler does not read it).
  bool CanAuraBePlayed = false;
  // The attacker's position among this combat's attackers, from 0.
  int32_t AttackingPawnIndex = 0;
  // Serial number of the player update (0 always applies; a lower number than the last applied is ignored
  // by the player object).
  int32_t SyncIndex = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(AttackAnimation, (GraphMessage),
                       (AttackerLivingID, PlayerLivingID, PlayerBBVariables, PlayerMana, PlayerTemporaryMana,
                        PlayerReservedMana, PlayerMaxMana, PlayerHealth, EndDefense, CanAuraBePlayed,
                        AttackingPawnIndex, SyncIndex),
                       (), ())
};

}  // namespace Corvane
