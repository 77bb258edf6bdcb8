/*
 * Sends the player's friend, invite and block requests to the platform and mirrors friends and
 * pending invites in shared in-memory maps. A REST operation first obtains an unexpired JWT, then
 * makes its request, and touches the maps only in a later continuation, once the platform has
 * answered. Friends sit in two maps, by account and by channel, which have to change together
 * through Put, Remove and InitFriendCache. Profiles come from the profile manager and are attached
 * before a friend or incoming invite retrieved here is stored. The continuations that use the maps
 * hold a copy of the handle, which keeps those maps alive until they run.
 */
#include "platform_sdk/FriendManagement/FriendManager.h"

#include <cctype>
#include <unordered_map>

#include "platform_sdk/Exceptions/ArgumentException.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "platform_sdk/HttpUtilities/Http.h"
#include "platform_sdk/HttpUtilities/Urls.h"
#include "platform_sdk/HttpUtilities/Utf8.h"
#include "platform_sdk/Model/FailureMessage.h"

namespace Brennic::Platform::Sdk::FriendManagement {

using HttpUtilities::Bearer;
using HttpUtilities::Http;

namespace {

// Length in characters (code points) of UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
  std::size_t n = 0;
  for (unsigned char c : text) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
    // characters. The five bytes C3 A9 74 C3 A9 give 3.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

// A refused text as its error message quotes it: as it is when it is UTF-8,
// otherwise only that fact (the message must itself be text).
std::string Quoted(const std::string& text) {
  return HttpUtilities::IsValidUtf8(text) ? text : "not valid UTF-8";
}

bool IsBlank(const std::string& text) {
  // The unsigned type matters: std::isspace is undefined for negative values, which bytes from
  // 0x80 up would be where char is signed.
  for (unsigned char c : text) {
    if (!std::isspace(c)) return false;
  }
  // Empty text also ends here and counts as blank, which BlocksQuery relies on to leave out an
  // empty since.
  return true;
}


}  // namespace

// Configuration is moved into a shared const object, so copies of the handle made for
// continuations share it instead of duplicating it. The logger is wrapped by Redacting before it
// is stored, so each log line written here goes through that wrapper.
FriendManager::FriendManager(std::shared_ptr<AuthManagement::AuthManager> authManager,
                             Config::Configuration configuration,
                             std::shared_ptr<ProfileManagement::ProfileManager> profileManager, LogFunction logger)
    : caches_(std::make_shared<Caches>()),
      authManager_(std::move(authManager)),
      configuration_(std::make_shared<const Config::Configuration>(std::move(configuration))),
      profileManager_(std::move(profileManager)),
      logFunction_(Redacting(std::move(logger))) {
  InitFriendCache();
  InitInviteCache();
}

std::string FriendManager::Url(const std::string& path) const {
  return HttpUtilities::PlatformUrl(*configuration_, path);
}

// The UTF-8 check has to come first, because CharacterCount just skips continuation bytes: "Ann"
// followed by a stray 0x80 would count as 3 and pass.
bool FriendManager::ValidateBrennicID(const std::string& id) {
  if (!HttpUtilities::IsValidUtf8(id)) return false;
  const std::size_t n = CharacterCount(id);
  return n >= 1 && n <= 26;
}

// The limit is on characters, not bytes, so 60 two-byte letters pass although they take 120 bytes.
bool FriendManager::ValidateDisplayName(const std::string& displayName) {
  if (!HttpUtilities::IsValidUtf8(displayName)) return false;
  const std::size_t n = CharacterCount(displayName);
  return n >= 1 && n <= 60;
}

// ---- cache operations ------------------------------------------------------

void FriendManager::Put(const Model::Friend& friendRecord) {
  // Both maps hold the whole record, so a changed friend has to be stored again through here;
  // updating one map alone would make the two look-ups disagree.
  caches_->AccountIDToFriendMap.Set(friendRecord.AccountID, friendRecord);
  caches_->ChannelToFriendMap.Set(friendRecord.ChannelID, friendRecord);
}

// The account map goes first because the removed record supplies the ChannelID needed for the
// second map. An unknown account changes nothing and returns no value.
std::optional<Model::Friend> FriendManager::Remove(const std::string& accountID) {
  auto removed = caches_->AccountIDToFriendMap.TryRemove(accountID);
  if (removed) caches_->ChannelToFriendMap.TryRemove(removed->ChannelID);
  return removed;
}

std::optional<Model::Friend> FriendManager::GetByAccount(const std::string& accountID) const {
  return caches_->AccountIDToFriendMap.TryGet(accountID);
}

// The result is a copy, as with the other getters; changing it does not change the cache.
std::optional<Model::Friend> FriendManager::GetByChannel(const std::string& channelID) const {
  return caches_->ChannelToFriendMap.TryGet(channelID);
}

// Reads the account map alone, since the channel map holds the same friends again.
std::vector<Model::Friend> FriendManager::GetFriends() const { return caches_->AccountIDToFriendMap.Values(); }

std::vector<Model::FriendInviteIncoming> FriendManager::GetIncomingInvites() const {
  return caches_->IncomingInvites.Values();
}

std::vector<Model::FriendInviteOutgoing> FriendManager::GetOutgoingInvites() const {
  return caches_->OutgoingInvites.Values();
}

void FriendManager::AddIncomingInvite(const Model::FriendInviteIncoming& invite) {
  // The log line is written only when TryAdd reports that the invite went in.
  if (caches_->IncomingInvites.TryAdd(invite.InviteID, invite)) logFunction_("Added incoming friend invite");
}

void FriendManager::AddOutgoingInvite(const Model::FriendInviteOutgoing& invite) {
  if (caches_->OutgoingInvites.TryAdd(invite.InviteID, invite)) logFunction_("Added outgoing friend invite.");
}

bool FriendManager::RemoveIncomingInvite(const std::string& inviteID,
                                         std::optional<Model::FriendInviteIncoming>& removed) {
  // Cleared before the early return, so a caller that reuses the variable never sees an invite
  // from a previous call after a false result.
  removed.reset();
  if (inviteID.empty()) return false;
  removed = caches_->IncomingInvites.TryRemove(inviteID);
  return removed.has_value();
}

bool FriendManager::RemoveOutgoingInvite(const std::string& inviteID,
                                         std::optional<Model::FriendInviteOutgoing>& removed) {
  removed.reset();
  if (inviteID.empty()) return false;
  removed = caches_->OutgoingInvites.TryRemove(inviteID);
  return removed.has_value();
}

// Adds to what is already cached and does not drop friends absent from the list. A full reload
// therefore needs InitFriendCache first, as RetrieveFriendList does.
Promise<void> FriendManager::InitializeFriends(const std::vector<Model::Friend>& friends) {
  logFunction_("Initializing friends list");
  for (const auto& f : friends) {
    logFunction_("Loading Friend: " + f.AccountID);
    Put(f);
  }
  return Promise<void>::Resolved();
}

// Unlike InitializeFriends this swaps the whole set: the new map is built aside and then handed
// over. If two invites carry the same InviteID, the later one wins.
Promise<void> FriendManager::InitializeIncomingInvites(const std::vector<Model::FriendInviteIncoming>& invites) {
  std::unordered_map<std::string, Model::FriendInviteIncoming> map;
  for (const auto& i : invites) map[i.InviteID] = i;
  caches_->IncomingInvites.ReplaceWith(std::move(map));
  return Promise<void>::Resolved();
}

// Replaces all outgoing invites in the same way, so an empty list empties the cache.
Promise<void> FriendManager::InitializeOutgoingInvites(const std::vector<Model::FriendInviteOutgoing>& invites) {
  std::unordered_map<std::string, Model::FriendInviteOutgoing> map;
  for (const auto& i : invites) map[i.InviteID] = i;
  caches_->OutgoingInvites.ReplaceWith(std::move(map));
  return Promise<void>::Resolved();
}

// The maps are shared, so clearing them affects all copies of this handle, not just this one.
void FriendManager::InitFriendCache() {
  caches_->AccountIDToFriendMap.Clear();
  caches_->ChannelToFriendMap.Clear();
}

void FriendManager::InitInviteCache() {
  caches_->IncomingInvites.Clear();
  caches_->OutgoingInvites.Clear();
}

// The friend is stored only after the profile has arrived. SendInvite and AcceptFriendInvite both
// finish through here, so a new friendship reaches both friend maps by the same path.
Promise<Model::Friend> FriendManager::CompleteFriending(const Model::Friend& friendRecord) {
  FriendManager self = *this;
  return profileManager_->GetProfileByAccountID(friendRecord.AccountID)
      .Then([self, friendRecord](const Model::Profile& profile) mutable {
        // Works on a copy, since the captured record is the one the platform sent without this
        // profile.
        Model::Friend completed = friendRecord;
        completed.Profile = profile;
        self.Put(completed);
        return completed;
      });
}

// ---- REST operations -------------------------------------------------------

Promise<std::vector<Model::Profile>> FriendManager::FetchProfiles(const std::vector<std::string>& accountIDs) const {
  std::vector<Promise<Model::ProfileMulti>> batches;
  // Cuts the ids into runs of at most kProfileBatch: 120 ids give 0 to 50, 50 to 100 and 100 to
  // 120. No ids give no batches and so no profile request.
  for (std::size_t start = 0; start < accountIDs.size(); start += kProfileBatch) {
    const std::size_t end = std::min(accountIDs.size(), start + kProfileBatch);
    std::vector<std::string> batch(accountIDs.begin() + static_cast<std::ptrdiff_t>(start),
                                   accountIDs.begin() + static_cast<std::ptrdiff_t>(end));
    batches.push_back(profileManager_->GetProfilesByAccountIDs(batch));
  }
  // Joins the batches into one flat list. Callers match profiles by AccountID, so neither the
  // order nor an id without a profile matters to them.
  return platform::promise::All(batches).Then([](const std::vector<Model::ProfileMulti>& replies) {
    std::vector<Model::Profile> profiles;
    for (const auto& r : replies) profiles.insert(profiles.end(), r.Profiles.begin(), r.Profiles.end());
    return profiles;
  });
}

// Loads the list, then the profiles, and only then touches the cache. A failure in either request
// therefore leaves the friends cached before as they were.
Promise<void> FriendManager::RetrieveFriendList() {
  FriendManager self = *this;
  const std::string url = Url(configuration_->FriendListEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) { return Http::Request<Model::FriendsListResponse>("GET", Bearer(jwt), url); })
      .Then([self](const std::optional<Model::FriendsListResponse>& reply) {
        // Shared because this step fills the list and the next continuation attaches the profiles.
        // The index maps an account id to its position in that list.
        auto friends = std::make_shared<std::vector<Model::Friend>>();
        std::unordered_map<std::string, std::size_t> index;
        std::vector<std::string> ids;
        // A reply without a body counts as an empty list, which ends with an empty friend cache.
        for (const auto& f : reply ? reply->Friends : std::vector<Model::Friend>{}) {
          self.logFunction_("Add friend to map: " + f.AccountID);
          // A repeated account takes over the earlier position: a, b and a newer a give two
          // friends, the newer a and then b.
          if (auto it = index.find(f.AccountID); it != index.end()) {
            (*friends)[it->second] = f;
          } else {
            index.emplace(f.AccountID, friends->size());
            friends->push_back(f);
          }
          ids.push_back(f.AccountID);
        }
        self.logFunction_("Retrieve friend profiles");
        return self.FetchProfiles(ids).Then([self, friends, index](const std::vector<Model::Profile>& profiles) mutable {
          for (const auto& p : profiles) {
            // A friend for whom no profile came back is still stored, just without one attached
            // here.
            if (auto it = index.find(p.AccountID); it != index.end()) (*friends)[it->second].Profile = p;
          }
          // Must come after the profiles and before InitializeFriends, which only adds: without
          // this step, friends no longer on the platform's list would stay cached.
          self.InitFriendCache();
          return self.InitializeFriends(*friends);
        });
      });
}

