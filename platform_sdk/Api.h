#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "platform/json/Json.h"

#include "engine/Object.h"
#include "platform_sdk/AuthManagement/AuthManager.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/IApi.h"
#include "platform_sdk/LogFunction.h"
#include "platform_sdk/Model/Credentials.h"
#include "platform_sdk/Model/SocialSession.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace platform::realtime {
class RealtimeClient;
struct ListenerEvent;
struct RealtimeMessage;
struct RealtimePresenceEvent;
struct RealtimeSettings;
struct RealtimeStatus;
}  // namespace platform::realtime

namespace Brennic::Platform::Sdk {

namespace ProfileManagement {
class ProfileManager;
}
namespace LanguageManagement {
class LanguageManager;
}
namespace FriendManagement {
class FriendManager;
}
namespace ChannelManagement {
class GameChannelManager;
}
namespace PresenceManagement {
class PresenceManager;
}
class PromiseTimer;

// The platform SDK's facade: the managers, the realtime session and the
// host's callbacks.
//
// Threads: everything runs on the main thread (the promise dispatcher's):
// operations, promise continuations, realtime listener events and the
// runner's waits; only adding and removing callback handlers may come from
// anywhere. A facade is held by std::shared_ptr (Connect needs that): its
// pending continuations hold it weakly and do nothing once it is gone.
//
// Waits (the connect retry, the session pause, the expiry loop) run on the
// runner's timer. With the engine running, the timer sits on a runner
// component of the object "PlatformSDKObject" (kept across scene loads),
// which advances it once a frame; without it, the host steps the timer
// (Runner()->Update(dt)).
// Secrets: the session's realtime keys go only into the realtime client's
// settings; every log line is redacted, and nothing is logged unless the
// configuration's verbose switch is on.
class Api : public IApi, public std::enable_shared_from_this<Api> {
 public:
  static constexpr const char* version = "0.10.0";

