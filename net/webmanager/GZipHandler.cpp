#include "net/webmanager/GZipHandler.h"

namespace Tolvar::WebManager {

void GZipHandler::UpdateRequest(WebRequest& request) { request.headers.Set("Accept-Encoding", "gzip"); }

WebHandlerResultPtr GZipHandler::ReadResponse(const WebResponse& response, WebStreamPtr& stream) {
  auto encoding = response.headers.Get("Content-Encoding");
  if (encoding && encoding->find("gzip") != std::string::npos) {
    _stream = std::make_shared<GZipStream>(stream);
    stream = _stream;
  }
  return WebHandlerResult::Continue();
}

void GZipHandler::Dispose() { _stream.reset(); }

}  // namespace Tolvar::WebManager