// Follows the same order as RetrieveFriendList: request, profiles, then the cache in one
// replacement.
Promise<void> FriendManager::RetrieveIncomingInvites() {
  FriendManager self = *this;
  const std::string url = Url(configuration_->IncomingFriendInvitesEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::FriendInvitesIncomingResponse>("GET", Bearer(jwt), url);
      })
      .Then([self](const std::optional<Model::FriendInvitesIncomingResponse>& reply) {
        // One invite per sender: a later one replaces an earlier one.
        auto bySender = std::make_shared<std::unordered_map<std::string, Model::FriendInviteIncoming>>();
        std::vector<std::string> ids;
        // The order of the reply decides which invite survives. With i1 and i2 from s and i3 from
        // t, i2 and i3 remain.
        for (const auto& i : reply ? reply->Invites : std::vector<Model::FriendInviteIncoming>{}) {
          (*bySender)[i.SenderAccountID] = i;
          ids.push_back(i.SenderAccountID);
        }
        return self.FetchProfiles(ids).Then([self, bySender](const std::vector<Model::Profile>& profiles) mutable {
          for (const auto& p : profiles) {
            if (auto it = bySender->find(p.AccountID); it != bySender->end()) it->second.Profile = p;
          }
          // The map's iteration order is unspecified, which does no harm because the cache is
          // keyed by InviteID from here on, no longer by sender.
          std::vector<Model::FriendInviteIncoming> invites;
          for (auto& [sender, invite] : *bySender) invites.push_back(invite);
          return self.InitializeIncomingInvites(invites);
        });
      });
}

