/*
 * Answers presence queries from the SDK's list of online channel members and forwards live
 * presence events, both tied to one stored channel name. A query stores its channel first, which
 * the handler registered in the constructor compares against, and then runs through RunWithRetry.
 * The answer has one status per requested id, in the order asked.
 */
#include "social/QzpPresenceServiceProvider.h"

#include "platform_sdk/IApi.h"

namespace Corvane::Net::Brennic {

namespace Sdk = ::Brennic::Platform::Sdk;
using platform::promise::Promise;

QzpPresenceServiceProvider::QzpPresenceServiceProvider(IQzpSocialProvider& platform, PlatformRef keepAlive)
    : QzpOnlineServiceProviderBase(platform, std::move(keepAlive)) {
  _presenceToken = PlatformApi().Callbacks().GameChannelPresenceCallback.Add(
      [this](const Sdk::Events::GameChannelPresenceEvent& e) {
        if (e.GameChannel.ChannelName != ChannelName) return;
        const std::string& state = e.Presence.ConnectionState;
        if (state != "online" && state != "offline") return;
        _presenceUpdated(PresenceStatus(e.Profile.PersonaID,
                                        state == "online" ? PresenceToken::Online : PresenceToken::Offline));
      });
}

QzpPresenceServiceProvider::~QzpPresenceServiceProvider() {
  // The handler captures this, so it has to leave the SDK's callback list before the object is
  // gone.
  PlatformApi().Callbacks().GameChannelPresenceCallback.Remove(_presenceToken);
}

void QzpPresenceServiceProvider::GetPresence(const std::string& channelName,
                                             const std::vector<std::string>& externalPlayerIds,
                                             Callback callback) {
  ChannelName = channelName;
  Retriable<std::vector<std::string>, GetPresenceResponse> op{
      externalPlayerIds,
      [this](const std::vector<std::string>& ids) -> Promise<SocialSdkResponse<GetPresenceResponse>> {
        const std::string channel = ChannelName;  // read at the attempt
        // Attempt turns a throw here into a rejected promise, and as this exception is retriable,
        // the connection is refreshed and membership checked again.
        ValidateChannelSubscription(channel);
        return PlatformApi().GetOnlineGameChannelMembers(channel).Then(
            [ids](const std::vector<Sdk::Model::ProfileWithPresence>& members) {
              SocialSdkResponse<GetPresenceResponse> r;
              auto& statuses = r.Payload.emplace().PresenceStatuses;
              for (const auto& id : ids) {
                bool online = false;
                for (const auto& m : members) online = online || m.Profile.PersonaID == id;
                // With ids p1 and p2 and only p2 in the member list, this yields p1 offline, p2
                // online.
                statuses.emplace_back(id, online ? PresenceToken::Online : PresenceToken::Offline);
              }
              return r;
            });
      },
      std::move(callback)};
  RunWithRetry(std::move(op), "GetPresence");
}

}  // namespace Corvane::Net::Brennic
