#pragma once

#include "net/webmanager/Config.h"
#include "net/webmanager/WebCall.h"

namespace Tolvar::WebManager {

// A reply marked "Invalid-Config" fails with a remedy: fetch the
// configuration again (then the engine repeats the attempt uncounted).
template <class TConfig>
class CheckConfigHandler final : public IWebResponseHandler {
 public:
  explicit CheckConfigHandler(IWebManager<TConfig>& webManager) : _webManager(&webManager) {}
  WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr&) override {
    auto marker = response.headers.Get("Invalid-Config");
    if (marker && !marker->empty()) {
      return WebHandlerResult::FailWithRemedy(WebRemedy::UpdateConfig, "Invalid config",
                                              _webManager->ConfigService().UpdateConfig());
    }
    return WebHandlerResult::Continue();
  }

 private:
  IWebManager<TConfig>* _webManager;
};

}  // namespace Tolvar::WebManager
