#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// One card, placed at a location.
class CreateCard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreateCard() : NetMessage(IDs::CreateCard) {}

  // Living id of the card.
  int32_t LivingID = 0;
  // Living id of the owning player.
  int32_t PlayerLivingID = 0;
  // The card's zone (card's location).
  SharedConstants::CardLocation Location = {};
  // On whose side the view is placed: Enemy means the owner's opponent's side.
  SharedConstants::PlayerType LocationPlayerType = {};
  // Living id of the playable the card comes from (a pawn, artifact or other object whose view is the
  // starting point); null when none.
  std::optional<int32_t> PawnLivingID;
  // The card is the turn-start draw.
  bool IsTurnBegin = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateCard, (NetMessage), (LivingID, PlayerLivingID, Location, LocationPlayerType, PawnLivingID, IsTurnBegin), (), ())
};

CORVANE_JSON(CreateCard, AsIs, (Location, AnyInteger), (LocationPlayerType, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CreateCard);
