#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A played card was countered.
class CounterPlayedCard : public NetMessage, public IClientMessage {
 public:
  CounterPlayedCard() : NetMessage(IDs::CounterPlayedCard) {}

  // And "CounteredCardStatus" (CardStatus, its new status).
  int32_t LivingID = 0;
  SharedConstants::CardStatus CounteredCardStatus = {};
  // Not an ISubjectMessage, but names its card like one.
  int32_t Subject() const { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CounterPlayedCard, (NetMessage), (LivingID, CounteredCardStatus), (), ())
};

CORVANE_JSON(CounterPlayedCard, AsIs, (CounteredCardStatus, AnyInteger))

}  // namespace Corvane
