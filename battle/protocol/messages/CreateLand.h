#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// The player's land.
class CreateLand : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreateLand() : NetMessage(IDs::CreateLand) {}

  // Living id of the land.
  int32_t LivingID = 0;
  // Owning player.
  int32_t PlayerLivingID = 0;
  // The land's definition.
  std::string Definition;
  // The land's variable map; must not be null.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // Carried, not read by the client.
  SharedConstants::CardLocation Location = {};
  // The land's graph ids.
  std::vector<std::string> GraphIds;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateLand, (NetMessage), (LivingID, PlayerLivingID, Definition, BBVariables, Location, GraphIds), (), ())
};

CORVANE_JSON(CreateLand, AsIs, (Location, AnyInteger))

}  // namespace Corvane
