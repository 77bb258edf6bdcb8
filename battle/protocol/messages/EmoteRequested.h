#pragma once

#include <cstdint>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The opponent played an emote.
class EmoteRequested : public NetMessage, public IClientMessage {
 public:
  EmoteRequested() : NetMessage(IDs::EmoteRequested) {}
  explicit EmoteRequested(int32_t emoteIndex) : NetMessage(IDs::EmoteRequested), EmoteIndex(emoteIndex) {}

  // Index of the emote in the sender's hero emote list (the hero asset's emote definitions).
  int32_t EmoteIndex = 0;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

 private:
  // The link hands one arrival out twice (at once, and again in the stream's
  // order): the bubble shows once.
  bool _shown = false;

 public:
  BOOST_DESCRIBE_CLASS(EmoteRequested, (NetMessage), (EmoteIndex), (), ())
};

}  // namespace Corvane
