#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IDeferableMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// An object's new variable map or variables to remove.
class SendBlackboard : public NetMessage,
                       public IClientMessage,
                       public ISubjectMessage,
                       public IDeferableMessage {
 public:
  SendBlackboard() : NetMessage(IDs::SendBlackboard) {}

  // The object.
  int32_t LivingId = 0;
  // Its new variable map.
  std::shared_ptr<::Corvane::BBVariables> BbVariables;
  // When present, the names of blackboard variables to remove; the new map is then not copied into the
  // blackboard.
  std::optional<std::vector<std::string>> VariablesToRemove;
  // Carried, not read by the client.
  bool IsMessageVariables = false;
  // The values are for the blackboard only: the object's variable map is left alone.
  bool IsCustomVariables = false;

  int32_t Subject() const override { return LivingId; }
  // Never set by this class: always absent.
  std::optional<std::string> FlagMessage() const override { return std::nullopt; }

  // Ordering weight of a message-variable key: "OnCombatMessages" 1,
  // "DestroyMessages" 2, anything else 1000.
  static int32_t WeighMessageVar(const std::string& key);
  // Sorts keys by ascending weight, in place.
  static void SortMessageKeys(std::vector<std::string>& keyList);

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(SendBlackboard, (NetMessage),
                       (LivingId, BbVariables, VariablesToRemove, IsMessageVariables, IsCustomVariables), (),
                       ())
};

CORVANE_JSON(SendBlackboard, AsIs, (FlagMessage))

}  // namespace Corvane
