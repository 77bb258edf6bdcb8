/*
 * Connects one chat provider at a time to the events that the service's listeners subscribe to. A
 * provider arrives either directly through a constructor or with a new connection through
 * HandleHasGoneOnline, and both paths end in SetProvider, which moves the three subscriptions from
 * the old provider to the new one. Sends and history reads go straight to the current provider, or
 * answer with the NoProvider error when there is none.
 */
#include "social/ChatService.h"

#include <stdexcept>

#include "social/ISocialConnection.h"
#include "social/SystemMessages.h"

namespace Corvane::Net {

namespace {
SocialSdkError NoProvider() {
  return SocialSdkError{SocialSdkErrorCode::UNKNOWN_ERROR,
                        std::make_exception_ptr(std::runtime_error("chat has no realtime connection"))};
}
}  // namespace

ChatService::ChatService(std::function<IUserConnectionSource*()> lookup) {
  SetOnlineSource(std::move(lookup));
}

ChatService::ChatService(IUserConnectionSource* source) { SetOnlineSource(source); }

ChatService::ChatService(std::shared_ptr<IChatServiceProvider> provider) { SetProvider(std::move(provider)); }

ChatService::~ChatService() {
  SetOnlineSource(std::function<IUserConnectionSource*()>());
  SetProvider(nullptr);
}

void ChatService::SetProvider(std::shared_ptr<IChatServiceProvider> provider) {
  if (_provider) {
    // The handlers added below capture this, and the shared provider may outlive the service, so
    // they must come off before the provider is let go.
    _provider->ChannelMessageReceived().Remove(_messageToken);
    _provider->TeamMembershipChanged().Remove(_membershipToken);
    _provider->PlatformConnected().Remove(_connectedToken);
  }
  _provider = std::move(provider);
  ServiceProvider = _provider;
  if (!_provider) return;
  _messageToken = _provider->ChannelMessageReceived().Add([this](const ChannelMessagePtr& m) {
    ChannelMessageReceived(m);
    // Runs after the general event, so listeners there see a system message first; a null message
    // fails the cast and is not raised again.
    if (dynamic_cast<const SystemMessage*>(m.get())) SystemMessageReceived(m);
  });
  _membershipToken = _provider->TeamMembershipChanged().Add(
      [this](const MembershipArgsPtr& a) { TeamMembershipChanged(a); });
  _connectedToken = _provider->PlatformConnected().Add([this](bool c) { PlatformConnected(c); });
}

void ChatService::HandleHasGoneOnline(std::shared_ptr<ISocialConnection> connection) {
  // A null connection keeps the current provider, while a connection whose ChatProvider is null
  // clears it.
  if (connection) SetProvider(connection->ChatProvider());
}

void ChatService::SendChatMessage(ChatMessage& message, IChatServiceProvider::Callback callback) {
  if (_provider) return _provider->SendChatMessage(message, std::move(callback));
  // The error callback runs before this call returns, so callers must be ready for it to re-enter
  // them.
  if (callback) callback(SocialSdkResponse<>{NoProvider()});
}

void ChatService::SendDeckShareMessage(DeckShareMessage& message, IChatServiceProvider::Callback callback) {
  if (_provider) return _provider->SendDeckShareMessage(message, std::move(callback));
  if (callback) callback(SocialSdkResponse<>{NoProvider()});
}

void ChatService::GetChatHistory(const std::string& channelName, int64_t continuationToken,
                                 int32_t numMessages, IChatServiceProvider::HistoryCallback callback) {
  if (_provider)
    return _provider->GetChatHistory(channelName, continuationToken, numMessages, std::move(callback));
  SocialSdkResponse<ChatHistoryResponse> r;
  r.Error = NoProvider();
  if (callback) callback(r);
}

}  // namespace Corvane::Net
