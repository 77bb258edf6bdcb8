#pragma once

#include <cstdint>
#include <vector>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A card effect asks a player to pick one card.
class DraftRequest : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  DraftRequest() : NetMessage(IDs::DraftRequest) {}

  // The player who picks.
  int32_t PlayerLivingID = 0;
  // The cards offered.
  std::vector<int32_t> ValidTargets;
  // The card whose effect asks (taken out of the hand view while the choice runs).
  int32_t SelfLivingID = 0;
  // How many cards to pick (the draft and hand-selection answers carry exactly one).
  int32_t NumTargets = 0;
  // Seconds the choice needs on the turn timer.
  float TimerLength = 0.0f;
  // Use the draft presentation.
  bool Draft = false;
  // Use the hand-selection presentation (ignored when "Draft" is set).
  bool HandSelection = false;

  int32_t Subject() const override { return SelfLivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DraftRequest, (NetMessage),
                       (PlayerLivingID, ValidTargets, SelfLivingID, NumTargets, TimerLength, Draft,
                        HandSelection),
                       (), ())
};

}  // namespace Corvane
