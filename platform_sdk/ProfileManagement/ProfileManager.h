#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/promise/Promise.h"
#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/ConcurrentMap.h"
#include "platform_sdk/Model/Profile.h"

namespace Brennic::Platform::Sdk::ProfileManagement {

using platform::promise::Promise;

// Reads platform profiles and keeps them for the manager's life: the own
// profile once, others by account id and persona id in one key space.
class ProfileManager {
 public:
  ProfileManager(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthManager> authManager,
                 LogFunction logger);

  Promise<Model::PrivateProfile> GetOwnProfile();
  Promise<Model::Profile> GetProfileByAccountID(const std::string& accountID);
  Promise<Model::Profile> GetProfileByPersonaID(const std::string& personaID);
  // The name travels form-encoded, which is also its cache key.
  Promise<Model::Profile> GetProfileByDisplayName(const std::string& displayName);
  Promise<Model::ProfileMulti> GetProfilesByAccountIDs(const std::vector<std::string>& accountIDs);
  Promise<Model::ProfileMulti> GetProfilesByPersonaIDs(const std::vector<std::string>& personaIDs);

  // One profile at endpoint + "/" + the path segment; cached under key.
  Promise<Model::Profile> GetProfile(const std::string& endpoint, const std::string& key, const std::string& segment);
  Promise<Model::ProfileMulti> GetMultiProfile(const std::string& endpoint, const std::string& idsKey,
                                               const std::vector<std::string>& ids);

  // A cached profile by account id or persona id.
  std::optional<Model::Profile> Cached(const std::string& id) const { return profileMap_->TryGet(id); }

 private:
  struct Own {
    std::mutex mu;
    std::optional<Model::PrivateProfile> profile;
  };
  using ProfileMap = Model::ConcurrentMap<std::string, Model::Profile>;
  static void Store(ProfileMap& map, const Model::Profile& profile);

  std::shared_ptr<ProfileMap> profileMap_;
  std::shared_ptr<Own> ownProfile_;
  Config::Configuration configuration_;
  std::shared_ptr<AuthManagement::AuthManager> authManager_;
  LogFunction logFunction_;
};

}  // namespace Brennic::Platform::Sdk::ProfileManagement
