/*
 * Describes one card play for the client as a graph message. Its subject is the card, not the
 * player who played it.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/graphs/BBVariables.h"
#include "battle/link/GraphMessage.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"

namespace Corvane {

// A card is played.
class PlayCard : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayCard() : GraphMessage(IDs::PlayCard) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  bool WasCountered = false;
  // The leading :: keeps the type reachable although the member has the same name. The pointer is
  // null until set.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  bool ForcePresentCard = false;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(PlayCard, (GraphMessage), (LivingID, PlayerLivingID, WasCountered, BBVariables, ForcePresentCard), (), ())
};

}  // namespace Corvane
