/*
 * Turns a reply into a typed value in two steps: UpdateRequest sets the Accept header on the
 * outgoing request, then ReadResponse fills the caller's value from the reply. The JSON reader is
 * a template and so is defined here in full. All the readers report Success whenever they return,
 * so a failure in reading or parsing can show only as an exception.
 */
#pragma once

#include <string>

#include "common/Log.h"
#include "net/webmanager/WebInterfaces.h"
#include "platform/json/Json.h"

namespace Tolvar::WebManager {

// Reads one TResponse from a JSON body (UTF-8, a byte-order mark skipped);
// an empty body gives the default value.
template <class TResponse>
class JsonResponseReader final : public IWebResponseReader<TResponse> {
 public:
  void UpdateRequest(WebRequest& request) override { request.headers.Set("Accept", "application/json"); }
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr stream, TResponse& value) override {
    std::string text = StreamUtils::ReadAll(*stream);
    // body is a view into text, which must stay alive and unmodified until Read has returned.
    std::string_view body(text);
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
    // Tested after the mark is removed, so a body of just those three bytes also gives
    // TResponse{}. Blanks alone are not empty and go to Read.
    value = body.empty() ? TResponse{} : platform::json::Read<TResponse>(body);
    return WebHandlerResult::Success();
  }
};

class BinaryReader final : public IWebResponseReader<std::string> {
 public:
  void UpdateRequest(WebRequest& request) override;
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr stream, std::string& value) override;
};

class Utf8StringReader final : public IWebResponseReader<std::string> {
 public:
  void UpdateRequest(WebRequest& request) override;
  WebHandlerResultPtr ReadResponse(const WebResponse&, WebStreamPtr stream, std::string& value) override;
};

// Ignores the body; gives every reply header.
class HeaderReader final : public IWebResponseReader<platform::net::HttpHeaders> {
 public:
  void UpdateRequest(WebRequest& request) override;
  WebHandlerResultPtr ReadResponse(const WebResponse& response, WebStreamPtr stream,
                                   platform::net::HttpHeaders& value) override;
};

}  // namespace Tolvar::WebManager
