#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/promise/Promise.h"
#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/Block.h"
#include "platform_sdk/Model/ConcurrentMap.h"
#include "platform_sdk/Model/Friend.h"
#include "platform_sdk/ProfileManagement/ProfileManager.h"

namespace Brennic::Platform::Sdk::FriendManagement {

using platform::promise::Promise;

// The player's friends, friend invites and blocks on the platform, with the
// friends and the pending invites kept in memory. A FriendManager is a handle:
// copies share the caches.
class FriendManager {
 public:
  // Profile look-ups go in batches of this many ids.
  static constexpr std::size_t kProfileBatch = 50;

  FriendManager(std::shared_ptr<AuthManagement::AuthManager> authManager, Config::Configuration configuration,
                std::shared_ptr<ProfileManagement::ProfileManager> profileManager, LogFunction logger);

  // REST operations.
  Promise<void> RetrieveFriendList();
  Promise<void> RemoveFriend(const std::string& accountID);
  Promise<Model::BlockResponse> BlockUser(const std::string& accountID);
  Promise<Model::BlocksResponse> GetBlocks(int32_t maxCount, const std::string& since);
  Promise<void> RemoveBlock(const std::string& blockID);
  Promise<void> RetrieveIncomingInvites();
  Promise<void> RetrieveOutgoingInvites();
  // The id and name forms throw ArgumentException for values outside 1 to 26
  // (ids) or 1 to 60 (names) characters, before any request.
  Promise<Model::FriendInviteResponse> SendInviteByAccountID(const std::string& accountID);
  Promise<Model::FriendInviteResponse> SendInviteByPersonaID(const std::string& personaID);
  Promise<Model::FriendInviteResponse> SendInviteByDisplayName(const std::string& displayName);
  Promise<Model::FriendInviteResponse> SendInviteByEmail(const std::string& email);
  Promise<Model::AcceptFriendInviteResponse> AcceptFriendInvite(const std::string& inviteID);
  // Resolve with the invite removed from the cache (none when it was not
  // cached) once the platform has answered.
  Promise<std::optional<Model::FriendInviteIncoming>> DeclineFriendInvite(const std::string& inviteID);
  Promise<std::optional<Model::FriendInviteOutgoing>> RevokeFriendInvite(const std::string& inviteID);

  // The query of GetBlocks ("" when none).
  static std::string BlocksQuery(int32_t maxCount, const std::string& since);

  // Cache operations (no network).
  void Put(const Model::Friend& friendRecord);
  std::optional<Model::Friend> Remove(const std::string& accountID);
  std::optional<Model::Friend> GetByAccount(const std::string& accountID) const;
  std::optional<Model::Friend> GetByChannel(const std::string& channelID) const;
  std::vector<Model::Friend> GetFriends() const;
  std::vector<Model::FriendInviteIncoming> GetIncomingInvites() const;
  std::vector<Model::FriendInviteOutgoing> GetOutgoingInvites() const;
  void AddIncomingInvite(const Model::FriendInviteIncoming& invite);
  void AddOutgoingInvite(const Model::FriendInviteOutgoing& invite);
  bool RemoveIncomingInvite(const std::string& inviteID, std::optional<Model::FriendInviteIncoming>& removed);
  bool RemoveOutgoingInvite(const std::string& inviteID, std::optional<Model::FriendInviteOutgoing>& removed);
  Promise<void> InitializeFriends(const std::vector<Model::Friend>& friends);
  Promise<void> InitializeIncomingInvites(const std::vector<Model::FriendInviteIncoming>& invites);
  Promise<void> InitializeOutgoingInvites(const std::vector<Model::FriendInviteOutgoing>& invites);
  void InitFriendCache();
  void InitInviteCache();
  // Fetches the friend's profile, attaches it and stores the friend.
  Promise<Model::Friend> CompleteFriending(const Model::Friend& friendRecord);

  static bool ValidateBrennicID(const std::string& id);
  static bool ValidateDisplayName(const std::string& displayName);

 private:
  struct Caches {
    Model::ConcurrentMap<std::string, Model::Friend> AccountIDToFriendMap;
    Model::ConcurrentMap<std::string, Model::Friend> ChannelToFriendMap;
    Model::ConcurrentMap<std::string, Model::FriendInviteIncoming> IncomingInvites;
    Model::ConcurrentMap<std::string, Model::FriendInviteOutgoing> OutgoingInvites;
  };

  std::string Url(const std::string& path) const;
  Promise<Model::FriendInviteResponse> SendInvite(const Model::FriendInviteRequest& request);
  // Profiles of the ids, in batches requested all at once.
  Promise<std::vector<Model::Profile>> FetchProfiles(const std::vector<std::string>& accountIDs) const;

  std::shared_ptr<Caches> caches_;
  std::shared_ptr<AuthManagement::AuthManager> authManager_;
  std::shared_ptr<const Config::Configuration> configuration_;
  std::shared_ptr<ProfileManagement::ProfileManager> profileManager_;
  LogFunction logFunction_;
};

}  // namespace Brennic::Platform::Sdk::FriendManagement
