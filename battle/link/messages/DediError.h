/*
 * Holds an error text, a reason and a crash flag, and can turn the two texts into a test result.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/IWriteTestResult.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// The battle server reports an error.
class DediError : public NetMessage, public IClientMessage, public IWriteTestResult {
 public:
  DediError() : NetMessage(IDs::DediError) {}

  std::string ErrorMessage;
  std::string ReasonMessage;
  bool HardCrashTheDedi = false;
  // The line break is added even when ReasonMessage is empty; HardCrashTheDedi does not appear in
  // the text.
  std::string ToTestResult() const override { return ErrorMessage + "\n" + ReasonMessage; }

  BOOST_DESCRIBE_CLASS(DediError, (NetMessage), (ErrorMessage, ReasonMessage, HardCrashTheDedi), (), ())
};

}  // namespace Corvane
