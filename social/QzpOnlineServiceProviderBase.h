#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/promise/Promise.h"
#include "platform_sdk/Exceptions/PlatformException.h"
#include "social/IConnectable.h"
#include "social/IQzpSocialProvider.h"
#include "social/SocialSdkResponse.h"

namespace Corvane::Net::Brennic {

// A call on a channel the player is not subscribed to. Retriable: a refresh of
// the connection re-reads the subscriptions.
class InvalidChannelSubscriptionException : public ::Brennic::Platform::Sdk::Exceptions::PlatformException {
 public:
  explicit InvalidChannelSubscriptionException(const std::string& channelName)
      : PlatformException(true, "User is not subscribed to channel '" + channelName + "'") {}
};

// The base of the chat and presence providers: every SDK operation runs
// through RunWithRetry, which answers its caller exactly once and never
// throws. Main thread only. A call in flight keeps its connection (and so
// this provider) alive until it has answered.
class QzpOnlineServiceProviderBase : public virtual IConnectable {
 public:
  template <class TIn, class TOut>
  struct Retriable {
    TIn TheInput;
    std::function<platform::promise::Promise<SocialSdkResponse<TOut>>(const TIn&)> TheRequest;
    std::function<void(const SocialSdkResponse<TOut>&)> TheResponse;
  };
  // The payload of operations that return nothing.
  struct DummyResponse {};

  // The connection, and a strong reference for calls in flight.
  using PlatformRef = std::function<std::shared_ptr<IQzpSocialProvider>()>;
  QzpOnlineServiceProviderBase(IQzpSocialProvider& platform, PlatformRef keepAlive)
      : Platform(platform), _keepAlive(std::move(keepAlive)) {}

  bool IsOnline() const override { return Platform.IsOnline(); }
  ::Brennic::Platform::Sdk::IApi& PlatformApi() const { return Platform.PlatformApi(); }

  IQzpSocialProvider& Platform;

  // Throws InvalidChannelSubscriptionException unless the player is subscribed.
  void ValidateChannelSubscription(const std::string& channelName) const {
    if (!Platform.IsChannelMember(channelName)) throw InvalidChannelSubscriptionException(channelName);
  }
  static bool IsRetriable(const std::exception_ptr& e);
  // NOT_SUBSCRIBED for a subscription failure, UNKNOWN_ERROR for anything else.
  template <class T>
  static SocialSdkResponse<T> BuildError(const std::exception_ptr& e) {
    SocialSdkResponse<T> r;
    r.Error = ErrorOf(e);
    return r;
  }
  static SocialSdkError ErrorOf(const std::exception_ptr& e);

  // One attempt; on a retriable failure one refresh of the connection and
  // one more attempt, whose outcome is the answer. debugName names the call.
  template <class TIn, class TOut>
  void RunWithRetry(Retriable<TIn, TOut> op, const std::string& debugName);

 private:
  template <class TIn, class TOut>
  static platform::promise::Promise<SocialSdkResponse<TOut>> Attempt(
      const std::shared_ptr<Retriable<TIn, TOut>>& op);

  PlatformRef _keepAlive;
};

template <class TIn, class TOut>
platform::promise::Promise<SocialSdkResponse<TOut>> QzpOnlineServiceProviderBase::Attempt(
    const std::shared_ptr<Retriable<TIn, TOut>>& op) {
  try {
    return op->TheRequest(op->TheInput);
  } catch (...) {
    return platform::promise::Promise<SocialSdkResponse<TOut>>::Rejected(std::current_exception());
  }
}

template <class TIn, class TOut>
void QzpOnlineServiceProviderBase::RunWithRetry(Retriable<TIn, TOut> op, const std::string& /*debugName*/) {
  using Response = SocialSdkResponse<TOut>;
  auto o = std::make_shared<Retriable<TIn, TOut>>(std::move(op));
  std::shared_ptr<IQzpSocialProvider> platform = _keepAlive ? _keepAlive() : nullptr;
  auto answer = [o](const Response& r) {
    if (o->TheResponse) o->TheResponse(r);
  };
  Attempt(o)
      .Then(answer,
            [o, platform, answer](std::exception_ptr e) {
              if (!platform || !IsRetriable(e)) {
                answer(BuildError<TOut>(e));
                return;
              }
              platform->RefreshConnection()
                  .Then([o] { return Attempt(o); })
                  .Then(answer, [answer](std::exception_ptr e2) { answer(BuildError<TOut>(e2)); })
                  .Done();
            })
      .Done();
}

}  // namespace Corvane::Net::Brennic
