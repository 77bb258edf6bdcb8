/*
 * Combines an attacker's hit with the defending player's resulting values, so one message
 * describes both. It builds on GraphMessage, where most messages here derive from NetMessage
 * directly.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/graphs/BBVariables.h"
#include "battle/link/GraphMessage.h"
#include "battle/link/IClientMessage.h"

namespace Corvane {

// An unblocked attacker hits the defending hero.
class AttackAnimation : public GraphMessage, public IClientMessage {
 public:
  AttackAnimation() : GraphMessage(IDs::AttackAnimation) {}

  int32_t AttackerLivingID = 0;
  int32_t PlayerLivingID = 0;
  // Null until filled. This and the Player fields below, with SyncIndex, parallel what
  // UpdatePlayer passes to ClientPlayer, except for MarkedForDefeat.
  std::shared_ptr<::Corvane::BBVariables> PlayerBBVariables;
  int32_t PlayerMana = 0;
  int32_t PlayerTemporaryMana = 0;
  int32_t PlayerReservedMana = 0;
  int32_t PlayerMaxMana = 0;
  int32_t PlayerHealth = 0;
  bool EndDefense = false;
  bool CanAuraBePlayed = false;
  int32_t AttackingPawnIndex = 0;
  int32_t SyncIndex = 0;

  BOOST_DESCRIBE_CLASS(AttackAnimation, (GraphMessage), (AttackerLivingID, PlayerLivingID, PlayerBBVariables, PlayerMana, PlayerTemporaryMana, PlayerReservedMana, PlayerMaxMana, PlayerHealth, EndDefense, CanAuraBePlayed, AttackingPawnIndex, SyncIndex), (), ())
};

}  // namespace Corvane
