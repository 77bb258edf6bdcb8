#include "progression/events/RunBasedEventsService.h"

// The calls answered with event records (the list and one event). Their
// replies' conversions are the heaviest of the service, so they have a unit
// of their own.

namespace Corvane::Net {

RunBasedEventsService::Call<EventClientResponse> RunBasedEventsService::GetAllEvents() {
  return MakeApiCall<EventClientResponse>(Url(&GatewayConfig::GetAllEvents));
}

RunBasedEventsService::Call<EventClientView> RunBasedEventsService::GetEvent(const std::string& eventId) {
  return _webManager->MirelleWebCall<ApiResponse<EventClientView>>(
      _webManager->GetRequestBuilder(&GatewayConfig::GetEvent, Tolvar::WebManager::Method::GET),
      std::make_shared<Tolvar::WebManager::JsonRequestWriter>(Id(eventId)), nullptr,
      _webManager->MirelleHandlerChain());
}

}  // namespace Corvane::Net
