/*
 * Answers web requests inside the process, from fixed replies, files of the content folder or the
 * endpoint registry. Send tries the fixed paths first; other URLs take two trips through
 * OnMainThread, one to read the endpoint's delay and one to get its answer, with the delay slept
 * in between on the calling thread. The registry is touched only inside those trips. Separately, a
 * mutex-guarded slot holds the installed gateway, which Install and Installed give access to in
 * development builds only.
 */
#include "net/offline/OfflineGateway.h"

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>

#include "common/Log.h"
#include "engine/Application.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/ScriptedTransport.h"
#include "platform/net/HttpClient.h"

namespace Corvane {
namespace {

using Tolvar::WebManager::WebRequest;
using Tolvar::WebManager::WebResponse;

constexpr const char* kOfflineGatewayTag = "OfflineGateway";

// Function-local statics are built on first use, so the slot and its mutex do not depend on the
// initialisation order of other files. Hold this mutex for every access to InstalledSlot.
std::mutex& InstalledMutex() {
  static std::mutex m;
  return m;
}
std::shared_ptr<const OfflineGateway>& InstalledSlot() {
  static std::shared_ptr<const OfflineGateway> slot;
  return slot;
}

WebResponse Reply(int status, std::string body, const char* type = "application/json") {
  WebResponse r;
  r.status = status;
  r.headers.Set("Content-Type", type);
  r.body = std::move(body);
  return r;
}

std::string Url(const std::string& path) { return std::string(OfflineGateway::kBaseUrl) + path; }

// A path below the content folder: relative, no "..", no NUL, no backslash.
bool SafeRelative(const std::string& relative) {
  // The ".." test goes by path component: "Audio/../x" is refused, while a name that merely
  // contains two dots, such as "a..b", passes.
  if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos ||
      relative.find('\\') != std::string::npos)
    return false;
  for (const auto& part : std::filesystem::path(relative))
    if (part == "..") return false;
  return true;
}

WebResponse AnswerFromEndpoint(OfflineEndpointRegistry& registry, const WebRequest& request);

}  // namespace

// A registry passed in gets a deleter that does nothing: the caller still owns it and must keep it
// alive while the gateway or a queued task can use it. The constructing thread is recorded as the
// main thread.
OfflineGateway::OfflineGateway(std::filesystem::path contentFolder,
                               platform::promise::Dispatcher toMainThread, OfflineEndpointRegistry* registry)
    : _contentFolder(std::move(contentFolder)),
      _registry(registry ? std::shared_ptr<OfflineEndpointRegistry>(registry, [](OfflineEndpointRegistry*) {})
                         : std::make_shared<OfflineEndpointRegistry>()),
      _mainThread(std::this_thread::get_id()),
      _toMainThread(std::move(toMainThread)) {}

OfflineGateway::~OfflineGateway() = default;

bool OfflineGateway::Install(std::shared_ptr<const OfflineGateway> gateway) {
  // A shipped build has no offline mode.
  if (!engine::Application::isDevelopmentBuild()) return false;
  std::lock_guard lock(InstalledMutex());
  // Replaces any gateway installed before; whoever still holds the earlier one keeps it alive
  // through their own shared_ptr.
  InstalledSlot() = std::move(gateway);
  return true;
}

void OfflineGateway::Uninstall() {
  std::lock_guard lock(InstalledMutex());
  InstalledSlot().reset();
}

std::shared_ptr<const OfflineGateway> OfflineGateway::Installed() {
  if (!engine::Application::isDevelopmentBuild()) return nullptr;
  std::lock_guard lock(InstalledMutex());
  return InstalledSlot();
}

