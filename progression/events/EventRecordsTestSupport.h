#pragma once

// The wire conversions the event records tests use. Each record's reading
// and writing is compiled once, in EventRecordsTestSupport.cpp and
// EventRecordsWriteTestSupport.cpp, rather than in the test unit: together
// they took over 30 s of one unit's compile with the sanitizers.

#include <string>
#include <string_view>
#include <vector>

#include "net/FeatureConfigs.h"
#include "net/FeatureUnlockedResponse.h"
#include "platform/json/Json.h"
#include "progression/events/EventRecords.h"

#define CORVANE_EVENT_RECORD_IO(T)                                                                 \
  extern template T platform::json::Read<T>(std::string_view, const platform::json::ReadOptions&); \
  extern template std::string platform::json::Write<T>(const T&, const platform::json::WriteOptions&);

CORVANE_EVENT_RECORD_IO(Corvane::Net::EventData)
CORVANE_EVENT_RECORD_IO(Corvane::Net::EventDeck)
CORVANE_EVENT_RECORD_IO(Corvane::Net::EventClientView)
CORVANE_EVENT_RECORD_IO(Corvane::Net::CompletedEvent)
CORVANE_EVENT_RECORD_IO(Corvane::Net::EventClientResponse)
CORVANE_EVENT_RECORD_IO(Corvane::Net::EnrollmentResponse)
CORVANE_EVENT_RECORD_IO(Corvane::Net::SelectWayriderOptionRequest)
CORVANE_EVENT_RECORD_IO(Corvane::Net::Id)
CORVANE_EVENT_RECORD_IO(Corvane::EventsConfig)
CORVANE_EVENT_RECORD_IO(Corvane::Net::FeatureUnlockedResponse)
extern template std::vector<Corvane::Net::EventRewardClientView>
platform::json::Read<std::vector<Corvane::Net::EventRewardClientView>>(std::string_view,
                                                                       const platform::json::ReadOptions&);

#undef CORVANE_EVENT_RECORD_IO
