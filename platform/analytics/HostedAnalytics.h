#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform::analytics {

using Params = std::vector<std::pair<std::string, std::string>>;  // in the order given

// One event as a hosted service received it.
struct RecordedEvent {
  std::string Service;  // "analytics", "attribution" or "marketing"
  std::string Name;     // event name, attribution token, custom event name or "screen"
  Params Parameters;
};

// Stand-ins for the hosted telemetry services the game reports to: the
// analytics service (named events with text parameters, the current screen),
// the install-attribution service (started with its settings, events by
// token with callback parameters) and the marketing-message service (enable,
// user switch, push token and subscription, custom events with properties).
// They record what they are sent so tests read the exact events. One per
// process; safe from any thread.
class HostedAnalytics {
 public:
  static HostedAnalytics& Instance();

  // Analytics service.
  void LogEvent(const std::string& name, Params parameters);
  void SetCurrentScreen(const std::string& screenName);
  // Attribution service: each start is recorded with its settings.
  void StartAttribution(const std::string& appToken, const std::string& environment,
                        const std::string& logLevel);
  void TrackAttributionEvent(const std::string& token, Params callbackParameters);
  // Marketing service.
  void EnableMarketing();
  void ChangeMarketingUser(const std::string& externalId);
  void RegisterPushToken(const std::string& token);
  void SetPushSubscription(bool subscribed);
  void LogMarketingEvent(const std::string& name, Params properties);

  std::vector<RecordedEvent> Events() const;
  void Reset();

 private:
  void Record(RecordedEvent e);
  mutable std::mutex mu_;
  std::vector<RecordedEvent> events_;
};

}  // namespace platform::analytics
