/*
 * Lists the valid targets for a player's choice, with the target count, a timer and two mode
 * flags.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A card effect asks a player to pick one card.
class DraftRequest : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DraftRequest() : NetMessage(IDs::DraftRequest) {}

  int32_t PlayerLivingID = 0;
  std::vector<int32_t> ValidTargets;
  int32_t SelfLivingID = 0;
  int32_t NumTargets = 0;
  float TimerLength = 0.0f;
  bool Draft = false;
  bool HandSelection = false;

  // The subject is SelfLivingID, not the player who is asked to choose.
  int32_t Subject() const override { return SelfLivingID; }

  BOOST_DESCRIBE_CLASS(DraftRequest, (NetMessage), (PlayerLivingID, ValidTargets, SelfLivingID, NumTargets, TimerLength, Draft, HandSelection), (), ())
};

}  // namespace Corvane
