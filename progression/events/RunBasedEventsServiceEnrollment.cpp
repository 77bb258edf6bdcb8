/*
 * Builds the two calls that reply with an EnrollmentResponse: enrolling sends just the event id,
 * as {"id":"event-paid"}, while choosing a hero sends the caller's whole request as the body.
 */
#include "progression/events/RunBasedEventsService.h"

// The calls answered with an enrolment.

namespace Corvane::Net {

RunBasedEventsService::Call<EnrollmentResponse> RunBasedEventsService::EnrollInEvent(
    const std::string& eventId) {
  return MakeApiCall<EnrollmentResponse>(Url(&GatewayConfig::EnrollInEvent), Id(eventId));
}

RunBasedEventsService::Call<EnrollmentResponse> RunBasedEventsService::SelectEventWayriderOption(
    const SelectWayriderOptionRequest& request) {
  return MakeApiCall<EnrollmentResponse>(Url(&GatewayConfig::SelectEventWayriderOption), request);
}

}  // namespace Corvane::Net
