#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/GatewayClientLifetime.h"
#include "net/GatewayConfig.h"
#include "net/GatewayConfigService.h"
#include "net/MirelleApiErrorHandler.h"
#include "net/MirelleWebHandler.h"
#include "net/webmanager/RequestDefinition.h"
#include "net/webmanager/ResponseReaders.h"
#include "net/webmanager/WebCall.h"

namespace Mirelle::Session {
class SessionService;
}

namespace Corvane {

// The game's gateway client: the configuration in force, the configuration
// service, the shared handlers, the session service and the call context.
// Every backend operation asks it for a request builder bound to a path key
// and then for a call with the standard headers and handler chain. It knows
// no backend area: the services of the areas are composed over it
// elsewhere (client/GameServices.h).
//
// Hold it in a shared pointer: calls then refer to it weakly, so a call that
// outlives its manager (after a restart) fails its attempts instead of
// touching a destroyed manager.
class MirelleWebManager final : public Tolvar::WebManager::IWebManager<GatewayConfig>,
                                public std::enable_shared_from_this<MirelleWebManager> {
 public:
  using Builder = Tolvar::WebManager::ManagerRequestDefinition<GatewayConfig>::Builder;
  using BaseUriGetter = Builder::BaseUriGetter;

  explicit MirelleWebManager(std::string configUri);
  ~MirelleWebManager() override;
  MirelleWebManager(const MirelleWebManager&) = delete;
  MirelleWebManager& operator=(const MirelleWebManager&) = delete;

  // "latest" when forced, else the configured app version, else the
  // application's own.
  static std::string AppVersion();
  static GatewayConfig::ClientPlatform Platform() { return GatewayConfig::ClientPlatform::Android; }
  // The application's version string (until the application object lands).
  static inline std::string ApplicationVersion = "0.0.0";

  std::shared_ptr<const GatewayConfig> GetConfig() const override;
  void SetConfig(std::shared_ptr<const GatewayConfig> config) override;
  GatewayConfigService& ConfigService() override { return *_configService; }
  // The exchange of the calls made from now on (none: the registry's); main
  // thread only.
  std::shared_ptr<const Tolvar::WebManager::IWebTransport> Transport() const override { return _transport; }
  void SetTransport(std::shared_ptr<const Tolvar::WebManager::IWebTransport> transport) {
    _transport = std::move(transport);
  }

  // A base-URI getter reading one path key accessor of the configuration in force.
  static BaseUriGetter PathKey(std::string (GatewayConfig::*accessor)() const);

  // The getter runs on the attempt thread, possibly after a restart has
  // destroyed this manager: it is handed the manager within its lifetime,
  // and an attempt made after the manager is gone fails. A getter must read
  // only the manager it is handed and keep no reference of its own: one it
  // locked could be the last, and the manager's end would then wait for the
  // use it runs in.
  std::shared_ptr<Builder> GetRequestBuilder(BaseUriGetter baseUriGetter) {
    return Builder::Create(
        *this, std::move(baseUriGetter), [lifetime = _lifetime](const BaseUriGetter& getter) {
          return lifetime->With([&](MirelleWebManager& manager) { return getter(manager); });
        });
  }

  // A builder on one path key of the configuration, with its method.
  std::shared_ptr<Builder> GetRequestBuilder(std::string (GatewayConfig::*path)() const,
                                             Tolvar::WebManager::Method method) {
    auto builder = GetRequestBuilder(PathKey(path));
    builder->Method(method);
    return builder;
  }

  const std::vector<Tolvar::WebManager::WebResponseHandlerPtr>& MirelleHandlerChain() const {
    return _mirelleHandlerChain;
  }

  // A game call: the standard chain (stale configuration, session) then
  // handlers; configuration and session headers on every attempt; a JSON
  // reader unless one is given.
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<T>> MirelleWebCall(
      const std::shared_ptr<Builder>& builder,
      std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer = nullptr,
      std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader = nullptr,
      std::vector<Tolvar::WebManager::WebResponseHandlerPtr> handlers = {}) {
    std::vector<Tolvar::WebManager::WebResponseHandlerPtr> chain = _mirelleHandlerChain;
    chain.insert(chain.end(), handlers.begin(), handlers.end());
    auto call = MakeCall<T>(builder, std::move(writer), std::move(reader), std::move(chain));
    call->GetContext = [self = Self()]() -> std::shared_ptr<Tolvar::WebManager::IWebCallContext> {
      auto manager = self.lock();
      return manager ? manager->GetDefaultContext() : nullptr;
    };
    return call;
  }

  // A game call whose 400 error bodies reach apiErrorListener when it fails.
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<T>> MirelleWebCall(
      const std::shared_ptr<Builder>& builder, std::function<void(const MirelleApiError&)> apiErrorListener,
      std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer = nullptr,
      std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader = nullptr,
      std::vector<Tolvar::WebManager::WebResponseHandlerPtr> handlers = {}) {
    auto errorHandler = std::make_shared<MirelleApiErrorHandler>();
    std::vector<Tolvar::WebManager::WebResponseHandlerPtr> chain = {_configService->ConfigHandler,
                                                                    errorHandler, _mirelleWebHandler};
    chain.insert(chain.end(), handlers.begin(), handlers.end());
    auto call = MakeCall<T>(builder, std::move(writer), std::move(reader), std::move(chain));
    call->OnError.Add([errorHandler, apiErrorListener](Tolvar::WebManager::WebCall<T>&) {
      if (errorHandler->MirelleApiError && apiErrorListener) apiErrorListener(*errorHandler->MirelleApiError);
    });
    return call;
  }

  std::shared_ptr<Tolvar::WebManager::IWebCallContext> GetDefaultContext() const;
  void SetDefaultContext(std::shared_ptr<Tolvar::WebManager::IWebCallContext> context);

  // The connectivity probe: one GET of the public check address.
  std::shared_ptr<Tolvar::WebManager::WebCall<GatewayConfig>> CheckInternetConnection();

  Mirelle::Session::SessionService& SessionService() { return *_sessionService; }
  // What a call keeps instead of this manager: its hooks, handlers and
  // remedies read the manager only within it.
  std::shared_ptr<const GatewayClientLifetime> Lifetime() const { return _lifetime; }
  const std::shared_ptr<Corvane::MirelleWebHandler>& GetMirelleWebHandler() const {
    return _mirelleWebHandler;
  }
  const std::shared_ptr<Tolvar::WebManager::CheckConfigHandler<GatewayConfig>>& ConfigHandler() const {
    return _configService->ConfigHandler;
  }

 private:
  template <class T>
  std::shared_ptr<Tolvar::WebManager::WebCall<T>> MakeCall(
      const std::shared_ptr<Builder>& builder, std::shared_ptr<Tolvar::WebManager::IWebRequestWriter> writer,
      std::shared_ptr<Tolvar::WebManager::IWebResponseReader<T>> reader,
      std::vector<Tolvar::WebManager::WebResponseHandlerPtr> chain) {
    builder->InitAction([lifetime = _lifetime](Tolvar::WebManager::WebRequest& r) {
      lifetime->With([&](MirelleWebManager& manager) { manager._configService->AddConfigHeaders(r); });
    });
    builder->InitAction([lifetime = _lifetime](Tolvar::WebManager::WebRequest& r) {
      lifetime->With([&](MirelleWebManager& manager) { manager.AddSessionHeader(r); });
    });
    auto definition = builder->Build();
    if (!reader) reader = std::make_shared<Tolvar::WebManager::JsonResponseReader<T>>();
    auto call = Tolvar::WebManager::WebCall<T>::Create(definition, std::move(writer), std::move(reader),
                                                       std::move(chain));
    call->Transport = _transport;
    return call;
  }
  void AddSessionHeader(Tolvar::WebManager::WebRequest& request);

  // The call context is looked up on the main thread through a weak
  // reference. The manager must be owned by a shared_ptr.
  std::weak_ptr<MirelleWebManager> Self() { return weak_from_this(); }

  // Ended first thing in the destructor: handlers and request hooks reach the
  // manager only through it, so a call that outlives the manager (a restart
  // while an attempt or a remedy is pending) fails instead of touching freed
  // memory.
  std::shared_ptr<GatewayClientLifetime> _lifetime = std::make_shared<GatewayClientLifetime>(*this);

  mutable std::mutex _configMutex;
  std::shared_ptr<const GatewayConfig> _config;
  std::unique_ptr<GatewayConfigService> _configService;
  std::shared_ptr<const Tolvar::WebManager::IWebTransport> _transport;
  mutable std::mutex _contextMutex;
  std::shared_ptr<Tolvar::WebManager::IWebCallContext> _defaultContext;
  std::unique_ptr<Mirelle::Session::SessionService> _sessionService;
  std::shared_ptr<Corvane::MirelleWebHandler> _mirelleWebHandler;
  std::vector<Tolvar::WebManager::WebResponseHandlerPtr> _mirelleHandlerChain;
};

}  // namespace Corvane
