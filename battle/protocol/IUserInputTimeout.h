#pragma once

namespace Corvane {

// The choice time-out message.
class IUserInputTimeout {
 public:
  virtual ~IUserInputTimeout() = default;
};

}  // namespace Corvane
