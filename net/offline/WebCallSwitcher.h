#pragma once

#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/WaitFor.h"
#include "net/ApiResponse.h"
#include "net/offline/OfflineEndpointRegistry.h"
#include "net/webmanager/WebCall.h"

namespace Corvane {

template <class T>
struct IsApiResponse : std::false_type {};
template <class T>
struct IsApiResponse<ApiResponse<T>> : std::true_type {};

// A web call that a development build may answer from the emulated endpoint
// of its request URL instead of the network. Built, it looks the URL up in
// the offline endpoint registry; run, it uses the endpoint when the
// endpoint's feature is enabled and is otherwise the plain WebCall<T>.
//
// On the emulated path no request is sent and neither OnComplete nor
// OnError is raised: after the endpoint's delay (real time), an injected
// WebError sets IsError (no error text), an injected ApiError answers with
// the error envelope of its code (IsError stays false), and otherwise the
// endpoint's envelope is the response (its payload when T is no envelope).
// An ApiErrorException of the endpoint becomes the error envelope of its
// code; any other failure, a payload that does not read as T included,
// ends the routine with its exception.
template <class T>
class WebCallSwitcher : public Tolvar::WebManager::WebCall<T> {
  using Base = Tolvar::WebManager::WebCall<T>;

 public:
  // registry null: the shared registry (none outside a playing development
  // build: the call is a plain one).
  WebCallSwitcher(std::shared_ptr<Tolvar::WebManager::IRequestDefinition> requestDefinition,
                  OfflineEndpointRegistry* registry,
                  std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer,
                  std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader,
                  std::vector<Tolvar::WebManager::WebResponseHandlerPtr> handlers)
      : Base(requestDefinition, writer, std::move(reader), std::move(handlers)), _writer(std::move(writer)) {
    Init(*requestDefinition, registry);
  }
  WebCallSwitcher(std::shared_ptr<Tolvar::WebManager::IRequestDefinition> requestDefinition,
                  std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer,
                  std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader,
                  std::vector<Tolvar::WebManager::WebResponseHandlerPtr> handlers)
      : WebCallSwitcher(std::move(requestDefinition), nullptr, std::move(writer), std::move(reader),
                        std::move(handlers)) {}

  OfflineEndpointRegistry::Feature* Feature = nullptr;
  OfflineEndpointRegistry::Endpoint* Endpoint = nullptr;

  engine::Routine Call() override { return Run(Self(), true); }
  engine::Routine Call(bool throttle) override { return Run(Self(), throttle); }

 private:
  void Init(Tolvar::WebManager::IRequestDefinition& definition, OfflineEndpointRegistry* registry) {
    if (registry == nullptr) registry = OfflineEndpointRegistry::Inst();
    if (registry == nullptr) return;
    registry->Get(definition.BuildRequest().url, Feature, Endpoint);
  }

  std::shared_ptr<WebCallSwitcher> Self() {
    return std::static_pointer_cast<WebCallSwitcher>(this->shared_from_this());
  }

  static engine::Routine Run(std::shared_ptr<WebCallSwitcher> self, bool throttle) {
    if (self->Feature == nullptr || self->Endpoint == nullptr || !self->Feature->Enabled()) {
      co_await self->Base::Call(throttle);
      co_return;
    }
    OfflineEndpointRegistry::Endpoint& endpoint = *self->Endpoint;
    if (endpoint.HasDelay()) co_await WaitFor::SecondsRealtime(endpoint.DelaySeconds());
    const Maybe<EndpointError> error = endpoint.Error();
    if (error.IsJust()) {
      const EndpointError& e = error.Value();
      EndpointError::PatternMatch(
          e.Type, [&] { self->IsError = true; },
          [&] { self->Response = Read(endpoint.GetErrorResponse(static_cast<ApiErrorCode>(e.Code))); });
      co_return;
    }
    boost::json::value envelope;
    try {
      envelope = endpoint.Call(self->_writer.get());
    } catch (const ApiErrorException& e) {
      envelope = endpoint.GetErrorResponse(e.Code());
    }
    self->Response = Read(envelope);
  }

  // The envelope as T, or its payload as T when T is no envelope.
  static T Read(const boost::json::value& envelope) {
    T out{};
    if constexpr (IsApiResponse<T>::value) {
      platform::json::ReadInto(envelope, out);
    } else {
      const boost::json::object* obj = envelope.if_object();
      const boost::json::value* payload = obj ? obj->if_contains("payload") : nullptr;
      if (payload == nullptr) throw std::invalid_argument("the emulated answer has no payload");
      platform::json::ReadInto(*payload, out);
    }
    return out;
  }

  std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> _writer;
};

}  // namespace Corvane
