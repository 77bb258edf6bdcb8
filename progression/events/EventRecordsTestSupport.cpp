// Reading the event records for their tests (declared in the header).
#include "progression/events/EventRecordsTestSupport.h"

// Expands to the explicit instantiation that the header's extern template promises; without it the
// test unit would have no Read for that type to link against.
#define CORVANE_EVENT_RECORD_READ(T) \
  template T platform::json::Read<T>(std::string_view, const platform::json::ReadOptions&);

// The vector of rewards is listed for reading only, as the header declares no Write for it.
CORVANE_EVENT_RECORD_READ(Corvane::Net::EventData)
CORVANE_EVENT_RECORD_READ(Corvane::Net::EventDeck)
CORVANE_EVENT_RECORD_READ(Corvane::Net::EventClientView)
CORVANE_EVENT_RECORD_READ(Corvane::Net::CompletedEvent)
CORVANE_EVENT_RECORD_READ(Corvane::Net::EventClientResponse)
CORVANE_EVENT_RECORD_READ(Corvane::Net::EnrollmentResponse)
CORVANE_EVENT_RECORD_READ(Corvane::Net::SelectWayriderOptionRequest)
CORVANE_EVENT_RECORD_READ(Corvane::Net::Id)
CORVANE_EVENT_RECORD_READ(Corvane::EventsConfig)
CORVANE_EVENT_RECORD_READ(Corvane::Net::FeatureUnlockedResponse)
CORVANE_EVENT_RECORD_READ(std::vector<Corvane::Net::EventRewardClientView>)

#undef CORVANE_EVENT_RECORD_READ
