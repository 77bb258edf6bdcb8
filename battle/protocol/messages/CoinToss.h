#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Result of the coin toss: the winner acts first.
class CoinToss : public NetMessage, public IClientMessage {
 public:
  CoinToss() : NetMessage(IDs::CoinToss) {}
  explicit CoinToss(int32_t coinTossWinnerId)
      : NetMessage(IDs::CoinToss), CoinTossWinnerID(coinTossWinnerId) {}

  // Living id of the player who won the toss and acts first.
  int32_t CoinTossWinnerID = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CoinToss, (NetMessage), (CoinTossWinnerID), (), ())
};

}  // namespace Corvane
