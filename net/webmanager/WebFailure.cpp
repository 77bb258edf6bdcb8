/*
 * Maps a caught exception to a failure kind by rethrowing it and matching its type, then judges
 * from that kind whether the failure counts as a disconnect.
 */
#include "net/webmanager/WebFailure.h"

#include "platform/json/JsonError.h"
#include "platform/net/HttpClient.h"

namespace Tolvar::WebManager {

WebFailure FailureOf(const std::exception_ptr& e) {
  if (!e) return {};
  try {
    std::rethrow_exception(e);
  } catch (const platform::net::HttpError& http) {
    return {WebFailureKind::Http, http.failure()};
  } catch (const platform::json::JsonError&) {
    return {WebFailureKind::Json, std::nullopt};
  } catch (...) {
    return {WebFailureKind::Other, std::nullopt};
  }
}

bool IsDisconnectFailure(const WebFailure& failure) {
  // The second test guards the dereference below, since a caller can fill the public fields with
  // kind Http and no reason.
  if (failure.Kind != WebFailureKind::Http || !failure.Http) return false;
  using platform::net::HttpFailure;
  switch (*failure.Http) {
    case HttpFailure::NameResolution:
    case HttpFailure::Connect:
    case HttpFailure::Protocol:
    case HttpFailure::Timeout:
      return true;
    default:
      return false;
  }
}

}  // namespace Tolvar::WebManager
