/*
 * Holds one JSON instantiation for each type that the header lists with PLATFORM_JSON_EXTERN, so
 * the two lists have to be kept in step when a record is added or removed.
 */
#include "progression/events/EventRecords.h"

#include "platform/json/Json.h"

PLATFORM_JSON_INSTANTIATE(Corvane::Net::Id);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EnrollmentState);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EventRewardClientView);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EventData);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EventDeck);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EventClientView);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::CompletedEvent);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EventClientResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::EnrollmentResponse);
PLATFORM_JSON_INSTANTIATE(Corvane::Net::SelectWayriderOptionRequest);
