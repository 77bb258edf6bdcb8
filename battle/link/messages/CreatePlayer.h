/*
 * Carries a player's starting values to a client handler that finds or creates the ClientPlayer
 * under PlayerLivingID and copies them onto it. A repeat for a known id overwrites that object,
 * and ReceivedPlayer runs for a new one alone.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// One hero and its player state.
class CreatePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreatePlayer() : NetMessage(IDs::CreatePlayer) {}

  int32_t PlayerLivingID = 0;
  // Sets two values in the handler: Health 30 makes both the canon health and the current health
  // 30.
  int32_t Health = 0;
  int32_t StandardMana = 0;
  int32_t MaxMana = 0;
  int32_t CurrentTurn = 0;
  int32_t TemporaryMana = 0;
  int32_t ReservedMana = 0;
  // The handler passes this to SetDefinition.
  std::string WayriderID;
  std::string DisplayName;
  std::string TeamBadgeID;
  bool IsDeveloper = false;
  bool IsBetaUser = false;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreatePlayer, (NetMessage), (PlayerLivingID, Health, StandardMana, MaxMana, CurrentTurn, TemporaryMana, ReservedMana, WayriderID, DisplayName, TeamBadgeID, IsDeveloper, IsBetaUser), (), ())
};

}  // namespace Corvane
