#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A card or land transforms into another definition.
class TransformCard : public NetMessage, public IClientMessage {
 public:
  TransformCard() : NetMessage(IDs::TransformCard) {}

  // The card or land that transforms.
  int32_t CardLivingID = 0;
  // The definition (card GUID) it becomes.
  std::string TransformGuid;
  // The object's variable map to keep (the server fills it with the card's current map).
  std::shared_ptr<::Corvane::BBVariables> VariablesToCopy;
  // The graph ids of the new definition's graphs.
  std::vector<std::string> graphIds;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(TransformCard, (NetMessage), (CardLivingID, TransformGuid, VariablesToCopy, graphIds), (), ())
};

}  // namespace Corvane
