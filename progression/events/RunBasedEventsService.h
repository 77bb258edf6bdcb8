#pragma once

#include <memory>
#include <string>

#include <boost/json/value.hpp>

#include "net/FeatureServiceBase.h"
#include "net/FeatureUnlockedResponse.h"
#include "progression/events/EventRecords.h"

namespace Corvane::Net {

// Run-based events on the gateway. Each call addresses the full URL of its
// path key: the POSTs look it up once, when the call is built, and keep it
// for every attempt; GetEvent (a GET that still carries its {"id"} body)
// looks it up for each attempt. Calls are returned unstarted; errors reach
// the caller through the call.
class RunBasedEventsService : public FeatureServiceBase {
 public:
  template <class T>
  using Call = std::shared_ptr<Tolvar::WebManager::WebCall<ApiResponse<T>>>;

  explicit RunBasedEventsService(MirelleWebManager& webManager) : FeatureServiceBase(webManager) {}

  std::string GetBaseUri(MirelleWebManager&) override { return ""; }

  Call<FeatureUnlockedResponse> IsFeatureUnlocked();
  Call<EventClientResponse> GetAllEvents();
  Call<EventClientView> GetEvent(const std::string& eventId);
  Call<EnrollmentResponse> EnrollInEvent(const std::string& eventId);
  Call<boost::json::value> RetireFromEvent(const std::string& id);
  Call<boost::json::value> MarkEndCelebrationSeen(const std::string& enrollmentId);
  Call<EnrollmentResponse> SelectEventWayriderOption(const SelectWayriderOptionRequest& request);

 private:
  std::string Url(std::string (GatewayConfig::*path)() const) const;
};

}  // namespace Corvane::Net
