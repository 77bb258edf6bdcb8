/*
 * Describes a land by id, owner, definition, variables, location and graph ids, and gives the
 * land's own id as the subject.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The player's land.
class CreateLand : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreateLand() : NetMessage(IDs::CreateLand) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::string Definition;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  SharedConstants::CardLocation Location = {};
  // Spelled with a capital G, unlike graphIds in CardInfo and InitializePlayer, so its described
  // name differs too.
  std::vector<std::string> GraphIds;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(CreateLand, (NetMessage), (LivingID, PlayerLivingID, Definition, BBVariables, Location, GraphIds), (), ())
};

CORVANE_JSON(CreateLand, AsIs, (Location, AnyInteger))

}  // namespace Corvane
