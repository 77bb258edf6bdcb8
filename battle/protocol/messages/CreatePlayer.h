#pragma once

#include <cstdint>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// One hero and its player state.
class CreatePlayer : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreatePlayer() : NetMessage(IDs::CreatePlayer) {}

  // Living id of the player object.
  int32_t PlayerLivingID = 0;
  // Hero health (player's health).
  int32_t Health = 0;
  // Standard mana (player's mana, standard part).
  int32_t StandardMana = 0;
  // Maximum mana (player's mana, maximum).
  int32_t MaxMana = 0;
  // The player's current turn number.
  int32_t CurrentTurn = 0;
  // Temporary mana (not filled by the server construction: 0 unless set).
  int32_t TemporaryMana = 0;
  // Reserved mana (not filled by the server construction: 0 unless set).
  int32_t ReservedMana = 0;
  // The hero's definition (the player's definition).
  std::string WayriderID;
  // The player's display name.
  std::string DisplayName;
  // Id of the player's team badge.
  std::string TeamBadgeID;
  // The account is flagged as a developer.
  bool IsDeveloper = false;
  // The account is flagged as a beta user.
  bool IsBetaUser = false;

  int32_t Subject() const override { return PlayerLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreatePlayer, (NetMessage), (PlayerLivingID, Health, StandardMana, MaxMana, CurrentTurn, TemporaryMana, ReservedMana, WayriderID, DisplayName, TeamBadgeID, IsDeveloper, IsBetaUser), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CreatePlayer);
