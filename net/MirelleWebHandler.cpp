/*
 * Maps a reply's status to a handler result: success passes on, 401, 440 and 409 carry an
 * authenticator remedy, and the rest goes to the shared fallback. The remedy is only described
 * here and made later through the client's lifetime, so judging a reply does not touch the
 * manager.
 */
#include "net/MirelleWebHandler.h"

#include "Scripts/Account/SessionService.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/BaseWebHandler.h"
#include "net/webmanager/WrappingWebCall.h"

namespace Corvane {

using namespace Tolvar::WebManager;

namespace {

using RemedyOf = WebCallBasePtr (Mirelle::Session::Authenticator::*)();

// The authenticator's remedy, made on the main thread while the client lives.
WebCallBasePtr Remedy(std::shared_ptr<const GatewayClientLifetime> lifetime, RemedyOf remedy) {
  // Captures the lifetime and a member pointer instead of the manager, which may be gone when the
  // remedy runs.
  return WrappingWebCall::Deferred([lifetime = std::move(lifetime), remedy] {
    return lifetime->With([remedy](MirelleWebManager& manager) {
      return (manager.SessionService().GetAuthenticator().*remedy)();
    });
  });
}

}  // namespace

WebHandlerResultPtr MirelleWebHandler::ReadResponse(const WebResponse& response, WebStreamPtr& stream) {
  if (response.status >= 200 && response.status <= 299) return WebHandlerResult::Continue();
  using Mirelle::Session::Authenticator;
  switch (response.status) {
    case 440:
      return WebHandlerResult::FailWithRemedy(WebRemedy::RefreshSession, "Bad Session",
                                              Remedy(_lifetime, &Authenticator::RefreshSessionInBackground));
    case 409:
      // Hang, not fail: the call stays pending and raises no error while the conflict flow runs.
      return WebHandlerResult::Hang(WebRemedy::SessionConflict, "Session conflict",
                                    Remedy(_lifetime, &Authenticator::HandleSessionConflict));
    case 401:
      return WebHandlerResult::FailWithRemedy(WebRemedy::ReAuthenticate, "Reauth required",
                                              Remedy(_lifetime, &Authenticator::ReAuthenticateInBackground));
    default:
      return BaseWebHandler::StatusFallback(response, stream);
  }
}

}  // namespace Corvane
