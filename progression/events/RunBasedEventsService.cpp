/*
 * Builds the feature-gate, retire and acknowledge calls, each a POST to a URL read from the
 * gateway configuration through Url, and returns them for the caller to start.
 */
#include "progression/events/RunBasedEventsService.h"

#include "net/FeatureUnlockedRequest.h"

namespace Corvane::Net {

// The caller passes the configuration getter itself, so the null check is made in one place. A
// missing configuration throws while the call is being built, before there is a call object to
// carry the error.
std::string RunBasedEventsService::Url(std::string (GatewayConfig::*path)() const) const {
  auto config = _config();
  if (!config) throw std::runtime_error("no gateway configuration to address the events service with");
  return ((*config).*path)();
}

RunBasedEventsService::Call<FeatureUnlockedResponse> RunBasedEventsService::IsFeatureUnlocked() {
  return MakeApiCall<FeatureUnlockedResponse>(Url(&GatewayConfig::EventsFeatureUnlocked),
                                              FeatureUnlockedRequest{});
}

RunBasedEventsService::Call<boost::json::value> RunBasedEventsService::RetireFromEvent(
    const std::string& id) {
  return MakeApiCall<boost::json::value>(Url(&GatewayConfig::RetireFromEvent), Id(id));
}

RunBasedEventsService::Call<boost::json::value> RunBasedEventsService::MarkEndCelebrationSeen(
    const std::string& enrollmentId) {
  return MakeApiCall<boost::json::value>(Url(&GatewayConfig::MarkEndCelebrationSeen), Id(enrollmentId));
}

}  // namespace Corvane::Net
