#include "net/webmanager/BaseWebHandler.h"

namespace Tolvar::WebManager {

WebHandlerResultPtr BaseWebHandler::StatusFallback(const WebResponse& response, WebStreamPtr& stream) {
  if (response.status >= 200 && response.status <= 299) return WebHandlerResult::Continue();
  std::string text = StreamUtils::ReadAll(*stream);
  if (response.status < 500) return WebHandlerResult::FailDontRetry(std::move(text));
  return WebHandlerResult::Fail(std::move(text));
}

WebHandlerResultPtr BaseWebHandler::ReadResponse(const WebResponse& response, WebStreamPtr& stream) {
  return StatusFallback(response, stream);
}

}  // namespace Tolvar::WebManager
