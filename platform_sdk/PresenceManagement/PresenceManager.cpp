/*
 * Answers presence queries from two shared maps and asks the platform's REST endpoints for app
 * presences the maps lack. Each REST call first obtains a JWT from the AuthManager, then sends its
 * request with that token, and the reply comes back through the promise chain. Connection states
 * are keyed by persona id but app presences by account id, so an account without an app presence
 * is matched to its persona through the FriendManager. Handlers that touch the maps hold a copy of
 * the manager, which shares those maps, so they can still finish after the caller's handle is
 * gone.
 */
#include "platform_sdk/PresenceManagement/PresenceManager.h"

#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/Exceptions/PubsubExceptions.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/RequestException.h"
#include "platform_sdk/HttpUtilities/Urls.h"
#include "platform_sdk/Model/FailureMessage.h"
#include "platform_sdk/Model/UnixTime.h"

namespace Brennic::Platform::Sdk::PresenceManagement {

using HttpUtilities::Bearer;
using HttpUtilities::Http;
using HttpUtilities::RequestException;
using Model::Presence;

// authManager must not be null, because the REST methods dereference it unchecked; friendManager
// may be null, and ConnectionStateDefault then skips the friend lookup. The configuration becomes
// a shared const object, so copying a manager copies pointers rather than settings.
PresenceManager::PresenceManager(Config::Configuration configuration,
                                 std::shared_ptr<AuthManagement::AuthManager> authManager,
                                 std::shared_ptr<FriendManagement::FriendManager> friendManager, LogFunction logger)
    : maps_(std::make_shared<Maps>()),
      configuration_(std::make_shared<const Config::Configuration>(std::move(configuration))),
      authManager_(std::move(authManager)),
      friendManager_(std::move(friendManager)),
      logFunction_(Redacting(std::move(logger))) {}

std::string PresenceManager::Url(const std::string& path) const {
  return HttpUtilities::PlatformUrl(*configuration_, path);
}

// ---- REST operations -------------------------------------------------------

Promise<Model::SocialSessionToken> PresenceManager::GetSession() {
  // The URL and body are built before the token is requested, so the handlers capture plain values
  // and need neither this object nor its configuration later.
  const std::string url = Url(configuration_->SocialEndpoint);
  Model::SocialSessionRequest body{configuration_->InstallID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) {
        return Http::RequestWithBody<Model::SocialSessionRequest, Model::SocialSessionToken>(body, "POST",
                                                                                             Bearer(jwt), url);
      })
      .Then([](const std::optional<Model::SocialSessionToken>& reply) { return Http::RequireReply(reply, "session request"); });
}

Promise<void> PresenceManager::RevokeSession() {
  const std::string url = Url(configuration_->SocialEndpoint);
  Model::SocialSessionRequest body{configuration_->InstallID};
  // Uses the same endpoint and InstallID body as GetSession; the DELETE method is what makes it a
  // revocation.
  return authManager_->GetUnexpiredJwt().Then(
      [url, body](const std::string& jwt) { return Http::RequestWithBody(body, "DELETE", Bearer(jwt), url); });
}

// The stored record goes back to the caller only. It does not enter the app presence map, which
// FetchFriendPresence, FetchMultipleFriendPresences and UpdateAppPresenceMap fill.
Promise<Model::AppPresence> PresenceManager::UpdateAppPresence(const Model::AppPresenceUpdate& state) {
  const std::string url = Url(configuration_->AppPresenceEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url, state](const std::string& jwt) {
        return Http::RequestWithBody<Model::AppPresenceUpdate, Model::AppPresence>(state, "POST", Bearer(jwt), url);
      })
      .Then([](const std::optional<Model::AppPresence>& reply) { return Http::RequireReply(reply, "app presence update"); });
}

Promise<std::optional<Model::AppPresence>> PresenceManager::GetAppPresence(const std::string& accountId) {
  // The id is escaped because it lands in a query string: "a&b" is sent as a%26b, where a raw
  // ampersand would start a second parameter.
  const std::string url = Url(configuration_->AppPresenceEndpoint + "?account-id=" + Http::EscapeDataString(accountId));
  return authManager_->GetUnexpiredJwt().Then(
      [url](const std::string& jwt) { return Http::Request<Model::AppPresence>("GET", Bearer(jwt), url); });
}

Promise<Model::AppPresencesResponse> PresenceManager::GetAppPresences(const std::vector<std::string>& accountIds) {
  std::string ids;
  for (const auto& id : accountIds) {
    if (!ids.empty()) ids += ",";
    // Each id is escaped on its own while the separating commas stay raw, so {"a&b", "c"} becomes
    // a%26b,c.
    ids += Http::EscapeDataString(id);
  }
  const std::string url = Url(configuration_->AppPresencesEndpoint + "?account-ids=" + ids);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) { return Http::Request<Model::AppPresencesResponse>("GET", Bearer(jwt), url); })
      .Then([](const std::optional<Model::AppPresencesResponse>& reply) {
        // A missing reply counts as an empty response instead of an error, so
        // FetchMultipleFriendPresences then gives the accounts it asked about their connection
        // state defaults.
        return reply.value_or(Model::AppPresencesResponse{});
      });
}

