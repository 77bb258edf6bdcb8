#pragma once

namespace Corvane {

// The answer to a selection request.
class IUserInputResponse {
 public:
  virtual ~IUserInputResponse() = default;
};

}  // namespace Corvane
