#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/INueControlMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A voice line.
class PlayVO : public NetMessage, public IClientMessage, public INueControlMessage {
 public:
  PlayVO() : NetMessage(IDs::PlayVO) {}

  // The player whose hero speaks; null for a line without a hero (narrator).
  std::optional<int32_t> LivingID;
  // The name of a hero character event, or an audio event.
  std::string EventName;
  // Seconds to wait after the line before asking the server to proceed; null: do not ask.
  std::optional<float> Delay;
  // Seconds to wait before the line.
  std::optional<float> Padding;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayVO, (NetMessage), (LivingID, EventName, Delay, Padding), (), ())
};

}  // namespace Corvane
