/*
 * Hands over parts of a reply without interpreting them: two readers give the whole body as
 * ReadAll returns it, the third gives the headers. None of them looks at the status, so an error
 * reply read here also gives Success.
 */
#include "net/webmanager/ResponseReaders.h"

namespace Tolvar::WebManager {

void BinaryReader::UpdateRequest(WebRequest& request) { request.headers.Set("Accept", "application/octet-stream"); }

WebHandlerResultPtr BinaryReader::ReadResponse(const WebResponse&, WebStreamPtr stream, std::string& value) {
  value = StreamUtils::ReadAll(*stream);
  return WebHandlerResult::Success();
}

void Utf8StringReader::UpdateRequest(WebRequest& request) { request.headers.Set("Accept", "text/plain"); }

WebHandlerResultPtr Utf8StringReader::ReadResponse(const WebResponse&, WebStreamPtr stream, std::string& value) {
  // Nothing here validates UTF-8 or drops a leading byte-order mark, which JsonResponseReader does
  // skip.
  value = StreamUtils::ReadAll(*stream);
  return WebHandlerResult::Success();
}

void HeaderReader::UpdateRequest(WebRequest& request) { request.headers.Set("Accept", "text/plain"); }

WebHandlerResultPtr HeaderReader::ReadResponse(const WebResponse& response, WebStreamPtr,
                                               platform::net::HttpHeaders& value) {
  value = response.headers;
  return WebHandlerResult::Success();
}

}  // namespace Tolvar::WebManager
