#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "battle/protocol/IServerMessage.h"
#include "battle/protocol/IWriteTestResult.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The client's answer to a DediError that asks for it.
class HardCrashDedi : public NetMessage, public IServerMessage, public IWriteTestResult {
 public:
  HardCrashDedi() : NetMessage(IDs::HardCrashDedi) {}
  explicit HardCrashDedi(std::string error) : NetMessage(IDs::HardCrashDedi), Error(std::move(error)) {}

  // The error key of the DediError that asked for it.
  std::string Error;
  std::string ToTestResult() const override { return Error; }

  BOOST_DESCRIBE_CLASS(HardCrashDedi, (NetMessage), (Error), (), ())
};

}  // namespace Corvane
