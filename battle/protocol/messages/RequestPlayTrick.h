#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "platform/json/JsonExtern.h"

namespace Corvane {

// Arms or disarms a trick card.
class RequestPlayTrick : public NetMessage, public IServerMessage, public ISubjectMessage {
 public:
  RequestPlayTrick() : NetMessage(IDs::RequestPlayTrick) {}

  // The trick card to arm or disarm (the server flips its state).
  int32_t CardLivingID = 0;

  int32_t Subject() const override { return CardLivingID; }

  BOOST_DESCRIBE_CLASS(RequestPlayTrick, (NetMessage), (CardLivingID), (), ())
};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::RequestPlayTrick);
