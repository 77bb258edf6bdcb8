/*
 * Each writer here sets the Content-Type in UpdateRequest and appends its body to the caller's
 * buffer in WriteRequestBody, leaving what the buffer already holds. The body belongs to the
 * writer and is not used up by writing, so one writer can write the same body again.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "net/webmanager/WebInterfaces.h"
#include "platform/json/Json.h"

namespace Tolvar::WebManager {

// Writes the body object as JSON (UTF-8, no byte-order mark).
class JsonRequestWriter final : public IWebRequestWriter {
 public:
  // Serialization is put off until WriteRequestBody, so a failure in Write surfaces there and not
  // here. T must be copyable, because std::function needs a copyable target.
  template <class T>
  explicit JsonRequestWriter(T requestBody)
      : _write([body = std::move(requestBody)] { return platform::json::Write(body); }) {}
  void UpdateRequest(WebRequest& request) override { request.headers.Set("Content-Type", "application/json"); }
  void WriteRequestBody(std::string& stream) override { stream += _write(); }

 private:
  std::function<std::string()> _write;
};

class Utf8StringWriter final : public IWebRequestWriter {
 public:
  explicit Utf8StringWriter(std::optional<std::string> requestBody) : _body(std::move(requestBody)) {}
  void UpdateRequest(WebRequest& request) override { request.headers.Set("Content-Type", "text/plain"); }
  void WriteRequestBody(std::string& stream) override {
    // No value and an empty string both append nothing; the Content-Type is set either way.
    if (_body) stream += *_body;
  }

 private:
  std::optional<std::string> _body;
};

}  // namespace Tolvar::WebManager

namespace Corvane {

class FormRequestWriter final : public Tolvar::WebManager::IWebRequestWriter {
 public:
  // requestBody must already be URL-encoded; it is appended byte for byte.
  explicit FormRequestWriter(std::string requestBody) : _bytes(std::move(requestBody)) {}
  void UpdateRequest(Tolvar::WebManager::WebRequest& request) override {
    request.headers.Set("Content-Type", "application/x-www-form-urlencoded");
  }
  void WriteRequestBody(std::string& stream) override { stream += _bytes; }

 private:
  std::string _bytes;
};

}  // namespace Corvane
