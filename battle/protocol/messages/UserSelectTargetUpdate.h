#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Changes the valid targets of an open choice.
class UserSelectTargetUpdate : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UserSelectTargetUpdate() : NetMessage(IDs::UserSelectTargetUpdate) {}

  // The choosing player.
  int32_t PlayerLivingID = 0;
  // The asking object.
  int32_t SelfLivingID = 0;
  // The new valid living ids.
  std::vector<int32_t> AvailableTargets;

  int32_t Subject() const override { return SelfLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UserSelectTargetUpdate, (NetMessage), (PlayerLivingID, SelfLivingID, AvailableTargets),
                       (), ())
};

}  // namespace Corvane
