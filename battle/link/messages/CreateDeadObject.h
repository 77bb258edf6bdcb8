/*
 * Records an object's definition, owner and variables, with a flag to tell an artifact from a
 * pawn. It has no Subject(), although it has a LivingID.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A pawn or artifact known only as a record.
class CreateDeadObject : public NetMessage, public IClientMessage {
 public:
  CreateDeadObject() : NetMessage(IDs::CreateDeadObject) {}

  std::string Definition;
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  bool Artifact = false;

  BOOST_DESCRIBE_CLASS(CreateDeadObject, (NetMessage), (Definition, LivingID, PlayerLivingID, BBVariables, Artifact), (), ())
};

}  // namespace Corvane
