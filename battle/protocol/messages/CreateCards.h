#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Several cards of one player, without faces.
class CreateCards : public NetMessage, public IClientMessage {
 public:
  CreateCards() : NetMessage(IDs::CreateCards) {}

  // Owning player.
  int32_t PlayerLivingID = 0;
  // The cards' living ids.
  std::vector<int32_t> CardLivingIDs;
  // The cards' zones, same order and count.
  std::vector<SharedConstants::CardLocation> CardLocations;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateCards, (NetMessage), (PlayerLivingID, CardLivingIDs, CardLocations), (), ())
};

CORVANE_JSON(CreateCards, AsIs, (CardLocations, AnyInteger))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::CreateCards);
