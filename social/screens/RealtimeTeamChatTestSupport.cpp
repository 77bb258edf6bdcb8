/*
 * Gives tests a team chat that talks to a local realtime service through the platform client.
 * Incoming events are split into connection changes and chat messages, which are decoded, checked
 * against their publisher and passed on. Outgoing messages are encoded by the same coder, and
 * history pages are decoded with it as well. Presence is answered on the spot without the service.
 */
#include "social/screens/RealtimeTeamChatTestSupport.h"

#include <boost/json/parse.hpp>

#include "platform/realtime/WsRealtimeClient.h"
#include "social/ChannelMessage.h"

namespace Corvane::Test {

namespace realtime = platform::realtime;

namespace {

// Builds a failed response of whichever type the caller needs; the cause is not carried over, so
// each failure reads as UNKNOWN_ERROR.
template <class R>
R Failed() {
  R response;
  response.Error = Net::SocialSdkError{Net::SocialSdkErrorCode::UNKNOWN_ERROR, nullptr};
  return response;
}

}  // namespace

std::shared_ptr<RealtimeTeamChat> RealtimeTeamChat::Connect(const std::string& url,
                                                            const std::string& playerId) {
  // The chat is owned by a shared pointer from the start, because the listener below needs a weak
  // reference to it.
  std::shared_ptr<RealtimeTeamChat> chat(new RealtimeTeamChat());
  realtime::RealtimeSettings settings;
  settings.url = url;
  settings.userId = playerId;
  settings.subscribeKey = "sub";
  settings.publishKey = "pub";
  settings.authKey = "auth";
  settings.socket.allowInsecure = true;  // the local service speaks plain ws
  settings.reconnectDelay = std::chrono::milliseconds(20);
  chat->_client = realtime::CreateRealtimeClient(settings);
  // Events reach the main thread through the promise dispatcher; one that
  // arrives after the chat has gone finds nothing to tell.
  std::weak_ptr<RealtimeTeamChat> weak = chat;
  chat->_client->AddListener([weak](const realtime::ListenerEvent& event) {
    if (auto self = weak.lock()) self->OnEvent(event);
  });
  // Subscribing comes after the listener is added, so the resulting status has someone to hear it.
  chat->_client->SubscribeChannelGroups({kTeamGroup}, false);
  return chat;
}

RealtimeTeamChat::~RealtimeTeamChat() {
  if (_client) _client->Cleanup();
}

void RealtimeTeamChat::OnEvent(const realtime::ListenerEvent& event) {
  if (event.status && event.status->operation == "subscribe") {
    const bool online = !event.status->error && event.status->statusCode == 200;
    // Reports changes only: after going online, a second successful subscribe status raises
    // nothing, and a following error raises one call with false.
    if (online != _online) {
      _online = online;
      _connected(online);
    }
    return;
  }
  if (!event.message || !event.message->message.is_object()) return;
  Net::ChannelMessagePtr message;
  try {
    message = _coder.Decode(event.message->message.as_object(), event.message->channel);
  } catch (const std::exception&) {
    return;  // undecodable: dropped
  }
  // The publisher is taken from the event that carried the message.
  message->PublisherId = event.message->publisher;
  // A message that names its required publisher must have come from that publisher: one naming p1
  // but published by p2 is dropped, as is one with an empty name. A message that requires no
  // publisher passes.
  if (const auto actor = message->RequiredPublisherId();
      actor && (actor->empty() || *actor != event.message->publisher))
    return;
  _received(message);
}

void RealtimeTeamChat::Publish(const Net::PlayerMessage& message,
                               Net::IChatServiceProvider::Callback callback) {
  // Encoded before the send, so the completion handler does not need the caller's message, which
  // may be gone by then.
  boost::json::value map = _coder.ZhetEncode(message);
  _client->Publish(message.ChannelName, std::move(map), true)
      .Then([callback](const realtime::RealtimeStatus& status) {
        if (!callback) return;
        callback(status.error ? Failed<Net::SocialSdkResponse<>>() : Net::SocialSdkResponse<>{});
      });
}

void RealtimeTeamChat::SendChatMessage(Net::ChatMessage& message,
                                       Net::IChatServiceProvider::Callback callback) {
  Publish(message, std::move(callback));
}

void RealtimeTeamChat::SendDeckShareMessage(Net::DeckShareMessage& message,
                                            Net::IChatServiceProvider::Callback callback) {
  Publish(message, std::move(callback));
}

void RealtimeTeamChat::GetChatHistory(const std::string& channelName, int64_t continuationToken,
                                      int32_t numMessages, HistoryCallback callback) {
  std::optional<int64_t> start;
  // A token of 0 means no starting point, so the client is given none.
  if (continuationToken != 0) start = continuationToken;
  std::weak_ptr<RealtimeTeamChat> weak = weak_from_this();
  _client->History(channelName, numMessages, start)
      .Then(
          [weak, channelName, continuationToken, numMessages, callback](const realtime::HistoryResult& page) {
            auto self = weak.lock();
            // If the chat is gone by the time the page arrives, the callback is not called at all.
            if (!self || !callback) return;
            if (page.status.error) {
              callback(Failed<Net::SocialSdkResponse<Net::ChatHistoryResponse>>());
              return;
            }
            Net::SocialSdkResponse<Net::ChatHistoryResponse> response;
            Net::ChatHistoryResponse& history = response.Payload.emplace();
            history.ChannelRequested = channelName;
            history.NumMessagesRequested = numMessages;
            history.ContinuationTokenRequested = continuationToken;
            // A full page is taken to mean that more may follow: asking for 20 and getting 20
            // returns the page's start token, while 19 returns 0, which ends the paging. The count
            // is of raw items, so entries skipped below do not end it early.
            const bool more = static_cast<int64_t>(page.messages.size()) >= numMessages && numMessages > 0;
            history.ContinuationTokenReturned = more ? page.startTimetoken : 0;
            for (const auto& item : page.messages) {
              if (!item.entry.is_object()) continue;
              try {
                history.Messages.push_back(self->_coder.Decode(item.entry.as_object(), channelName));
              } catch (const std::exception&) {
                // skipped; the rest of the page is still read
              }
            }
            callback(response);
          });
}

// Reports each asked player as online, whatever the channel, and calls back before returning.
void RealtimeTeamChat::GetPresence(const std::string&, const std::vector<std::string>& externalPlayerIds,
                                   Net::IPresenceServiceProvider::Callback callback) {
  Net::SocialSdkResponse<Net::GetPresenceResponse> response;
  response.Payload.emplace();
  for (const auto& id : externalPlayerIds)
    response.Payload->PresenceStatuses.emplace_back(id, Net::PresenceToken::Online);
  if (callback) callback(response);
}

// Returns the publisher that a message's JSON requires. Text that does not parse, JSON that is not
// an object, a message the coder rejects and one without a required publisher all give an empty
// string.
std::string AnnouncedActor(const Net::Coders::MessageCoder& coder, const std::string& channel,
                           const std::string& messageJson) {
  try {
    const boost::json::value v = boost::json::parse(messageJson);
    if (!v.is_object()) return {};
    return coder.Decode(v.as_object(), channel)->RequiredPublisherId().value_or(std::string());
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace Corvane::Test
