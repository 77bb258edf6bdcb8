#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A player must discard from the hand.
class RequestUserChoiceDiscard : public NetMessage, public IClientMessage {
 public:
  RequestUserChoiceDiscard() : NetMessage(IDs::RequestUserChoiceDiscard) {}
  RequestUserChoiceDiscard(std::vector<int32_t> target, int32_t playerLivingId, int32_t numOfTargets,
                           float timeOutLength)
      : NetMessage(IDs::RequestUserChoiceDiscard),
        Target(std::move(target)),
        NumTargets(numOfTargets),
        PlayerLivingID(playerLivingId),
        UserRequestTimeout(timeOutLength) {}

  // The hand cards that may be discarded.
  std::vector<int32_t> Target;
  // How many cards to discard.
  int32_t NumTargets = 0;
  // The player who discards.
  int32_t PlayerLivingID = 0;
  // Seconds the choice needs on the turn timer.
  float UserRequestTimeout = 0.0f;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(RequestUserChoiceDiscard, (NetMessage),
                       (Target, NumTargets, PlayerLivingID, UserRequestTimeout), (), ())
};

}  // namespace Corvane
