/*
 * Fetches profiles over HTTP and answers repeat look-ups from memory. Single look-ups funnel into
 * GetProfile and list look-ups into GetMultiProfile; both try profileMap_ first, then chain a
 * token request, a GET and a step that stores the reply. The own profile is kept apart in
 * ownProfile_, under its own mutex. Continuations capture the caches and the logger, not the
 * manager, so a reply may arrive after the manager is gone. Failed requests are logged, rethrown
 * and leave no cache entry.
 */
#include "platform_sdk/ProfileManagement/ProfileManager.h"

#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"

namespace Brennic::Platform::Sdk::ProfileManagement {

using HttpUtilities::Http;

// The logger is wrapped once here, so the messages below, which carry ids and error texts, all go
// through Redacting.
ProfileManager::ProfileManager(Config::Configuration configuration,
                               std::shared_ptr<AuthManagement::AuthManager> authManager, LogFunction logger)
    : profileMap_(std::make_shared<ProfileMap>()),
      ownProfile_(std::make_shared<Own>()),
      configuration_(std::move(configuration)),
      authManager_(std::move(authManager)),
      logFunction_(Redacting(std::move(logger))) {}

// Static, so continuations can call it with nothing but the map. A profile with both ids gets two
// entries; an empty id is skipped, as otherwise such profiles would overwrite each other under the
// empty key.
void ProfileManager::Store(ProfileMap& map, const Model::Profile& profile) {
  if (!profile.AccountID.empty()) map.Set(profile.AccountID, profile);
  if (!profile.PersonaID.empty()) map.Set(profile.PersonaID, profile);
}

Promise<Model::PrivateProfile> ProfileManager::GetOwnProfile() {
  logFunction_("Retriving self-profile");
  {
    // The lock covers the cache check only, not the request. Calls made before the first reply
    // therefore each send a request, and the reply stored last stays.
    std::lock_guard lock(ownProfile_->mu);
    if (ownProfile_->profile) return Promise<Model::PrivateProfile>::Resolved(*ownProfile_->profile);
  }
  auto own = ownProfile_;
  auto log = logFunction_;
  const std::string url = HttpUtilities::PlatformUrl(configuration_, configuration_.ProfileEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::PrivateProfile>("GET", HttpUtilities::Bearer(jwt), url);
      })
      .Then(
          [own](const std::optional<Model::PrivateProfile>& reply) {
            // Throwing here skips the store and lands in the Catch below, so the next call asks
            // the service again.
            if (!reply) throw Exceptions::PlatformException(false, "empty reply to the own profile request");
            std::lock_guard lock(own->mu);
            own->profile = *reply;
            return *reply;
          })
      .Catch(
          [log](std::exception_ptr error) -> Model::PrivateProfile {
            log("Failed to retrieve self profile " + ErrorText(error));
            // Rethrowing keeps the promise rejected; returning a value would turn the failure into
            // a success.
            std::rethrow_exception(error);
          });
}

Promise<Model::Profile> ProfileManager::GetProfileByAccountID(const std::string& accountID) {
  // The raw id is the cache key because Store files replies under raw ids; only the path gets the
  // escaped form. "a/b" is looked up as a/b but requested as a%2Fb, so it stays one path segment.
  return GetProfile(configuration_.ProfileByAccountEndpoint, accountID, Http::EscapeDataString(accountID));
}

Promise<Model::Profile> ProfileManager::GetProfileByPersonaID(const std::string& personaID) {
  return GetProfile(configuration_.ProfileByPersonaEndpoint, personaID, Http::EscapeDataString(personaID));
}

Promise<Model::Profile> ProfileManager::GetProfileByDisplayName(const std::string& displayName) {
  // Form encoding turns a space into a plus sign: "Ann Lee" is requested as Ann+Lee.
  const std::string encoded = Http::UrlEncode(displayName);
  return GetProfile(configuration_.ProfileByDisplayNameEndpoint, encoded, encoded);
}

Promise<Model::Profile> ProfileManager::GetProfile(const std::string& endpoint, const std::string& key,
                                                   const std::string& segment) {
  logFunction_("Retrieving Profile for " + key);
  // A hit needs neither a token nor a request.
  if (auto cached = profileMap_->TryGet(key)) return Promise<Model::Profile>::Resolved(*cached);
  auto map = profileMap_;
  auto log = logFunction_;
  const std::string url = HttpUtilities::PlatformUrl(configuration_, endpoint + "/" + segment);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::Profile>("GET", HttpUtilities::Bearer(jwt), url);
      })
      .Then(
          [map](const std::optional<Model::Profile>& reply) {
            // Checked before Store, so an incomplete profile never reaches the cache.
            if (!reply || reply->PersonaID.empty()) {
              throw Exceptions::PlatformException(false, "profile reply without a persona id");
            }
            Store(*map, *reply);
            return *reply;
          })
      .Catch(
          [log, key](std::exception_ptr error) -> Model::Profile {
            log("Failed to retrieve profile for " + key + ": " + ErrorText(error));
            std::rethrow_exception(error);
          });
}

Promise<Model::ProfileMulti> ProfileManager::GetProfilesByAccountIDs(const std::vector<std::string>& accountIDs) {
  return GetMultiProfile(configuration_.MultiProfilesByAccountIDs, "accountIDs", accountIDs);
}

Promise<Model::ProfileMulti> ProfileManager::GetProfilesByPersonaIDs(const std::vector<std::string>& personaIDs) {
  return GetMultiProfile(configuration_.MultiProfilesByPersonaIDs, "personaIDs", personaIDs);
}

Promise<Model::ProfileMulti> ProfileManager::GetMultiProfile(const std::string& endpoint, const std::string& idsKey,
                                                             const std::vector<std::string>& ids) {
  logFunction_("Retrieving Profile for Several IDs");
  std::vector<Model::Profile> collected;
  std::string missing;
  for (const auto& id : ids) {
    if (auto cached = profileMap_->TryGet(id)) {
      collected.push_back(*cached);
    } else {
      // Commas separate ids, so each id is escaped before it is joined: "x,y" and "z" travel as
      // x%2Cy,z.
      if (!missing.empty()) missing += ",";
      missing += Http::EscapeDataString(id);
    }
  }
  // An empty id list ends here too, with an empty result.
  if (missing.empty()) return Promise<Model::ProfileMulti>::Resolved(Model::ProfileMulti(std::move(collected)));

  auto map = profileMap_;
  auto log = logFunction_;
  const std::string url = HttpUtilities::PlatformUrl(configuration_, endpoint + "?" + idsKey + "=" + missing);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::ProfileMulti>("GET", HttpUtilities::Bearer(jwt), url);
      })
      .Then(
          [map, collected](const std::optional<Model::ProfileMulti>& reply) {
            // An empty reply counts as no profiles instead of an error, so the cached ones still
            // reach the caller.
            Model::ProfileMulti result = reply.value_or(Model::ProfileMulti{});
            for (const auto& p : result.Profiles) Store(*map, p);
            // Cached profiles follow the fetched ones, so the order of the request is lost: a, b,
            // c with b cached gives a, c, b. Callers must match by id, not by position.
            result.Profiles.insert(result.Profiles.end(), collected.begin(), collected.end());
            return result;
          })
      .Catch(
          [log](std::exception_ptr error) -> Model::ProfileMulti {
            log("Failed to retrieve profile list " + ErrorText(error));
            // A failed request rejects the whole look-up, including the profiles found in the
            // cache.
            std::rethrow_exception(error);
          });
}

}  // namespace Brennic::Platform::Sdk::ProfileManagement
