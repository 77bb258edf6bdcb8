/*
 * Asks a player on the client to choose among the listed targets, with a target number, a timeout
 * and a display type.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Opens a choice.
class UserSelectRequest : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UserSelectRequest() : NetMessage(IDs::UserSelectRequest) {}

  int32_t PlayerLivingID = 0;
  std::vector<int32_t> ValidTargets;
  int32_t SelfLivingID = 0;
  int32_t NumTargets = 0;
  float UserRequestTimeout = 0.0f;
  SharedConstants::SelectionDisplayType SelectionDisplayType = {};

  // The subject is the object behind the choice, not the player who chooses; that player is in
  // PlayerLivingID.
  int32_t Subject() const override { return SelfLivingID; }

  BOOST_DESCRIBE_CLASS(UserSelectRequest, (NetMessage), (PlayerLivingID, ValidTargets, SelfLivingID, NumTargets, UserRequestTimeout, SelectionDisplayType), (), ())
};

// Names the member SelectionDisplayType, which shares its name with its enum type.
CORVANE_JSON(UserSelectRequest, AsIs, (SelectionDisplayType, AnyInteger))

}  // namespace Corvane
