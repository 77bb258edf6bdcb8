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
      return WebHandlerResult::FailWithRemedy("Bad Session", auth.RefreshSessionInBackground());
    case 409:
      return WebHandlerResult::Hang("Session conflict", auth.HandleSessionConflict());
    case 401:
      return WebHandlerResult::FailWithRemedy("Reauth required", auth.ReAuthenticateInBackground());
    default:
      return BaseWebHandler::StatusFallback(response, stream);
  }
}

}  // namespace Corvane