// No profiles are fetched for outgoing invites; the reply replaces the cache as it stands, and a
// missing body empties it.
Promise<void> FriendManager::RetrieveOutgoingInvites() {
  FriendManager self = *this;
  const std::string url = Url(configuration_->OutgoingFriendInvitesEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) {
        return Http::Request<Model::FriendInvitesOutgoingResponse>("GET", Bearer(jwt), url);
      })
      .Then([self](const std::optional<Model::FriendInvitesOutgoingResponse>& reply) mutable {
        return self.InitializeOutgoingInvites(reply ? reply->Invites : std::vector<Model::FriendInviteOutgoing>{});
      });
}

// The request goes out even for an account that is not cached. The cache changes only after the
// platform has answered.
Promise<void> FriendManager::RemoveFriend(const std::string& accountID) {
  FriendManager self = *this;
  const std::string url = Url(configuration_->RemoveFriendEndpoint);
  Model::RemoveFriendRequest body{accountID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) { return Http::RequestWithBody(body, "DELETE", Bearer(jwt), url); })
      .Then([self, accountID]() mutable {
        if (auto removed = self.Remove(accountID)) {
          // A friend cached without a profile is logged with an empty name.
          self.logFunction_((removed->Profile ? removed->Profile->DisplayName : std::string()) + " removed as friend");
        }
      });
}

