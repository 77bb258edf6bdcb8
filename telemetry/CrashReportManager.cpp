/*
 * Carries game state into the platform's crash client through a mutex-guarded queue. Setters on
 * other threads only append to that queue, and the per-frame ApplyQueued drains it into the
 * client. Start and AddBreadcrumb bypass the queue and call the client directly, so their effects
 * do not wait for a frame.
 */
#include "telemetry/CrashReportManager.h"

#include "engine/TypeRegistration.h"
#include "net/ServerPreferences.h"
#include "platform/crash/CrashReporterClient.h"

ENGINE_TYPE(Corvane::CrashReportManager, engine::Behaviour);

namespace Corvane {

using platform::crash::CrashReporterClient;

void CrashReportManager::Start() {
  auto& client = CrashReporterClient::Instance();
  // The hook captures nothing, so it does not depend on this component's lifetime.
  client.SetBeforeSend([](platform::crash::CrashReport report) {
    report.Annotations.erase("environment_variables");
    return report;
  });
  engine::Ref<ServerPreferences> prefs = ServerPreferences::Current();
  // Without current preferences the tag falls back to the local environment, so it is set either
  // way.
  client.SetAttribute("quarn.environment",
                      Tolvar::EnvironmentName(prefs ? prefs->Env : Tolvar::Environment::local));
  client.SetAttribute("device.name", std::nullopt);
  client.SetAttribute("hostname", std::nullopt);
}

void CrashReportManager::AddBreadcrumb(std::string message,
                                       std::vector<std::pair<std::string, std::string>> attributes,
                                       BreadcrumbLevel level) {
  // Copied, because message is moved into the stored record below. For "load" with scene=HUD and
  // try=2 the client gets "load scene=HUD try=2"; the level stays in the record only.
  std::string text = message;
  for (const auto& [k, v] : attributes) text += " " + k + "=" + v;
  CrashReporterClient::Instance().AddBreadcrumb(std::move(text));
  _breadcrumbs.push_back(Breadcrumb{std::move(message), std::move(attributes), level});
}

void CrashReportManager::SetAttribute(const std::string& key, std::optional<std::string> value) {
  std::lock_guard lock(_queueMutex);
  _queue.emplace_back(key, std::move(value));
}

void CrashReportManager::ClearGameAttributes() {
  SetGameId(std::nullopt);
  SetArenaId(std::nullopt);
  SetLocalWayrider(std::nullopt);
  SetRemoteWayrider(std::nullopt);
}

void CrashReportManager::ApplyQueued() {
  std::deque<std::pair<std::string, std::optional<std::string>>> pending;
  {
    std::lock_guard lock(_queueMutex);
    // Swapping under the lock keeps client calls outside it, so setters wait only for the swap.
    // Pairs added meanwhile stay for the next call.
    pending.swap(_queue);
  }
  auto& client = CrashReporterClient::Instance();
  for (const auto& [key, value] : pending) client.SetAttribute(key, value);
}

// Replays the queue over a copy of the client's set without draining it: a=1 followed by an absent
// a leaves no a.
std::map<std::string, std::string> CrashReportManager::Attributes() const {
  std::map<std::string, std::string> out = CrashReporterClient::Instance().Attributes();
  std::lock_guard lock(_queueMutex);
  for (const auto& [key, value] : _queue) {
    if (value)
      out[key] = *value;
    else
      out.erase(key);
  }
  return out;
}

}  // namespace Corvane
