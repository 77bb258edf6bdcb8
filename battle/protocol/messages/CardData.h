#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A card's data.
class CardData : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CardData() : NetMessage(IDs::CardData) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::string Definition;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  SharedConstants::CardLocation Location = {};
  SharedConstants::CardStatus CardStatus = {};

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CardData, (NetMessage),
                       (LivingID, PlayerLivingID, Definition, BBVariables, Location, CardStatus), (), ())
};

CORVANE_JSON(CardData, AsIs, (Location, AnyInteger), (CardStatus, AnyInteger))

}  // namespace Corvane