Promise<Model::PresenceSettings> PresenceManager::UpdatePresenceSettings(
    const Model::UpdatePresenceSettingsRequest& request) {
  const std::string url = Url(configuration_->PresenceSettingsEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url, request](const std::string& jwt) {
        return Http::RequestWithBody<Model::UpdatePresenceSettingsRequest, Model::PresenceSettings>(request, "POST",
                                                                                                    Bearer(jwt), url);
      })
      .Then([](const std::optional<Model::PresenceSettings>& reply) { return Http::RequireReply(reply, "presence settings"); });
}

// ---- start-up --------------------------------------------------------------

Promise<void> PresenceManager::InitializeFromSocial(const Model::SocialSessionToken& token,
                                                    std::shared_ptr<RealtimePresence> realtime) {
  logFunction_("Initializing presence from social");
  // This test comes before the null check, so a token without start-up channels succeeds even when
  // there is no realtime service.
  if (token.PresenceInitChannels.empty()) return Promise<void>::Resolved();
  if (!realtime) return Promise<void>::Rejected(Exceptions::PubsubUnreadyException());
  PresenceManager self = *this;
  // The lambda is mutable because SetConnectionState is not const and a captured copy would
  // otherwise be const.
  return realtime->HereNow(token.PresenceInitChannels).Then([self](const HereNowResult& result) mutable {
    // A failed query can arrive as a resolved result with Error set, so it is turned into an
    // exception here, before any member is marked online.
    if (result.Error) throw Exceptions::PubsubFatalException(result.StatusCode, result.ErrorText);
    for (const auto& [channel, members] : result.Members) {
      for (const auto& id : members) {
        // Members are persona ids, the key of the connection state map. Personas absent from the
        // result keep the state they had; nobody is set offline here.
        self.SetConnectionState(id, Presence::ONLINE);
        self.logFunction_("Loaded Presence for " + id);
      }
    }
    self.logFunction_("Finished retrieving presence data from social");
  });
}

// ---- caches ----------------------------------------------------------------

void PresenceManager::SetConnectionState(const std::string& personaId, const std::string& connectionState) {
  maps_->personaId_to_connectionState_map.Set(personaId, connectionState);
}

std::string PresenceManager::ConnectionState(const std::string& personaId) const {
  // A persona that was never recorded reads as offline, so callers need no separate "unknown"
  // case.
  return maps_->personaId_to_connectionState_map.TryGet(personaId).value_or(Presence::OFFLINE);
}

std::string PresenceManager::FromRealtimeAction(const std::optional<std::string>& status) {
  // Only "leave" and "timeout" mean offline. A missing status or another action, such as
  // "state-change", counts as online.
  if (status && (*status == "leave" || *status == "timeout")) return Presence::OFFLINE;
  return Presence::ONLINE;
}

void PresenceManager::UpdateAppPresenceMap(const std::string& accountId, const Model::AppPresence& appPresence) {
  maps_->accountId_to_appPresence_map.Set(accountId, appPresence);
}

void PresenceManager::RemoveAppPresenceFromMap(const std::string& accountId) {
  maps_->accountId_to_appPresence_map.TryRemove(accountId);
}

std::optional<Model::AppPresence> PresenceManager::CachedAppPresence(const std::string& accountId) const {
  // The expiry is not looked at here. A record stays readable until it is replaced, removed by
  // RemoveAppPresenceFromMap or swept out by GetAccountsWithStalePresences.
  return maps_->accountId_to_appPresence_map.TryGet(accountId);
}

std::vector<std::string> PresenceManager::GetAccountsWithStalePresences() {
  // The clock is read once, so all entries are judged against the same second.
  const auto now = Model::UnixTime::NowSeconds();
  std::vector<std::string> stale;
  for (auto& [account, presence] : maps_->accountId_to_appPresence_map.RemoveIf(
           [now](const std::string&, const Model::AppPresence& p) { return p.Expiry.UnixSeconds() <= now; })) {
    stale.push_back(account);
  }
  return stale;
}

Presence PresenceManager::WithAppPresence(const Model::AppPresence& appPresence) const {
  Presence p;
  // The persona id comes from the record itself, so this works for accounts that are not in the
  // friend list too.
  p.ConnectionState = ConnectionState(appPresence.PersonaId);
  p.AppPresence = appPresence;
  return p;
}

Presence PresenceManager::ConnectionStateDefault(const std::string& accountId) const {
  Presence p;
  if (friendManager_) {
    // The connection state map cannot be searched by account id, so the friend's profile supplies
    // the persona id. If the friend or the profile is absent, the default-constructed Presence is
    // returned.
    if (auto f = friendManager_->GetByAccount(accountId); f && f->Profile) {
      p.ConnectionState = ConnectionState(f->Profile->PersonaID);
    }
  }
  return p;
}

