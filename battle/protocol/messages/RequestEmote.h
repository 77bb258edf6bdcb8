#pragma once

#include <cstdint>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// Plays an emote.
class RequestEmote : public NetMessage, public IServerMessage {
 public:
  RequestEmote() : NetMessage(IDs::RequestEmote) {}
  explicit RequestEmote(int32_t emoteIndex) : NetMessage(IDs::RequestEmote), EmoteIndex(emoteIndex) {}

  // Index of the emote in the sender's hero emote list (the hero asset's emote definitions).
  int32_t EmoteIndex = 0;

  BOOST_DESCRIBE_CLASS(RequestEmote, (NetMessage), (EmoteIndex), (), ())
};

}  // namespace Corvane
