#pragma once

#include <atomic>
#include <memory>

#include "net/webmanager/WebInterfaces.h"

namespace Corvane {

class GatewayClientLifetime;

// The session meaning of gateway statuses, shared by every game call: 401
// refreshes the access token and repeats, 440 starts a new gateway session
// and repeats, 409 holds the call and opens the session-conflict flow, any
// other non-success fails with the body as its error (retried from 500).
//
// A reply is judged on its attempt's thread, possibly after the gateway
// client is gone: the handler keeps only the client's lifetime, and each
// remedy is made from the session service on the main thread when it runs,
// failing with "the gateway client is gone" once the client is.
class MirelleWebHandler final : public Tolvar::WebManager::IWebResponseHandler {
 public:
  explicit MirelleWebHandler(std::shared_ptr<const GatewayClientLifetime> lifetime)
      : _lifetime(std::move(lifetime)) {}

  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr& stream) override;

  // The player must sign in again (set when a background refresh fails).
  std::atomic<bool> ReAuthRequired{false};

 private:
  std::shared_ptr<const GatewayClientLifetime> _lifetime;
};

}  // namespace Corvane
