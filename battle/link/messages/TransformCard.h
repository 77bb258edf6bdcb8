/*
 * Tells the client which definition a card or land turns into, and brings the variables and graph
 * ids that go with it.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A card or land transforms into another definition.
class TransformCard : public NetMessage, public IClientMessage {
 public:
  TransformCard() : NetMessage(IDs::TransformCard) {}

  int32_t CardLivingID = 0;
  std::string TransformGuid;
  // Null until set, so an absent set of variables differs from an empty one.
  std::shared_ptr<::Corvane::BBVariables> VariablesToCopy;
  std::vector<std::string> graphIds;

  BOOST_DESCRIBE_CLASS(TransformCard, (NetMessage), (CardLivingID, TransformGuid, VariablesToCopy, graphIds), (), ())
};

}  // namespace Corvane
