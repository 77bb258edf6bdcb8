#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Opens a choice.
class UserSelectRequest : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UserSelectRequest() : NetMessage(IDs::UserSelectRequest) {}

  // Living id of the player who must choose.
  int32_t PlayerLivingID = 0;
  // Living ids that may be picked (cards, pawns, artifacts, players).
  std::vector<int32_t> ValidTargets;
  // Living id of the object whose effect asks (card, pawn or artifact).
  int32_t SelfLivingID = 0;
  // How many picks end the choice.
  int32_t NumTargets = 0;
  // Seconds the player has for the choice.
  float UserRequestTimeout = 0.0f;
  // How the asking object is presented.
  SharedConstants::SelectionDisplayType SelectionDisplayType = {};

  int32_t Subject() const override { return SelfLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(UserSelectRequest, (NetMessage),
                       (PlayerLivingID, ValidTargets, SelfLivingID, NumTargets, UserRequestTimeout,
                        SelectionDisplayType),
                       (), ())
};

CORVANE_JSON(UserSelectRequest, AsIs, (SelectionDisplayType, AnyInteger))

}  // namespace Corvane
