#pragma once

#include <cstdint>
#include <optional>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Presents a card.
class PresentACard : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  PresentACard() : NetMessage(IDs::PresentACard) {}

  int32_t LivingCardID = 0;
  // Present the card; false only checks that the card exists.
  bool MoveToPresentArea = false;
  // Wait the card tuning's DelayAfterCardPresent after presenting.
  bool DelayAfterPresent = false;
  // Whole seconds the card stays presented; null means the card's own presentation time.
  std::optional<int32_t> PresentationTime;

  int32_t Subject() const override { return LivingCardID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PresentACard, (NetMessage),
                       (LivingCardID, MoveToPresentArea, DelayAfterPresent, PresentationTime), (), ())
};

}  // namespace Corvane
