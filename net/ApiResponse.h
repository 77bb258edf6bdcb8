#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "net/ApiErrorCode.h"
#include "net/RequestFault.h"
#include "net/webmanager/WebCall.h"
#include "platform/json/Json.h"

namespace Corvane {

struct ApiError {
  ApiErrorCode ErrorCode{};
  std::optional<std::string> ConfigToReload;
};
BOOST_DESCRIBE_STRUCT(ApiError, (), (ErrorCode, ConfigToReload))
CORVANE_JSON(ApiError, CamelCase)

// The envelope of most gateway replies: {"success", "payload", "error"}. A
// null or absent payload leaves the default value; a null or absent error
// reads as none.
template <class T>
struct ApiResponse {
  bool Success = false;
  T Payload{};
  std::optional<ApiError> Error;
};

// An envelope whose payload and error are plain texts.
struct PayloadResponse {
  bool Success = false;
  std::optional<std::string> Payload;
  std::optional<std::string> Error;
};
BOOST_DESCRIBE_STRUCT(PayloadResponse, (), (Success, Payload, Error))
CORVANE_JSON(PayloadResponse, CamelCase)

class ApiErrorException : public std::runtime_error {
 public:
  explicit ApiErrorException(ApiErrorCode code)
      : std::runtime_error("Exception of type 'ApiErrorException' was thrown."), Code_(code) {}
  ApiErrorCode Code() const { return Code_; }

 private:
  ApiErrorCode Code_;
};

// The text of a code: its member name, or its number when it is no member.
std::string ApiErrorCodeText(ApiErrorCode code);

// After the call has ended: the payload of a successful envelope; otherwise a
// RequestFault: the failed call's kind and error, or a refusal (kind Handler)
// with the error code and its name, or with no code and "UNKNOWN_ERROR" for
// a failed envelope without an error.
template <class T>
T ResponseOrThrowApiResponse(const Tolvar::WebManager::WebCall<ApiResponse<T>>& call) {
  if (call.IsError) throw RequestFault::OfCall(call);
  if (call.Response.Success) return call.Response.Payload;
  if (!call.Response.Error) throw RequestFault::Refused(std::nullopt, "UNKNOWN_ERROR");
  const ApiErrorCode code = call.Response.Error->ErrorCode;
  throw RequestFault::Refused(code, ApiErrorCodeText(code));
}
template <class T>
T ResponseOrThrowApiResponse(const std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>& call) {
  return ResponseOrThrowApiResponse(*call);
}

}  // namespace Corvane

template <class T>
struct platform::json::JsonTraits<Corvane::ApiResponse<T>> {
  static void Read(const boost::json::value& j, Corvane::ApiResponse<T>& out, const ReadOptions& o) {
    const boost::json::object* obj = j.if_object();
    if (obj == nullptr) throw JsonError("expected object");
    // A member absent or null keeps its default.
    auto read = [&](const char* name, auto& target) {
      auto it = obj->find(name);
      if (it == obj->end() || it->value().is_null()) return;
      try {
        ReadInto(it->value(), target, o);
      } catch (JsonError& e) {
        e.PrefixMember(name);
        throw;
      }
    };
    read("success", out.Success);
    read("payload", out.Payload);
    auto error = obj->find("error");
    if (error != obj->end() && !error->value().is_null()) {
      out.Error.emplace();
      read("error", *out.Error);
    }
  }
  static boost::json::value Write(const Corvane::ApiResponse<T>& v, const WriteOptions& o) {
    boost::json::object obj;
    obj["success"] = v.Success;
    obj["payload"] = ToValue(v.Payload, o);
    obj["error"] = v.Error ? ToValue(*v.Error, o) : boost::json::value(nullptr);
    return obj;
  }
};

PLATFORM_JSON_EXTERN(Corvane::ApiError);
PLATFORM_JSON_EXTERN(std::optional<Corvane::ApiError>);
PLATFORM_JSON_EXTERN(Corvane::ApiResponse<boost::json::value>);

PLATFORM_JSON_EXTERN(Corvane::PayloadResponse);