  Api(Config::Configuration configuration, std::string refreshToken);
  Api(Config::Configuration configuration, const Model::Credentials& credentials);
  Api(Config::Configuration configuration, AuthManagement::GetUnexpiredCredentials getCredentials);
  Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthTicketSource> ticketSource,
      std::string gameID);
  Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthTicketSource> ticketSource,
      std::string gameID, Model::Credentials credentials);
  Api(Config::Configuration configuration, std::shared_ptr<AuthManagement::AuthManager> authManager);
  ~Api() override;

  // Makes the realtime client for a session (the WebSocket client by
  // default). Set before Connect.
  std::function<std::shared_ptr<platform::realtime::RealtimeClient>(const platform::realtime::RealtimeSettings&)>
      RealtimeClientFactory;

  ApiCallbacks& Callbacks() override { return callbacks_; }

  Promise<void> Connect() override;

  Promise<std::vector<Model::ProfileWithPresence>> GetFriends(bool useCache) override;
  Promise<std::vector<Model::FriendInviteIncoming>> GetIncomingInvites() override;
  Promise<std::vector<Model::FriendInviteOutgoing>> GetOutgoingInvites() override;
  Promise<void> InviteFriendByEmail(const std::string& email) override;
  Promise<void> InviteFriendByDisplayName(const std::string& displayName) override;
  Promise<void> InviteFriendByAccountID(const std::string& accountID) override;
  Promise<void> InviteFriendByPersonaID(const std::string& personaID) override;
  Promise<void> InviteFriendFreeform(const std::string& userText) override;
  Promise<void> DeclineFriendInvite(const std::string& inviteID) override;
  Promise<void> AcceptFriendInvite(const std::string& inviteID) override;
  Promise<void> RevokeFriendInvite(const std::string& inviteID) override;
  Promise<void> RemoveFriend(const std::string& friendAccountID) override;
  Promise<Model::Block> BlockUser(const std::string& userAccountID) override;
  Promise<Model::GetBlocksResponse> GetBlocks(int32_t maxCount, const std::string& since) override;
  Promise<void> RemoveBlock(const std::string& blockID) override;
  Promise<void> SendPrivateMessage(const std::string& recipientAccountID, Model::PrivateMessage message) override;

  Promise<void> SendGameChannelMessage(const std::string& channelName, Model::GameChannelMessage message) override;
  Promise<void> UpdatePresenceSettings(const Model::UpdatePresenceSettingsRequest& request) override;
  Promise<Model::PrivateMessages> GetPrivateMessageHistory(const std::string& accountID, int32_t max) override;
  Promise<Model::PrivateMessages> GetPrivateMessageHistory(const std::string& accountID, int32_t max,
                                                           int64_t fromStartOffset) override;
  Promise<std::vector<Model::ProfileWithPresence>> GetOnlineGameChannelMembers(
      const std::string& channelName) override;
  Promise<Model::GameChannelMessages> GetGameChannelHistory(const std::string& channelName, int32_t max) override;
  Promise<Model::GameChannelMessages> GetGameChannelHistory(const std::string& channelName, int32_t max,
                                                            int64_t offset) override;
  Promise<std::vector<Model::GameChannel>> GetGameChannelSubscriptions() override;
  Promise<int32_t> GetChannelMessageCount(const std::string& channelID);

  Promise<Model::Profile> GetProfileByDisplayName(const std::string& displayName) override;
  Promise<Model::Profile> GetProfileByPersonaID(const std::string& personaID) override;
  Promise<Model::Profile> GetProfileByAccountID(const std::string& accountID) override;
  Promise<Model::PrivateProfile> GetOwnProfile() override;

  Promise<Model::AppPresence> SetAppPresence(const Model::AppPresenceUpdate& state) override;
  Promise<Model::AppPresence> ClearAppPresence() override;
  Promise<std::optional<Model::AppPresence>> GetAppPresenceByAccountId(const std::string& accountId) override;
  Promise<Model::AppPresencesResponse> GetAppPresencesByAccountIds(const std::vector<std::string>& accountIds) override;

  Promise<void> Debug_DeleteSocialToken() override;

  Promise<Model::LanguageIODetectResult> GetLanguageFromString(const std::string& textInput) override;
  Promise<Model::LanguageIOTranslateResult> GetTranslatedString(const std::string& textInput,
                                                                const std::string& fromLanguage,
                                                                const std::string& toLanguage) override;

  void Dispose(bool isImmediate) override;

  Promise<std::string> GetJwt();
  // The current Unix time in whole seconds times 10,000,000 (a realtime time
  // token of second precision).
  static int64_t GetNowPubSub();
  // A realtime payload (an untyped map) as a record: written as JSON and read
  // back as T, with the platform's reading rules.
  template <class T>
  static T DeserializeObject(const boost::json::value& data) {
    platform::json::ReadOptions options;
    options.caseInsensitiveMembers = true;
    return platform::json::Read<T>(boost::json::serialize(data), options);
  }

  // The verbose-only log line "[Api] <message>" (redacted).
  void Log(const std::string& message) const;

  // The state hosts and tests look at.
  const Config::Configuration& Configuration() const { return configuration_; }
  std::optional<Model::SocialSessionToken> Social() const { return social_; }
  std::optional<Model::PrivateProfile> Profile() const { return profile_; }
  std::shared_ptr<platform::realtime::RealtimeClient> RealtimeClient() const { return realtimeClient_; }
  int32_t RealtimeConnectRetries() const { return realtimeConnectRetries_; }
  // The runner's timer, made on first use (with its engine object when the
  // engine runs); none after Dispose until used again.
  std::shared_ptr<PromiseTimer> Runner();
  engine::Ref<engine::GameObject> RunnerObject() const { return runnerObject_; }
  bool HasRunner() const { return runner_ != nullptr; }

  std::shared_ptr<AuthManagement::AuthManager> AuthManager() const { return authManager_; }
  std::shared_ptr<ProfileManagement::ProfileManager> ProfileManager() const { return profileManager_; }
  std::shared_ptr<FriendManagement::FriendManager> FriendManager() const { return friendManager_; }
  std::shared_ptr<ChannelManagement::GameChannelManager> GameChannelManager() const { return gameChannelManager_; }
  std::shared_ptr<PresenceManagement::PresenceManager> PresenceManager() const { return presenceManager_; }

  // Handles one listener event (status, then message, then presence). A
  // message without "type" throws PubsubMalformedMessageException.
  void OnRealtimeEvent(const platform::realtime::ListenerEvent& event);
  // Judges the status of a realtime request (anything but the subscription).
  Promise<void> HandleRealtimeStatus(const platform::realtime::RealtimeStatus& status);

 private:
  // One realtime client and what its subscription decides.
  struct ClientSlot;

  Promise<void> InitializeProfile();
  Promise<void> InitializeSocial();
  Promise<void> InitializeRealtimeClient(Model::SocialSessionToken token);
  void TryConnectToRealtime();
  void OnAttemptFailed(std::exception_ptr error);
  void HandleExpiry();
  void OnStatus(const std::shared_ptr<ClientSlot>& slot, const platform::realtime::RealtimeStatus& status);
  void OnMessage(const platform::realtime::RealtimeMessage& message);
  void OnPresence(const platform::realtime::RealtimePresenceEvent& presence);
  void CleanupClient();
  void DestroyRunner();
  Promise<void> HandleInviteResponse(Promise<Model::FriendInviteResponse> reply);
  void ApplyRemovedInvites(const std::vector<std::string>& ids);
  Promise<void> SendFriendEvent(const Model::Friend& f);
  Promise<void> AnnouncePresence();
  // Raises on a host callback; a handler that throws is logged and the
  // others still run.
  template <class E>
  void Raise(const engine::Event<const E&>& callback, const E& event) const {
    callback.RaiseReporting([](std::uint64_t, std::exception_ptr fault) { ReportCallbackFault(fault); }, event);
  }
  static void ReportCallbackFault(const std::exception_ptr& fault);

  Config::Configuration configuration_;
  LogFunction log_;
  ApiCallbacks callbacks_;
  std::shared_ptr<AuthManagement::AuthManager> authManager_;
  std::shared_ptr<ProfileManagement::ProfileManager> profileManager_;
  std::shared_ptr<LanguageManagement::LanguageManager> languageManager_;
  std::shared_ptr<FriendManagement::FriendManager> friendManager_;
  std::shared_ptr<ChannelManagement::GameChannelManager> gameChannelManager_;
  std::shared_ptr<PresenceManagement::PresenceManager> presenceManager_;

  std::shared_ptr<platform::realtime::RealtimeClient> realtimeClient_;
  std::shared_ptr<ClientSlot> slot_;
  std::optional<Model::SocialSessionToken> social_;
  std::optional<Model::PrivateProfile> profile_;
  std::shared_ptr<PromiseTimer> runner_;
  engine::Ref<engine::GameObject> runnerObject_;
  int32_t realtimeConnectRetries_ = 0;
  std::optional<Promise<void>> realtimeReady_;
  // Game-channel messages are handled one after another, so they reach the
  // host in the order they arrived even when a lookup has to list again. It
  // never rejects: a message that fails is logged and the next one runs.
  Promise<void> gameChannelChain_ = Promise<void>::Resolved();
};

}  // namespace Brennic::Platform::Sdk
