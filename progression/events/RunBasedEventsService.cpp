#include "progression/events/RunBasedEventsService.h"

#include "net/FeatureUnlockedRequest.h"

namespace Corvane::Net {

std::string RunBasedEventsService::Url(std::string (GatewayConfig::*path)() const) const {
  auto config = _config();
  if (!config) throw std::runtime_error("no gateway configuration to address the events service with");
  return ((*config).*path)();
}

RunBasedEventsService::Call<FeatureUnlockedResponse> RunBasedEventsService::IsFeatureUnlocked() {
  return MakeApiCall<FeatureUnlockedResponse>(Url(&GatewayConfig::EventsFeatureUnlocked),
                                              FeatureUnlockedRequest{});
}

RunBasedEventsService::Call<EventClientResponse> RunBasedEventsService::GetAllEvents() {
  return MakeApiCall<EventClientResponse>(Url(&GatewayConfig::GetAllEvents));
}

RunBasedEventsService::Call<EventClientView> RunBasedEventsService::GetEvent(const std::string& eventId) {
  return _webManager->MirelleWebCall<ApiResponse<EventClientView>>(
      _webManager->GetRequestBuilder(&GatewayConfig::GetEvent, Tolvar::WebManager::Method::GET),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(Id(eventId)), nullptr,
      _webManager->MirelleHandlerChain());
}

RunBasedEventsService::Call<EnrollmentResponse> RunBasedEventsService::EnrollInEvent(
    const std::string& eventId) {
  return MakeApiCall<EnrollmentResponse>(Url(&GatewayConfig::EnrollInEvent), Id(eventId));
}

RunBasedEventsService::Call<boost::json::value> RunBasedEventsService::RetireFromEvent(
    const std::string& id) {
  return MakeApiCall<boost::json::value>(Url(&GatewayConfig::RetireFromEvent), Id(id));
}

RunBasedEventsService::Call<boost::json::value> RunBasedEventsService::MarkEndCelebrationSeen(
    const std::string& enrollmentId) {
  return MakeApiCall<boost::json::value>(Url(&GatewayConfig::MarkEndCelebrationSeen), Id(enrollmentId));
}

RunBasedEventsService::Call<EnrollmentResponse> RunBasedEventsService::SelectEventWayriderOption(
    const SelectWayriderOptionRequest& request) {
  return MakeApiCall<EnrollmentResponse>(Url(&GatewayConfig::SelectEventWayriderOption), request);
}

}  // namespace Corvane::Net