std::string OfflineGateway::ConfigDocument() {
  boost::json::object paths;
  // Parts in braces, here and in the bundle formats below, go out literally; nothing in this
  // method fills them in.
  paths["locs"] = Url("/locs/{locale}");
  paths["heartbeat"] = Url("/heartbeat");
  paths["AndroidAssetBundleManifest"] = Url("/content/AssetBundles/AssetBundleManifest");
  paths["AndroidAudioManifest"] = Url("/content/Audio/AudioManifest.json");
  paths["AndroidAssetBundleFormat"] = Url("/content/AssetBundles/{bundleName}?hash={hash}");
  paths["AndroidAudioBundleFormat"] = Url("/content/Audio/{bundleName}?hash={hash}");
  // The second text is the endpoint's name below "/teams/", so teams_create_v2.0 leads to
  // "/teams/create" under kBaseUrl.
  for (const auto& [key, endpoint] : std::initializer_list<std::pair<const char*, const char*>>{
           {"teams_feature_unlocked_v2.0", "featureUnlocked"},
           {"teams_create_v2.0", "create"},
           {"teams_get_team_v2.1", "getTeam"},
           {"teams_update_v2.0", "update"},
           {"teams_search_v2.0", "search"},
           {"teams_request_to_join_v2.0", "requestToJoin"},
           {"teams_leave_v2.0", "leave"},
           {"teams_change_rank_v2.0", "changeRank"},
           {"teams_respond_to_join_request_v2.0", "respondToJoinRequest"},
           {"teams_kick_member_v2.0", "kickMember"},
           {"teams_get_muted_players_v2.0", "getMutedPlayers"},
           {"teams_mute_player_v2.0", "mutePlayer"},
           {"teams_unmute_player_v2.0", "unmutePlayer"},
       })
    paths[key] = Url(std::string("/teams/") + endpoint);
  for (const auto& [key, endpoint] : std::initializer_list<std::pair<const char*, const char*>>{
           {"teams_crafting_get_donation_request_v2.0", "getDonationRequest"},
           {"teams_crafting_get_donations_request_v2.0", "getDonationRequests"},
           {"teams_crafting_create_donation_request_v2.0", "createDonationRequest"},
           {"teams_crafting_donate_to_request_v2.0", "donateToRequest"},
           {"teams_crafting_claim_donation_request_v2.0", "claimDonationRequest"},
       })
    paths[key] = Url(std::string("/teams/crafting/") + endpoint);
  paths["features"] = Url("/features");
  paths["get_feed_for_player_v2.0"] = Url("/deckfeed/get");
  paths["mark_decks_viewed_v2.0"] = Url("/deckfeed/viewed");
  paths["locker_get_lockers_by_type_v2.0"] = Url("/locker/getLockersByType/v2.0");
  paths["get_forge_for_player_v2.0"] = Url("/forgelocker");
  boost::json::object config;
  config["Version"] = "offline";
  config["Timeout"] = 10000;
  config["MaxRetries"] = 1;
  config["RefreshSeconds"] = 5;
  config["MaintenanceMode"] = false;
  config["Paths"] = std::move(paths);
  return boost::json::serialize(config);
}

WebResponse OfflineGateway::Send(const WebRequest& request) const {
  const std::string path = Tolvar::WebManager::ScriptedTransport::PathOf(request.url);
  if (path == "/config") return Reply(200, ConfigDocument());
  if (path == "/generate_204") return Reply(204, "", "text/plain");
  if (path == "/heartbeat") {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return Reply(200, R"({"success":true,"payload":{"heartbeatIntervalSeconds":30,"epochMilliseconds":)" +
                          std::to_string(now) + "}}");
  }
  if (path.starts_with("/locs/")) {
    boost::json::object texts;
    // Skips the six characters of "/locs/", so "/locs/en-US" reports the locale "en-US".
    texts["Locale"] = path.substr(6);
    texts["LocMap"] = boost::json::object();
    return Reply(200, boost::json::serialize(texts));
  }
  if (path.starts_with("/content/")) return ContentFile(path.substr(9));

  // The delay is waited here, on the attempt's thread, between reading it
  // and answering: the main thread goes on meanwhile.
  const float delay = OnMainThread<float>(request, [url = request.url](OfflineEndpointRegistry& registry) {
    OfflineEndpointRegistry::Feature* feature = nullptr;
    OfflineEndpointRegistry::Endpoint* endpoint = nullptr;
    registry.Get(url, feature, endpoint);
    if (!feature || !endpoint || !feature->Enabled() || !endpoint->HasDelay()) return 0.0f;
    return endpoint->DelaySeconds();
  });
  if (delay > 0.0f) {
    const auto wait = std::chrono::duration<double>(delay);
    // A delay that reaches the time-out ends as one without calling the endpoint: with a delay of
    // 5 seconds and a time-out of 3, the thread sleeps 3 seconds and throws.
    if (wait >= request.timeout) {
      std::this_thread::sleep_for(request.timeout);
      throw platform::net::HttpError(platform::net::HttpFailure::Timeout, "The operation has timed out");
    }
    std::this_thread::sleep_for(wait);
  }
  return OnMainThread<WebResponse>(request, [request](OfflineEndpointRegistry& registry) {
    return AnswerFromEndpoint(registry, request);
  });
}

