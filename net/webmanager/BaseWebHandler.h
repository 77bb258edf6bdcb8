#pragma once

#include "net/webmanager/WebInterfaces.h"

namespace Tolvar::WebManager {

// The plain status fallback: 2xx go on; below 500 fail at once, from 500 fail
// and retry; the error is the body as text.
class BaseWebHandler final : public IWebResponseHandler {
 public:
  WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr& stream) override;
  // The fallback verdict shared with other handlers.
  static WebHandlerResultPtr StatusFallback(const WebResponse& response, WebStreamPtr& stream);
};

}  // namespace Tolvar::WebManager
