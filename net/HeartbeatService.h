#pragma once

#include <memory>

#include "net/ApiResponse.h"
#include "net/HeartbeatModel.h"

namespace Corvane {

class MirelleWebManager;

// Builds the heartbeat call: a POST without a body to the configuration's
// "heartbeat" path, read as the envelope of a HeartbeatModel.
class HeartbeatService {
 public:
  // On the given manager. The manager's standard handlers stand in the chain
  // twice: the second pair only sees replies the first let through.
  static std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<HeartbeatModel>>> GetHeartbeat(
      MirelleWebManager& webManager);
};

}  // namespace Corvane
