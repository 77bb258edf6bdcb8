#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Closes a choice.
class UserSelectEnd : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  UserSelectEnd() : NetMessage(IDs::UserSelectEnd) {}

  // The choosing player.
  int32_t PlayerLivingID = 0;
  // The asking object.
  int32_t SelfLivingID = 0;
  // The objects that were lit as targets (their highlights are cleared).
  std::vector<int32_t> AvailableTargets;
  // The presentation used, so the matching overlay is removed.
  SharedConstants::SelectionDisplayType SelectionDisplayType = {};

  int32_t Subject() const override { return SelfLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;
  // Restores the board after the choice: highlights and markers off, the
  // attackers, glows and interactions back, the choosing flag cleared; a
  // hand-card choice still open is closed.
  void Cleanup(ClientStateBehaviour& state);

  BOOST_DESCRIBE_CLASS(UserSelectEnd, (NetMessage),
                       (PlayerLivingID, SelfLivingID, AvailableTargets, SelectionDisplayType), (), ())
};

CORVANE_JSON(UserSelectEnd, AsIs, (SelectionDisplayType, AnyInteger))

}  // namespace Corvane
