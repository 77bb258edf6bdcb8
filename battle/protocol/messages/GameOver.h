#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// The match has ended.
class GameOver : public NetMessage, public IClientMessage {
 public:
  GameOver() : NetMessage(IDs::GameOver) {}

  // Living ids of the winning players; empty for a draw.
  std::vector<int32_t> WinnerIDs;
  // Why the match ended.
  SharedConstants::MatchEndReason Reason = {};

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(GameOver, (NetMessage), (WinnerIDs, Reason), (), ())
};

CORVANE_JSON(GameOver, AsIs, (Reason, AnyInteger))

}  // namespace Corvane
