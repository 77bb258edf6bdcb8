#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "net/webmanager/WebInterfaces.h"
#include "net/webmanager/WrappingWebCall.h"

namespace Tolvar::WebManager {

// A reply marked "Invalid-Config" fails with a remedy: fetch the
// configuration again (then the engine repeats the attempt uncounted).
// updateConfig makes the fetch; it runs on the main thread when the remedy
// does, never on the attempt thread that read the reply.
template <class TConfig>
class CheckConfigHandler final : public IWebResponseHandler {
 public:
  explicit CheckConfigHandler(std::function<std::shared_ptr<WebCallBase>()> updateConfig)
      : _updateConfig(std::move(updateConfig)) {}
  WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr&) override {
    auto marker = response.headers.Get("Invalid-Config");
    if (marker && !marker->empty()) {
      return WebHandlerResult::FailWithRemedy(WebRemedy::UpdateConfig, "Invalid config",
                                              WrappingWebCall::Deferred(_updateConfig));
    }
    return WebHandlerResult::Continue();
  }

 private:
  std::function<std::shared_ptr<WebCallBase>()> _updateConfig;
};

}  // namespace Tolvar::WebManager
