/*
 * Defines a client message that describes one card by ids, definition, variables, zone and status,
 * and reports that card as its subject.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A card's data.
class CardData : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CardData() : NetMessage(IDs::CardData) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::string Definition;
  // Null until set. The type is written with its full namespace because the field has the same
  // name as the class.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  SharedConstants::CardLocation Location = {};
  SharedConstants::CardStatus CardStatus = {};

  // Names the card, not its player: with LivingID 12 and PlayerLivingID 3 the result is 12.
  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CardData, (NetMessage),
                       (LivingID, PlayerLivingID, Definition, BBVariables, Location, CardStatus), (), ())
};

CORVANE_JSON(CardData, AsIs, (Location, AnyInteger), (CardStatus, AnyInteger))

}  // namespace Corvane
