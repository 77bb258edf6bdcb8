/*
 * Appends the calls for all three services to one list, so their order relative to each other is
 * kept. The reporting methods only shape an entry and pass it to Record, which takes the lock. The
 * list grows until Reset empties it.
 */
#include "platform/analytics/HostedAnalytics.h"

namespace platform::analytics {

HostedAnalytics& HostedAnalytics::Instance() {
  static HostedAnalytics services;
  return services;
}

void HostedAnalytics::Record(RecordedEvent e) {
  std::lock_guard lock(mu_);
  events_.push_back(std::move(e));
}

void HostedAnalytics::LogEvent(const std::string& name, Params parameters) {
  Record({"analytics", name, std::move(parameters)});
}
void HostedAnalytics::SetCurrentScreen(const std::string& screenName) {
  // The screen's name goes into a parameter, because the entry's name is the fixed word that marks
  // a screen change.
  Record({"analytics", "screen", {{"screen_name", screenName}}});
}
void HostedAnalytics::StartAttribution(const std::string& appToken, const std::string& environment,
                                       const std::string& logLevel) {
  Record({"attribution",
          "start",
          {{"app_token", appToken}, {"environment", environment}, {"log_level", logLevel}}});
}
void HostedAnalytics::TrackAttributionEvent(const std::string& token, Params callbackParameters) {
  // The token takes the place of the event name, so readers look up attribution events by token.
  Record({"attribution", token, std::move(callbackParameters)});
}
void HostedAnalytics::EnableMarketing() { Record({"marketing", "enable", {}}); }
void HostedAnalytics::ChangeMarketingUser(const std::string& externalId) {
  Record({"marketing", "changeUser", {{"external_id", externalId}}});
}
void HostedAnalytics::RegisterPushToken(const std::string& token) {
  Record({"marketing", "pushToken", {{"token", token}}});
}
void HostedAnalytics::SetPushSubscription(bool subscribed) {
  // Parameters hold text only, so the flag is stored as a word.
  Record({"marketing", "pushSubscription", {{"subscribed", subscribed ? "true" : "false"}}});
}
void HostedAnalytics::LogMarketingEvent(const std::string& name, Params properties) {
  Record({"marketing", name, std::move(properties)});
}

std::vector<RecordedEvent> HostedAnalytics::Events() const {
  std::lock_guard lock(mu_);
  // The copy is made under the lock, so later records do not change what the caller holds.
  return events_;
}

void HostedAnalytics::Reset() {
  std::lock_guard lock(mu_);
  events_.clear();
}

}  // namespace platform::analytics
