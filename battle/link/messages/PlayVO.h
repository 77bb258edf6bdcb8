/*
 * Names a voice event for the client, with an optional object and optional timing values.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/INueControlMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A voice line.
class PlayVO : public NetMessage, public IClientMessage, public INueControlMessage {
 public:
  PlayVO() : NetMessage(IDs::PlayVO) {}

  std::optional<int32_t> LivingID;
  std::string EventName;
  // Empty is distinct from 0.0f, so a reader can tell an unset delay from a zero one.
  std::optional<float> Delay;
  std::optional<float> Padding;

  BOOST_DESCRIBE_CLASS(PlayVO, (NetMessage), (LivingID, EventName, Delay, Padding), (), ())
};

}  // namespace Corvane
