#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "battle/protocol/IUserInputResponse.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

// The client's answer to a selection request.
class UserTargetResponse : public NetMessage, public IUserInputResponse {
 public:
  UserTargetResponse() : NetMessage(IDs::UserTargetResponse) {}
  explicit UserTargetResponse(std::vector<int32_t> targets)
      : NetMessage(IDs::UserTargetResponse), Targets(std::move(targets)) {}

  // Picked living ids (see Algorithms for what each sender puts in).
  std::vector<int32_t> Targets;

  BOOST_DESCRIBE_CLASS(UserTargetResponse, (NetMessage), (Targets), (), ())
};

}  // namespace Corvane
