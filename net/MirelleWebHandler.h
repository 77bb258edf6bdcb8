#pragma once

#include <atomic>

#include "net/webmanager/WebInterfaces.h"

namespace Mirelle::Session {
class SessionService;
}

namespace Corvane {

// The session meaning of gateway statuses, shared by every game call: 401
// refreshes the access token and repeats, 440 starts a new gateway session
// and repeats, 409 holds the call and opens the session-conflict flow, any
// other non-success fails with the body as its error (retried from 500).
class MirelleWebHandler final : public Tolvar::WebManager::IWebResponseHandler {
 public:
  explicit MirelleWebHandler(Mirelle::Session::SessionService& sessionService) : SessionService(&sessionService) {}

  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr& stream) override;

  Mirelle::Session::SessionService* SessionService;
  // The player must sign in again (set when a background refresh fails).
  std::atomic<bool> ReAuthRequired{false};
};

}  // namespace Corvane
