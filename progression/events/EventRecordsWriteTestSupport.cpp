// Writing the event records for their tests (declared in
// EventRecordsTestSupport.h).
#include "progression/events/EventRecordsTestSupport.h"

// The signature has to match the header's extern template exactly, including the options
// parameter, for the tests to link against these definitions.
#define CORVANE_EVENT_RECORD_WRITE(T) \
  template std::string platform::json::Write<T>(const T&, const platform::json::WriteOptions&);

// The same ten record types as in the reading unit, without the reward vector, which the tests
// only read.
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::EventData)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::EventDeck)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::EventClientView)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::CompletedEvent)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::EventClientResponse)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::EnrollmentResponse)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::SelectWayriderOptionRequest)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::Id)
CORVANE_EVENT_RECORD_WRITE(Corvane::EventsConfig)
CORVANE_EVENT_RECORD_WRITE(Corvane::Net::FeatureUnlockedResponse)

#undef CORVANE_EVENT_RECORD_WRITE
