/*
 * Reads the JSON body of a 400 reply into a field and puts a stream with the same text back for
 * the handlers that follow.
 */
#include "net/MirelleApiErrorHandler.h"

namespace Corvane {

using namespace Tolvar::WebManager;

::Corvane::MirelleApiError MirelleApiErrorHandler::ProcessError(WebStream& stream) {
  return platform::json::Read<::Corvane::MirelleApiError>(StreamUtils::ReadAll(stream));
}

WebHandlerResultPtr MirelleApiErrorHandler::ReadResponse(const WebResponse& response, WebStreamPtr& stream) {
  if (response.status != 400) return WebHandlerResult::Continue();
  // The body is needed twice, for parsing here and for the stream handed on.
  std::string buffer = StreamUtils::ReadAll(*stream);
  stream.reset();
  MemoryStream copy(buffer);
  MirelleApiError = ProcessError(copy);
  stream = std::make_shared<MemoryStream>(std::move(buffer));
  return WebHandlerResult::Continue();
}

}  // namespace Corvane
