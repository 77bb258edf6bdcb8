#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/promise/Promise.h"
#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/FriendManagement/FriendManager.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/AppPresence.h"
#include "platform_sdk/Model/ConcurrentMap.h"
#include "platform_sdk/Model/PresenceSettings.h"
#include "platform_sdk/Model/SocialSession.h"
#include "platform_sdk/PresenceManagement/RealtimePresence.h"

namespace Brennic::Platform::Sdk::PresenceManagement {

using platform::promise::Promise;

// Other players' presence (connection states from the realtime service, app
// presences from the platform with their expiry), the player's presence
// settings and the realtime session token. A PresenceManager is a handle:
// copies share the caches.
class PresenceManager {
 public:
  PresenceManager(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthManager> authManager,
                  std::shared_ptr<FriendManagement::FriendManager> friendManager, LogFunction logger);

  Promise<Model::SocialSessionToken> GetSession();
  Promise<void> RevokeSession();
  Promise<Model::AppPresence> UpdateAppPresence(const Model::AppPresenceUpdate& state);
  // None when the platform sends no record.
  Promise<std::optional<Model::AppPresence>> GetAppPresence(const std::string& accountId);
  Promise<Model::AppPresencesResponse> GetAppPresences(const std::vector<std::string>& accountIds);
  Promise<Model::PresenceSettings> UpdatePresenceSettings(const Model::UpdatePresenceSettingsRequest& request);

  // Marks every member of the token's presence start-up channels online.
  Promise<void> InitializeFromSocial(const Model::SocialSessionToken& token, std::shared_ptr<RealtimePresence> realtime);

  Model::Presence GetFriendPresence(const std::string& accountId) const;
  // A missing app presence (none, HTTP 404) falls back to the connection
  // state; other failures reject.
  Promise<Model::Presence> FetchFriendPresence(const std::string& accountId);
  // Takes each account it answers for off accountIds (empty once resolved).
  Promise<std::unordered_map<std::string, Model::Presence>> FetchMultipleFriendPresences(
      std::shared_ptr<std::vector<std::string>> accountIds);

  void SetConnectionState(const std::string& personaId, const std::string& connectionState);
  std::string ConnectionState(const std::string& personaId) const;
  static std::string FromRealtimeAction(const std::optional<std::string>& status);
  void UpdateAppPresenceMap(const std::string& accountId, const Model::AppPresence& appPresence);
  void RemoveAppPresenceFromMap(const std::string& accountId);
  std::optional<Model::AppPresence> CachedAppPresence(const std::string& accountId) const;
  // Removes every app presence at or past its expiry; their account ids.
  std::vector<std::string> GetAccountsWithStalePresences();

 private:
  struct Maps {
    Model::ConcurrentMap<std::string, std::string> personaId_to_connectionState_map;
    Model::ConcurrentMap<std::string, Model::AppPresence> accountId_to_appPresence_map;
  };

  std::string Url(const std::string& path) const;
  // {the friend's connection state or "offline", no app presence}.
  Model::Presence ConnectionStateDefault(const std::string& accountId) const;
  Model::Presence WithAppPresence(const Model::AppPresence& appPresence) const;

  std::shared_ptr<Maps> maps_;
  std::shared_ptr<const Config::Configuration> configuration_;
  std::shared_ptr<AuthManagement::AuthManager> authManager_;
  std::shared_ptr<FriendManagement::FriendManager> friendManager_;
  LogFunction logFunction_;
};

}  // namespace Brennic::Platform::Sdk::PresenceManagement