template <class R>
R OfflineGateway::OnMainThread(const WebRequest& request,
                               std::function<R(OfflineEndpointRegistry&)> fn) const {
  // Queueing from the main thread would deadlock until the time-out, as the thread would be
  // waiting for a task that only it can run.
  if (std::this_thread::get_id() == _mainThread) return fn(*_registry);
  // Shared with the task, so a task that runs after the caller has given up still has a promise to
  // fill.
  auto answer = std::make_shared<std::promise<R>>();
  std::future<R> reply = answer->get_future();
  _toMainThread([registry = _registry, fn = std::move(fn), answer] {
    try {
      answer->set_value(fn(*registry));
    } catch (...) {
      // Keeps the exception from escaping into the main thread's queue; reply.get() throws it
      // again on the waiting thread.
      answer->set_exception(std::current_exception());
    }
  });
  // Giving up does not cancel the queued task: it can still run later and change endpoint state,
  // though nobody reads its answer.
  if (reply.wait_for(request.timeout) != std::future_status::ready)
    throw platform::net::HttpError(platform::net::HttpFailure::Timeout, "The operation has timed out");
  return reply.get();
}

namespace {

// Checks in a fixed order: no enabled endpoint, then an injected error, then the real call. An
// injected error returns before Call, so the endpoint's state stays untouched.
WebResponse AnswerFromEndpoint(OfflineEndpointRegistry& registry, const WebRequest& request) {
  OfflineEndpointRegistry::Feature* feature = nullptr;
  OfflineEndpointRegistry::Endpoint* endpoint = nullptr;
  registry.Get(request.url, feature, endpoint);
  if (feature == nullptr || endpoint == nullptr || !feature->Enabled())
    return Reply(404, R"({"success":false,"payload":null,"error":null})");
  const Maybe<EndpointError> error = endpoint->Error();
  if (error.IsJust()) {
    const EndpointError& e = error.Value();
    return EndpointError::PatternMatch<WebResponse>(
        e.Type, [] { return Reply(500, "", "text/plain"); },
        [&] {
          return Reply(200,
                       boost::json::serialize(endpoint->GetErrorResponse(static_cast<ApiErrorCode>(e.Code))));
        });
  }
  Tolvar::WebManager::Utf8StringWriter writer(request.body);
  boost::json::value envelope;
  // An API error is still a 200 reply, with its code in the envelope. Other standard exceptions
  // are logged and become a 400, so a failing endpoint does not end the exchange with an
  // exception.
  try {
    envelope = endpoint->Call(&writer);
  } catch (const ApiErrorException& e) {
    envelope = endpoint->GetErrorResponse(e.Code());
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kOfflineGatewayTag, std::string("An emulated endpoint failed: ") + e.what());
    return Reply(400, R"({"success":false,"payload":null,"error":null})");
  }
  return Reply(200, boost::json::serialize(envelope));
}

}  // namespace

WebResponse OfflineGateway::ContentFile(const std::string& relative) const {
  if (!SafeRelative(relative)) return Reply(404, "", "text/plain");
  const std::filesystem::path file = _contentFolder / relative;
  std::ifstream in(file, std::ios::binary);
  std::error_code ec;
  // Opening a directory as a stream succeeds on some platforms, hence the second test. The
  // error_code overload reports a failed lookup as false instead of throwing.
  if (!in || !std::filesystem::is_regular_file(file, ec)) return Reply(404, "", "text/plain");
  std::ostringstream bytes;
  // An empty file sets the fail bit on bytes, but str() still returns an empty text, so the reply
  // is a 200 with no body.
  bytes << in.rdbuf();
  return Reply(200, bytes.str(), "application/octet-stream");
}

}  // namespace Corvane