Promise<Model::BlockResponse> FriendManager::BlockUser(const std::string& accountID) {
  const std::string url = Url(configuration_->BlockUserEndpoint);
  Model::BlockUserRequest body{accountID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) {
        return Http::RequestWithBody<Model::BlockUserRequest, Model::BlockResponse>(body, "POST", Bearer(jwt), url);
      })
      .Then([](const std::optional<Model::BlockResponse>& reply) { return Http::RequireReply(reply, "block"); });
}

// A count below 1 means no limit and a blank since means none. So 5 with "a&b=c" gives
// "?limit=5&since=a%26b%3Dc", while -1 with two spaces gives an empty query. Escaping keeps the &
// and = inside the value from being read as further parameters.
std::string FriendManager::BlocksQuery(int32_t maxCount, const std::string& since) {
  const bool hasSince = !IsBlank(since);
  if (maxCount >= 1 && !hasSince) return "?limit=" + std::to_string(maxCount);
  if (maxCount > 0 && hasSince) return "?limit=" + std::to_string(maxCount) + "&since=" + Http::EscapeDataString(since);
  if (maxCount < 1 && hasSince) return "?since=" + Http::EscapeDataString(since);
  return "";
}

Promise<Model::BlocksResponse> FriendManager::GetBlocks(int32_t maxCount, const std::string& since) {
  // The query is joined to the endpoint before Url builds the full address.
  const std::string url = Url(configuration_->BlockUserEndpoint + BlocksQuery(maxCount, since));
  return authManager_->GetUnexpiredJwt()
      .Then([url](const std::string& jwt) { return Http::Request<Model::BlocksResponse>("GET", Bearer(jwt), url); })
      .Then([](const std::optional<Model::BlocksResponse>& reply) { return reply.value_or(Model::BlocksResponse{}); });
}

