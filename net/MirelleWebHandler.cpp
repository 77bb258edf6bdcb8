#include "net/MirelleWebHandler.h"

#include "Scripts/Account/SessionService.h"
#include "net/webmanager/BaseWebHandler.h"

namespace Corvane {

using namespace Tolvar::WebManager;

WebHandlerResultPtr MirelleWebHandler::ReadResponse(const WebResponse& response, WebStreamPtr& stream) {
  if (response.status >= 200 && response.status <= 299) return WebHandlerResult::Continue();
  auto& auth = SessionService->GetAuthenticator();
  switch (response.status) {
    case 440:
      return WebHandlerResult::FailWithRemedy(WebRemedy::RefreshSession, "Bad Session",
                                              auth.RefreshSessionInBackground());
    case 409:
      return WebHandlerResult::Hang(WebRemedy::SessionConflict, "Session conflict",
                                    auth.HandleSessionConflict());
    case 401:
      return WebHandlerResult::FailWithRemedy(WebRemedy::ReAuthenticate, "Reauth required",
                                              auth.ReAuthenticateInBackground());
    default:
      return BaseWebHandler::StatusFallback(response, stream);
  }
}

}  // namespace Corvane