// Reads local state only and never sends a request, which is why it can return a value where
// FetchFriendPresence returns a promise.
Presence PresenceManager::GetFriendPresence(const std::string& accountId) const {
  if (auto cached = CachedAppPresence(accountId)) return WithAppPresence(*cached);
  return ConnectionStateDefault(accountId);
}

Promise<Presence> PresenceManager::FetchFriendPresence(const std::string& accountId) {
  if (auto cached = CachedAppPresence(accountId)) return Promise<Presence>::Resolved(WithAppPresence(*cached));
  PresenceManager self = *this;
  const std::string noPresence =
      "No App Presence was set for " + accountId + ". Defaulting to their connection state.";
  return GetAppPresence(accountId).Then(
      [self, accountId, noPresence](const std::optional<Model::AppPresence>& record) mutable {
        if (!record) {
          // The fallback is not stored, so the next fetch for this account asks the platform
          // again.
          self.logFunction_(noPresence);
          return self.ConnectionStateDefault(accountId);
        }
        self.UpdateAppPresenceMap(accountId, *record);
        return self.WithAppPresence(*record);
      },
      [self, accountId, noPresence](std::exception_ptr error) -> Presence {
        try {
          std::rethrow_exception(error);
        } catch (const RequestException& e) {
          // The platform can report "no app presence" as a 404 as well as by an empty reply; both
          // end in the same fallback.
          if (e.IsHttpError && e.StatusCode == 404) {
            self.logFunction_(noPresence);
            return self.ConnectionStateDefault(accountId);
          }
          if (e.IsHttpError) {
            self.logFunction_("Rejecting GetAppPresence promise, request exception occurred: " + e.Response);
          } else {
            self.logFunction_(std::string("Rejecting GetAppPresence promise, as exception occurred: ") + e.what());
          }
          // A bare throw passes on the original exception with its type, so callers can still
          // catch RequestException and read its status code.
          throw;
        } catch (const std::exception& e) {
          self.logFunction_(std::string("Rejecting GetAppPresence promise, as exception occurred: ") + e.what());
          throw;
        }
      });
}

Promise<std::unordered_map<std::string, Presence>> PresenceManager::FetchMultipleFriendPresences(
    std::shared_ptr<std::vector<std::string>> accountIds) {
  using Result = std::unordered_map<std::string, Presence>;
  // A null list is treated as empty and yields an empty map without a request.
  if (!accountIds) accountIds = std::make_shared<std::vector<std::string>>();
  Result result;
  std::vector<std::string> remaining;
  for (const auto& id : *accountIds) {
    // Splits the input: cached accounts go straight into the result, the others are kept for one
    // combined request. With only "a" cached, {"a", "b", "c"} leaves {"b", "c"} to ask for.
    if (auto cached = CachedAppPresence(id)) {
      result.emplace(id, WithAppPresence(*cached));
    } else {
      remaining.push_back(id);
    }
  }
  *accountIds = remaining;
  // The caller's list has already been cut down to the uncached accounts at this point, before the
  // promise is returned.
  if (accountIds->empty()) return Promise<Result>::Resolved(std::move(result));

  PresenceManager self = *this;
  // The handler captures the cached answers by value and the list by shared pointer, so the
  // caller's own list is what gets emptied when the reply arrives.
  return GetAppPresences(remaining)
      .Then([self, accountIds, result](const Model::AppPresencesResponse& reply) mutable {
        auto takeOff = [&](const std::string& account) {
          // Erases every equal entry, so an id listed twice is not picked up again by the leftover
          // loop.
          std::erase(*accountIds, account);
        };
        for (const auto& presence : reply.AppPresences) {
          self.UpdateAppPresenceMap(presence.AccountId, presence);
          // The account id in the reply is the key. emplace keeps an existing entry, so the first
          // answer for an account wins.
          result.emplace(presence.AccountId, self.WithAppPresence(presence));
          takeOff(presence.AccountId);
        }
        for (const auto& failure : reply.Failures) {
          self.logFunction_("No App Presence was set for " + failure.AccountID + ". Error: " + failure.ErrorMessage +
                            ". Defaulting to their connection state.");
          result.emplace(failure.AccountID, self.ConnectionStateDefault(failure.AccountID));
          takeOff(failure.AccountID);
        }
        // Whatever is still listed was neither answered nor reported as failed. It gets the
        // default too, and this has to run before the list is cleared.
        for (const auto& account : *accountIds) result.emplace(account, self.ConnectionStateDefault(account));
        accountIds->clear();
        return result;
      })
      .Catch([self](std::exception_ptr error) -> Result {
        self.logFunction_("Rejecting GetAppPresences promise, as exception occurred: " + ErrorText(error));
        // Rethrown after logging, so the caller's promise rejects with the same exception instead
        // of resolving with a partial map.
        std::rethrow_exception(error);
      });
}

}  // namespace Brennic::Platform::Sdk::PresenceManagement
