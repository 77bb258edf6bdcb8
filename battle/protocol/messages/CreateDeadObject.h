#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A pawn or artifact known only as a record.
class CreateDeadObject : public NetMessage, public IClientMessage {
 public:
  CreateDeadObject() : NetMessage(IDs::CreateDeadObject) {}

  // The object's definition.
  std::string Definition;
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  // Its variable map (given separately to the server construction).
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // True: an artifact; false: a pawn.
  bool Artifact = false;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateDeadObject, (NetMessage), (Definition, LivingID, PlayerLivingID, BBVariables, Artifact), (), ())
};

}  // namespace Corvane
