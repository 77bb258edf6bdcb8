#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// A text for the player.
class DisplayMessage : public NetMessage, public IClientMessage {
 public:
  DisplayMessage() : NetMessage(IDs::DisplayMessage) {}
  DisplayMessage(std::string messageKey, bool useVfx, float waitTime, bool waitTillDone,
                 bool waitForOtherMessages, bool useSwirl, std::optional<std::string> voKey)
      : NetMessage(IDs::DisplayMessage),
        MessageKey(std::move(messageKey)),
        WaitTime(waitTime),
        UseVFX(useVfx),
        WaitForOtherMessages(waitForOtherMessages),
        WaitTillDone(waitTillDone),
        UseSwirl(useSwirl),
        VOKey(std::move(voKey)) {}

  // Localisation key of the text.
  std::string MessageKey;
  // Seconds the text stays; 0 means the preference default (see below).
  float WaitTime = 0.0f;
  // True: show on the centre banner with its effects; false: show as a tooltip.
  bool UseVFX = false;
  // Wait until the centre banner is free before showing.
  bool WaitForOtherMessages = false;
  // Hold the message stream until the text's time has passed.
  bool WaitTillDone = false;
  // The banner plays its swirl effect.
  bool UseSwirl = false;
  // Audio event posted with a banner text; absent (null) or empty for none.
  std::optional<std::string> VOKey;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DisplayMessage, (NetMessage),
                       (MessageKey, WaitTime, UseVFX, WaitForOtherMessages, WaitTillDone, UseSwirl, VOKey),
                       (), ())
};

}  // namespace Corvane
