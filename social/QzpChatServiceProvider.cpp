/*
 * Connects team chat to the platform SDK in both directions. Incoming SDK events are decoded,
 * checked and raised again as the provider's own events, through handlers that live from
 * constructor to destructor. Outgoing sends and history requests are each packed as an input, an
 * operation and a completion, and handed to RunWithRetry. The operation may run more than once, so
 * it reads its input without changing it.
 */
#include "social/QzpChatServiceProvider.h"

#include "common/Format.h"
#include "common/Log.h"
#include "common/StringExtensions.h"
#include "platform_sdk/IApi.h"
#include "social/MessageCoder.h"

namespace Corvane::Net::Brennic {

namespace Sdk = ::Brennic::Platform::Sdk;
using platform::promise::Promise;

namespace {
constexpr const char* kTag = "TeamChat";

// Holds the message already encoded, so a repeated attempt sends the same map.
struct PublishInput {
  std::string channelId;
  Coders::MessageCoder::Map map;
};

struct HistoryInput {
  std::string channelName;
  int64_t token = 0;
  int32_t count = 0;
};
}  // namespace

// Each handler captures this, so each token is kept for the destructor to remove.
QzpChatServiceProvider::QzpChatServiceProvider(IQzpSocialProvider& platform, PlatformRef keepAlive)
    : QzpOnlineServiceProviderBase(platform, std::move(keepAlive)) {
  auto& callbacks = PlatformApi().Callbacks();
  _messageToken =
      callbacks.GameChannelMessageCallback.Add([this](const Sdk::Events::GameChannelMessageReceivedEvent& e) {
        ChannelMessagePtr message;
        // Covers the decoding alone, so an exception from a listener further down is not swallowed
        // as an undecodable message.
        try {
          message = Platform.Coder().Decode(e.Message, e.Channel.ChannelName);
        } catch (const std::exception&) {
          return;  // undecodable: dropped
        }
        // Set from the event before the check, so what listeners see is the SDK's publisher. For
        // the check below, actor "a" from publisher "b" is dropped, and so is an empty actor from
        // an empty publisher, though the two are equal; a kind that requires no actor passes
        // whoever published it.
        message->PublisherId = e.PublisherID;
        // A kind that names who acted and names nobody is no one's word,
        // even where the publisher is empty too.
        if (const auto actor = message->RequiredPublisherId();
            actor && (actor->empty() || *actor != e.PublisherID)) {
          Tolvar::Log::Warn(
              kTag, Format("Dropped a {0} on channel '{1}' whose named player is not its publisher",
                           message->IsSystemMessage() ? "system message" : "line", e.Channel.ChannelName));
          return;
        }
        _channelMessageReceived(message);
      });
  _addedToken =
      callbacks.GameSubscriptionAddedCallback.Add([this](const Sdk::Events::GameSubscriptionAddedEvent& e) {
        // The flag tells an added subscription (true) from a removed one (false). The name passed
        // on is the fully qualified one, while live messages are decoded with the plain
        // ChannelName.
        _teamMembershipChanged(
            std::make_shared<TeamMembershipChangedArgs>(true, e.GameChannel.FullyQualifiedChannelName));
      });
  _removedToken = callbacks.GameSubscriptionRemovedCallback.Add(
      [this](const Sdk::Events::GameSubscriptionRemovedEvent& e) {
        _teamMembershipChanged(
            std::make_shared<TeamMembershipChangedArgs>(false, e.GameChannel.FullyQualifiedChannelName));
      });
  _connectedToken =
      Platform.PlatformConnectedEvent().Add([this](bool connected) { _platformConnected(connected); });
}

// The base class is destroyed after this body, so Platform and PlatformApi() can still be used to
// remove the handlers.
QzpChatServiceProvider::~QzpChatServiceProvider() {
  auto& callbacks = PlatformApi().Callbacks();
  callbacks.GameChannelMessageCallback.Remove(_messageToken);
  callbacks.GameSubscriptionAddedCallback.Remove(_addedToken);
  callbacks.GameSubscriptionRemovedCallback.Remove(_removedToken);
  Platform.PlatformConnectedEvent().Remove(_connectedToken);
}

void QzpChatServiceProvider::SendChatMessage(ChatMessage& message, Callback callback) {
  // Writes the filtered text back into the caller's message, so the caller sees the line as it was
  // sent. It must come before Publish, which encodes the message at once.
  message.Message = StringExtensions::FilterUnsupportedInput(message.Message);
  Publish(message, std::move(callback), "SendChatMessage");
}

// Publishes the message as it stands; the text filter applies to chat lines only.
void QzpChatServiceProvider::SendDeckShareMessage(DeckShareMessage& message, Callback callback) {
  Publish(message, std::move(callback), "SendDeckShareMessage");
}

void QzpChatServiceProvider::Publish(const PlayerMessage& message, Callback callback,
                                     const std::string& debugName) {
  // The id is resolved once: a retry publishes to the same id.
  PublishInput input{Platform.GetChannelIdByName(message.ChannelName), Platform.Coder().ZhetEncode(message)};
  IQzpSocialProvider* platform = &Platform;
  Retriable<PublishInput, DummyResponse> op{
      std::move(input),
      [this, platform](const PublishInput& in) -> Promise<SocialSdkResponse<DummyResponse>> {
        // Placed inside the operation so that each attempt checks the subscription again. The
        // check takes a name, so the id is turned back into one.
        ValidateChannelSubscription(platform->GetChannelNameById(in.channelId));
        // What the SDK answers is not used; a response without an error is what counts as success.
        return PlatformApi().SendGameChannelMessage(in.channelId, in.map).Then([] {
          return SocialSdkResponse<DummyResponse>{};
        });
      },
      [callback](const SocialSdkResponse<DummyResponse>& r) {
        // Callers expect a response without a payload type, so the error alone is copied over.
        SocialSdkResponse<> plain;
        plain.Error = r.Error;
        if (callback) callback(plain);
      }};
  RunWithRetry(std::move(op), debugName);
}

void QzpChatServiceProvider::GetChatHistory(const std::string& channelName, int64_t continuationToken,
                                            int32_t numMessages, HistoryCallback callback) {
  Retriable<HistoryInput, ChatHistoryResponse> op{
      HistoryInput{channelName, continuationToken, numMessages},
      [this](const HistoryInput& in) -> Promise<SocialSdkResponse<ChatHistoryResponse>> {
        ValidateChannelSubscription(in.channelName);
        // Token 0 means no token and picks the call without one: a count of 20 with token 0 asks
        // for (name, 20), and with token 7 for (name, 20, 7).
        auto page = in.token == 0 ? PlatformApi().GetGameChannelHistory(in.channelName, in.count)
                                  : PlatformApi().GetGameChannelHistory(in.channelName, in.count, in.token);
        const Coders::MessageCoder* coder = &Platform.Coder();
        // Copies the input, because the reference belongs to the operation and need not last until
        // the promise resolves.
        return page.Then([in, coder](const Sdk::Model::GameChannelMessages& messages) {
          SocialSdkResponse<ChatHistoryResponse> r;
          // The payload is created before any decoding, so a page whose maps all fail is still a
          // success, with an empty list and the token needed to go on.
          ChatHistoryResponse& history = r.Payload.emplace();
          history.ChannelRequested = in.channelName;
          history.NumMessagesRequested = in.count;
          history.ContinuationTokenRequested = in.token;
          history.ContinuationTokenReturned = messages.ContinuationToken;
          for (const auto& map : messages.Messages) {
            // The try sits inside the loop so that one bad map costs one message. A page of 20
            // maps with 2 undecodable ones yields 18, so a short page does not prove that the
            // history has ended.
            try {
              history.Messages.push_back(coder->Decode(map, in.channelName));
            } catch (const std::exception&) {
              // skipped; the rest of the page is still read
            }
          }
          return r;
        });
      },
      std::move(callback)};
  RunWithRetry(std::move(op), "GetChatHistory");
}

}  // namespace Corvane::Net::Brennic