Promise<void> FriendManager::RemoveBlock(const std::string& blockID) {
  // The id must stay a single path segment: unescaped, the slash in "b/1" would split it, so it is
  // sent as "b%2F1".
  const std::string url = Url(configuration_->BlockUserEndpoint + "/" + Http::EscapeDataString(blockID));
  return authManager_->GetUnexpiredJwt().Then([url](const std::string& jwt) {
    // The inner Then drops the acknowledgement, which turns the result into a Promise<void>.
    return Http::Request<Model::Ack>("DELETE", Bearer(jwt), url).Then([](const std::optional<Model::Ack>&) {});
  });
}

Promise<Model::FriendInviteResponse> FriendManager::SendInviteByAccountID(const std::string& accountID) {
  // Thrown by the call itself, not delivered through the promise, so callers need a try block
  // around the call as well as a rejection handler.
  if (!ValidateBrennicID(accountID)) throw Exceptions::ArgumentException("Invalid accountID: " + Quoted(accountID), "accountID");
  Model::FriendInviteRequest request;
  request.ReceiverAccountID = accountID;
  return SendInvite(request);
}

Promise<Model::FriendInviteResponse> FriendManager::SendInviteByPersonaID(const std::string& personaID) {
  if (!ValidateBrennicID(personaID)) throw Exceptions::ArgumentException("Invalid personaID: " + Quoted(personaID), "personaID");
  Model::FriendInviteRequest request;
  // Each SendInvite form fills in just one receiver field of the request and leaves the others
  // unset.
  request.RecieverPersonaID = personaID;
  return SendInvite(request);
}

Promise<Model::FriendInviteResponse> FriendManager::SendInviteByDisplayName(const std::string& displayName) {
  if (!ValidateDisplayName(displayName)) {
    throw Exceptions::ArgumentException("Invalid displayName: " + Quoted(displayName), "displayName");
  }
  Model::FriendInviteRequest request;
  request.ReceiverDisplayName = displayName;
  return SendInvite(request);
}

Promise<Model::FriendInviteResponse> FriendManager::SendInviteByEmail(const std::string& email) {
  // The email goes out as given; the length limits for ids and names do not apply to it.
  Model::FriendInviteRequest request;
  request.ReceiverEmail = email;
  return SendInvite(request);
}

