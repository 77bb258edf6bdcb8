#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/IWriteTestResult.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The battle server reports an error.
class DediError : public NetMessage, public IClientMessage, public IWriteTestResult {
 public:
  DediError() : NetMessage(IDs::DediError) {}
  DediError(std::string message, std::string reason, bool hardCrashTheDedi)
      : NetMessage(IDs::DediError),
        ErrorMessage(std::move(message)),
        ReasonMessage(std::move(reason)),
        HardCrashTheDedi(hardCrashTheDedi) {}

  // Localisation key of the message shown to the player.
  std::string ErrorMessage;
  // Technical text shown as the error's details.
  std::string ReasonMessage;
  // The client answers with HardCrashDedi, and closing the error dialog returns to "HUD".
  bool HardCrashTheDedi = false;
  std::string ToTestResult() const override { return ErrorMessage + "\n" + ReasonMessage; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(DediError, (NetMessage), (ErrorMessage, ReasonMessage, HardCrashTheDedi), (), ())
};

}  // namespace Corvane
