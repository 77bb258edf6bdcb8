/*
 * Carries one enchantment to the client as a record, and the client acts on it in
 * ProcessMessageClient.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An enchantment known only as a record.
class CreateDeadEnchantment : public NetMessage, public IClientMessage {
 public:
  CreateDeadEnchantment() : NetMessage(IDs::CreateDeadEnchantment) {}

  std::string Definition;
  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  // Null until set. The leading :: is needed because this member hides the type of the same name
  // inside the class.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateDeadEnchantment, (NetMessage), (Definition, LivingID, PlayerLivingID, BBVariables), (), ())
};

}  // namespace Corvane