// Common end of the four invite forms. The platform answers either with a pending invite, which is
// cached as outgoing, or with a finished friendship, which is completed and cached as a friend.
Promise<Model::FriendInviteResponse> FriendManager::SendInvite(const Model::FriendInviteRequest& request) {
  FriendManager self = *this;
  const std::string url = Url(configuration_->SendInviteEndpoint);
  return authManager_->GetUnexpiredJwt()
      .Then([url, request](const std::string& jwt) {
        return Http::RequestWithBody<Model::FriendInviteRequest, Model::FriendInviteResponse>(request, "POST",
                                                                                              Bearer(jwt), url);
      })
      .Then([self](const std::optional<Model::FriendInviteResponse>& reply) mutable {
        Model::FriendInviteResponse response = Http::RequireReply(reply, "invite");
        if (response.Friend) {
          // The other player had already invited the player: now friends.
          return self.CompleteFriending(*response.Friend).Then([response](const Model::Friend& completed) mutable {
            // The caller's response gets the same profile that CompleteFriending put in the cache.
            response.Friend->Profile = completed.Profile;
            return response;
          });
        }
        if (response.FriendInvite) self.caches_->OutgoingInvites.Set(response.FriendInvite->InviteID, *response.FriendInvite);
        // Wrapped in a resolved promise because the friendship branch returns a promise too, and a
        // lambda must have one return type.
        return Promise<Model::FriendInviteResponse>::Resolved(response);
      });
}

Promise<Model::AcceptFriendInviteResponse> FriendManager::AcceptFriendInvite(const std::string& inviteID) {
  FriendManager self = *this;
  const std::string url = Url(configuration_->AcceptInviteEndpoint);
  Model::AcceptFriendInviteRequest body{inviteID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) {
        return Http::RequestWithBody<Model::AcceptFriendInviteRequest, Model::AcceptFriendInviteResponse>(
            body, "POST", Bearer(jwt), url);
      })
      .Then([self](const std::optional<Model::AcceptFriendInviteResponse>& reply) mutable {
        Model::AcceptFriendInviteResponse response = Http::RequireReply(reply, "invite acceptance");
        // Without a friendship there is nothing to complete or cache. The error is marked as not
        // retriable.
        if (!response.Friend) throw Exceptions::PlatformException(false, "invite acceptance without a friendship");
        return self.CompleteFriending(*response.Friend).Then([response](const Model::Friend& completed) mutable {
          response.Friend->Profile = completed.Profile;
          return response;
        });
      });
}

// The invite leaves the cache only after the platform has answered, so a failed request keeps it.
Promise<std::optional<Model::FriendInviteIncoming>> FriendManager::DeclineFriendInvite(const std::string& inviteID) {
  FriendManager self = *this;
  const std::string url = Url(configuration_->DeclineInviteEndpoint);
  Model::DeclineFriendInviteRequest body{inviteID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) { return Http::RequestWithBody(body, "POST", Bearer(jwt), url); })
      .Then([self, inviteID]() mutable {
        std::optional<Model::FriendInviteIncoming> removed;
        // The returned bool can be ignored, because removed stays empty when the invite was not
        // cached.
        self.RemoveIncomingInvite(inviteID, removed);
        return removed;
      });
}

Promise<std::optional<Model::FriendInviteOutgoing>> FriendManager::RevokeFriendInvite(const std::string& inviteID) {
  FriendManager self = *this;
  const std::string url = Url(configuration_->RevokeInviteEndpoint);
  // Revoking sends the same body type as declining, holding just the invite id; the endpoint tells
  // the two apart.
  Model::DeclineFriendInviteRequest body{inviteID};
  return authManager_->GetUnexpiredJwt()
      .Then([url, body](const std::string& jwt) { return Http::RequestWithBody(body, "POST", Bearer(jwt), url); })
      .Then([self, inviteID]() mutable {
        std::optional<Model::FriendInviteOutgoing> removed;
        self.RemoveOutgoingInvite(inviteID, removed);
        return removed;
      });
}

}  // namespace Brennic::Platform::Sdk::FriendManagement
