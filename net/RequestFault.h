#pragma once

#include <exception>
#include <optional>
#include <string>

#include "net/ApiErrorCode.h"
#include "net/webmanager/WebCall.h"
#include "net/webmanager/WebFailure.h"

namespace Corvane {

// Why a view model's request ended without its answer, told so that a
// screen can choose on the kind rather than on the text:
//   Http     no reply (offline, the gateway unreachable, a time-out)
//   Json     a reply that is no document of the expected type
//   Handler  the gateway refused: an error status, or an error envelope
//            (its code, when it sent one, is Code())
//   Stopped  the request's routine was stopped before it ended (its
//            component was disabled or destroyed)
//   NoData   the answer holds not what was asked for
//   Other    anything else (a missing service, a fault of our own)
// what() is the text the failure has always had (the call's error, the
// code's name, the view model's message). A RequestFault is a
// WebCallException and so a WebException: catchers of either still catch it.
//
//   auto fault = RequestFault::Of(request->RequestException());
//   if (fault && fault->Code() == ApiErrorCode::TEAM_IS_FULL) ShowFull();
class RequestFault : public Tolvar::WebManager::WebCallException {
 public:
  RequestFault(Tolvar::WebManager::WebFailure failure, std::optional<ApiErrorCode> code,
               const std::string& text);

  Tolvar::WebManager::WebFailureKind Kind() const noexcept { return Failure().Kind; }
  // The gateway's error code; set only for a refusal that named one.
  const std::optional<ApiErrorCode>& Code() const noexcept { return _code; }

  // An ended call that failed (IsError): its failure and its error text.
  static RequestFault OfCall(const Tolvar::WebManager::WebCallBase& call);
  // The same failure told with text of the caller's own.
  static RequestFault OfCall(const Tolvar::WebManager::WebCallBase& call, const std::string& text);
  // The gateway refused, with its code when it sent one.
  static RequestFault Refused(std::optional<ApiErrorCode> code, const std::string& text);
  static RequestFault NoData(const std::string& text);
  static RequestFault Stopped(const std::string& text);
  static RequestFault Other(const std::string& text);

  // The fault an exception stands for: a RequestFault as it is, a
  // WebCallException with its kind, any other exception as Other with its
  // text; none for no exception.
  static std::optional<RequestFault> Of(const std::exception_ptr& e);

 private:
  std::optional<ApiErrorCode> _code;
};

}  // namespace Corvane
