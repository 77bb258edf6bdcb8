#pragma once

#include <memory>
#include <optional>
#include <string>

#include "net/webmanager/WebInterfaces.h"
#include "platform/json/Json.h"

namespace Corvane {

// The JSON body of an HTTP 400 reply.
struct MirelleApiError {
  std::string Message;
};
BOOST_DESCRIBE_STRUCT(MirelleApiError, (), (Message))
CORVANE_JSON(MirelleApiError, CamelCase, (Message, Name("message")))

// Captures the body of a 400 reply for the call's error listener, and hands
// the same body on to the later handlers. One per call.
class MirelleApiErrorHandler final : public Tolvar::WebManager::IWebResponseHandler {
 public:
  Tolvar::WebManager::WebHandlerResultPtr ReadResponse(const Tolvar::WebManager::WebResponse& response,
                                                       Tolvar::WebManager::WebStreamPtr& stream) override;
  static ::Corvane::MirelleApiError ProcessError(Tolvar::WebManager::WebStream& stream);

  // The last 400 body read; none until then.
  std::optional<::Corvane::MirelleApiError> MirelleApiError;
};

}  // namespace Corvane
