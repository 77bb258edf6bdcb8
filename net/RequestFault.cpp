/*
 * Builds one exception type, carrying a failure kind, an optional gateway code and a text, from
 * the ways a request can end without an answer. The named factories pair a kind with a text, and
 * Of classifies an exception by rethrowing it.
 */
#include "net/RequestFault.h"

#include <utility>

namespace Corvane {

using Tolvar::WebManager::WebCallException;
using Tolvar::WebManager::WebFailure;
using Tolvar::WebManager::WebFailureKind;

RequestFault::RequestFault(WebFailure failure, std::optional<ApiErrorCode> code, const std::string& text)
    : WebCallException(std::move(failure), text), _code(code) {}

RequestFault RequestFault::OfCall(const Tolvar::WebManager::WebCallBase& call) {
  return OfCall(call, call.ErrorText());
}

RequestFault RequestFault::OfCall(const Tolvar::WebManager::WebCallBase& call, const std::string& text) {
  // A copy, so that filling in the kind leaves the const call as it was.
  WebFailure failure = call.Failure;
  // A failed call whose failure names no kind failed before its first
  // attempt.
  if (failure.Kind == WebFailureKind::None) failure = {WebFailureKind::Other, std::nullopt};
  return RequestFault(std::move(failure), std::nullopt, text);
}

RequestFault RequestFault::Refused(std::optional<ApiErrorCode> code, const std::string& text) {
  return RequestFault({WebFailureKind::Handler, std::nullopt}, code, text);
}

RequestFault RequestFault::NoData(const std::string& text) {
  return RequestFault({WebFailureKind::NoData, std::nullopt}, std::nullopt, text);
}

RequestFault RequestFault::Stopped(const std::string& text) {
  return RequestFault({WebFailureKind::Stopped, std::nullopt}, std::nullopt, text);
}

RequestFault RequestFault::Other(const std::string& text) {
  return RequestFault({WebFailureKind::Other, std::nullopt}, std::nullopt, text);
}

std::optional<RequestFault> RequestFault::Of(const std::exception_ptr& e) {
  // Rethrowing a null exception_ptr is undefined, so an empty one is answered first.
  if (!e) return std::nullopt;
  // The handlers run from most derived to least: with the WebCallException one first, a
  // RequestFault would match it and lose its code.
  try {
    std::rethrow_exception(e);
  } catch (const RequestFault& fault) {
    return fault;
  } catch (const WebCallException& call) {
    return RequestFault(call.Failure(), std::nullopt, call.what());
  } catch (const std::exception& other) {
    return Other(other.what());
  } catch (...) {
    return Other("unknown exception");
  }
}

}  // namespace Corvane
