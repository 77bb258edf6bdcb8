#pragma once

#include "net/webmanager/WebInterfaces.h"

namespace Tolvar::WebManager {

// Asks for gzip and inflates gzip replies before later handlers and the
// reader see them. One per call; disposed after every attempt.
class GZipHandler final : public IWebResponseHandler, public IWebRequestModifier {
 public:
  void UpdateRequest(WebRequest& request) override;
  WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr& stream) override;
  void Dispose();

 private:
  WebStreamPtr _stream;
};

}  // namespace Tolvar::WebManager
