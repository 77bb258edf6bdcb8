#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A card's new stats and zone.
class UpdateCard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UpdateCard() : NetMessage(IDs::UpdateCard) {}

  // The card.
  int32_t LivingID = 0;
  // The card's owner now; a different owner moves the card to that player.
  int32_t PlayerLivingID = 0;
  // Canon health.
  int32_t MaxHealth = 0;
  int32_t Health = 0;
  // Canon power.
  int32_t Power = 0;
  int32_t ManaCost = 0;
  // The card's zone.
  SharedConstants::CardLocation Location = {};

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UpdateCard, (NetMessage), (LivingID, PlayerLivingID, MaxHealth, Health, Power, ManaCost, Location), (), ())
};

CORVANE_JSON(UpdateCard, AsIs, (Location, AnyInteger))

}  // namespace Corvane
