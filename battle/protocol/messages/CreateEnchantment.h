#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A live enchantment.
class CreateEnchantment : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CreateEnchantment() : NetMessage(IDs::CreateEnchantment) {}

  // Living id of the enchantment.
  int32_t LivingID = 0;
  // Its variable map.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  std::string Definition;
  // Owning player (the enchantment's player).
  int32_t PlayerLivingID = 0;
  // Its graph ids; null or empty leaves the graph ids unassigned (the server construction leaves it null).
  std::optional<std::vector<std::string>> GraphIDs;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateEnchantment, (NetMessage), (LivingID, BBVariables, Definition, PlayerLivingID, GraphIDs), (), ())
};

}  // namespace Corvane
