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
  template <class T>
  explicit JsonRequestWriter(T requestBody)
      : write_([body = std::move(requestBody)] { return platform::json::Write(body); }) {}
  void UpdateRequest(WebRequest& request) override { request.headers.Set("Content-Type", "application/json"); }
  void WriteRequestBody(std::string& stream) override { stream += write_(); }

 private:
  std::function<std::string()> write_;
};

class Utf8StringWriter final : public IWebRequestWriter {
 public:
  explicit Utf8StringWriter(std::optional<std::string> requestBody) : body_(std::move(requestBody)) {}
  void UpdateRequest(WebRequest& request) override { request.headers.Set("Content-Type", "text/plain"); }
  void WriteRequestBody(std::string& stream) override {
    if (body_) stream += *body_;
  }

 private:
  std::optional<std::string> body_;
};

}  // namespace Tolvar::WebManager

namespace Corvane {

class FormRequestWriter final : public Tolvar::WebManager::IWebRequestWriter {
 public:
  explicit FormRequestWriter(std::string requestBody) : bytes_(std::move(requestBody)) {}
  void UpdateRequest(Tolvar::WebManager::WebRequest& request) override {
    request.headers.Set("Content-Type", "application/x-www-form-urlencoded");
  }
  void WriteRequestBody(std::string& stream) override { stream += bytes_; }

 private:
  std::string bytes_;
};

}  // namespace Corvane
