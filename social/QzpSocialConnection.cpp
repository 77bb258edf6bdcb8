/*
 * Runs the connection through connect, one retry, disconnect and refresh, with a channel map
 * filled by a subscription read and then kept current by SDK events. Connect runs ConnectAndAssay
 * at most twice and settles one promise from whichever attempt decides the outcome. The providers'
 * retry logic calls RefreshConnection, which disconnects first, so the map is rebuilt from empty.
 * Promise continuations hold the connection strongly, the delayed check only weakly.
 */
#include "social/QzpSocialConnection.h"

#include "common/Utils.h"
#include "platform_sdk/Api.h"
#include "platform_sdk/IApi.h"
#include "social/MessageCoder.h"
#include "social/QzpChatServiceProvider.h"
#include "social/QzpPresenceServiceProvider.h"

namespace Corvane::Net::Brennic {

namespace Sdk = ::Brennic::Platform::Sdk;
using platform::promise::Promise;

void QzpSocialConnection::KnownChannels::SetApi(Sdk::IApi* api) {
  // With a null argument this only unregisters, and a repeated null call does nothing, which lets
  // both destructors call it.
  if (_api) {
    _api->Callbacks().GameSubscriptionAddedCallback.Remove(_added);
    _api->Callbacks().GameSubscriptionRemovedCallback.Remove(_removed);
  }
  _api = api;
  if (!api) return;
  _added = api->Callbacks().GameSubscriptionAddedCallback.Add(
      [this](const Sdk::Events::GameSubscriptionAddedEvent& e) {
        IdsByName[e.GameChannel.UserID] = e.GameChannel.FullyQualifiedChannelName;
      });
  _removed = api->Callbacks().GameSubscriptionRemovedCallback.Add(
      [this](const Sdk::Events::GameSubscriptionRemovedEvent& e) { IdsByName.erase(e.GameChannel.UserID); });
}

QzpSocialConnection::QzpSocialConnection(Sdk::Config::Configuration configuration, std::string refreshToken)
    : QzpSocialConnection(std::make_shared<Sdk::Api>(std::move(configuration), std::move(refreshToken))) {}

QzpSocialConnection::QzpSocialConnection(std::shared_ptr<Sdk::IApi> platformApi)
    : _platformApi(std::move(platformApi)), _coder(std::make_unique<Coders::MessageCoder>()) {
  ScheduleCheck = [](std::function<void()> action, std::chrono::nanoseconds delay) {
    Utils::DoLater(std::move(action), delay);
  };
  MyChannels.SetApi(_platformApi.get());
  // The lock is taken when a provider calls this, not here: during construction no shared_ptr owns
  // the object yet, so it would yield null.
  auto keepAlive = [this]() -> std::shared_ptr<IQzpSocialProvider> { return weak_from_this().lock(); };
  _chatProvider = std::make_shared<QzpChatServiceProvider>(*this, keepAlive);
  _presenceProvider = std::make_shared<QzpPresenceServiceProvider>(*this, keepAlive);
}

QzpSocialConnection::~QzpSocialConnection() {
  // The presence provider's destructor reaches the SDK through this object, so the providers are
  // let go while _platformApi still exists.
  _chatProvider.reset();
  _presenceProvider.reset();
  // MyChannels is declared before _platformApi and is therefore destroyed after it. Unregistering
  // now leaves its own destructor with a null pointer and nothing to touch.
  MyChannels.SetApi(nullptr);
}

std::shared_ptr<IChatServiceProvider> QzpSocialConnection::ChatProvider() const { return _chatProvider; }

std::shared_ptr<IPresenceServiceProvider> QzpSocialConnection::PresenceProvider() const {
  return _presenceProvider;
}

Promise<void> QzpSocialConnection::ConnectAndAssay() {
  std::shared_ptr<QzpSocialConnection> self = shared_from_this();
  return _platformApi->Connect()
      .Then([self] { return self->_platformApi->GetGameChannelSubscriptions(); })
      .Then([self](const std::vector<Sdk::Model::GameChannel>& channels) {
        for (const auto& c : channels) self->MyChannels.IdsByName[c.ChannelName] = c.ChannelID;
      });
}

Promise<std::shared_ptr<ISocialConnection>> QzpSocialConnection::Connect() {
  Promise<std::shared_ptr<ISocialConnection>> result;
  SetConnectionState(ConnectionState::AttemptingConnection);
  std::weak_ptr<QzpSocialConnection> weak = weak_from_this();
  if (ScheduleCheck) {
    ScheduleCheck(
        [weak] {
          auto self = weak.lock();
          // The state test makes a late check harmless to an attempt that has already connected or
          // failed.
          if (self && self->GetConnectionState() == ConnectionState::AttemptingConnection) {
            self->SetConnectionState(ConnectionState::Disconnected);
          }
        },
        std::chrono::seconds(5));
  }
  std::shared_ptr<QzpSocialConnection> self = shared_from_this();
  // Shared by both attempts. The state changes before the promise resolves, so whoever waits on it
  // already sees Connected.
  auto connected = [self, result] {
    self->SetConnectionState(ConnectionState::Connected);
    result.Resolve(std::static_pointer_cast<ISocialConnection>(self));
  };
  ConnectAndAssay()
      .Then(connected,
            [self, result, connected](std::exception_ptr) {
              // The first error is dropped; a caller only ever receives the error of the second
              // attempt.
              self->_platformApi->Dispose(true);
              self->ConnectAndAssay()
                  .Then(connected,
                        [self, result](std::exception_ptr e) {
                          self->SetConnectionState(ConnectionState::Disconnected);
                          self->_platformApi->Dispose(true);
                          result.Reject(e);
                        })
                  .Done();
            })
      .Done();
  return result;
}

void QzpSocialConnection::Disconnect() {
  SetConnectionState(ConnectionState::Disconnected);
  _platformApi->Dispose(true);
  MyChannels.IdsByName.clear();
}

Promise<void> QzpSocialConnection::RefreshConnection() {
  Disconnect();
  return Connect().Then([](const std::shared_ptr<ISocialConnection>&) {});
}

bool QzpSocialConnection::IsChannelMember(const std::string& channelName) const {
  return !channelName.empty() && MyChannels.IdsByName.contains(channelName);
}

std::string QzpSocialConnection::GetChannelIdByName(const std::string& channelName) const {
  // Tested first because at would throw for an unknown name, while callers get an empty string.
  if (!IsChannelMember(channelName)) return {};
  return MyChannels.IdsByName.at(channelName);
}

std::string QzpSocialConnection::GetChannelNameById(const std::string& channelId) const {
  // The map is keyed by name, so this is a linear search; if two names shared an id, the first in
  // name order would win.
  for (const auto& [name, id] : MyChannels.IdsByName) {
    if (id == channelId) return name;
  }
  return {};
}

}  // namespace Corvane::Net::Brennic
