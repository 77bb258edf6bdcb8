#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Declares that the stream skips from this message's index up to NextExpectedIndex.
class PadMessage : public NetMessage, public IClientMessage {
 public:
  PadMessage() : NetMessage(IDs::PadMessage) {}
  explicit PadMessage(int32_t nextIndex) : NetMessage(IDs::PadMessage), NextExpectedIndex(nextIndex) {}

  // The index at which the stream continues.
  int32_t NextExpectedIndex = 0;

  BOOST_DESCRIBE_CLASS(PadMessage, (NetMessage), (NextExpectedIndex), (), ())
};

}  // namespace Corvane
