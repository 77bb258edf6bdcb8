#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// A card is played.
class PlayCard : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayCard() : GraphMessage(IDs::PlayCard) {}

  // The played card.
  int32_t LivingID = 0;
  // The card's player.
  int32_t PlayerLivingID = 0;
  // The card's status was Countered; carried, not read by the client.
  bool WasCountered = false;
  // The card's variable map at play time.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The card is shown even where it would be replaced.
  bool ForcePresentCard = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayCard, (GraphMessage),
                       (LivingID, PlayerLivingID, WasCountered, BBVariables, ForcePresentCard), (), ())
};

}  // namespace Corvane
