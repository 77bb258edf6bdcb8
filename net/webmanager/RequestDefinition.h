#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "net/webmanager/Config.h"
#include "net/webmanager/WebInterfaces.h"

namespace Tolvar::WebManager {

// A setup step run on each new request, in the order the steps were added.
using RequestSetupAction = std::function<void(WebRequest&)>;

// Percent-encodes one path segment or query part: only RFC 3986 unreserved
// characters stay; a segment of only dots ("." or "..") is encoded whole.
std::string EscapeUrlPart(std::string_view text, bool pathSegment);
// base + "/"-joined escaped segments (one "/" after the base path) + the
// escaped query pairs joined with "&" (replacing any query of the base).
std::string BuildUrl(const std::string& base, const std::vector<std::string>& segments,
                     const std::vector<std::pair<std::string, std::string>>& query);
// A random GUID, 36 characters, hyphenated, lower case.
std::string NewRequestId();

class BaseRequestDefinition : public IRequestDefinition {
 public:
  std::function<std::string()> UriBuilder;
  std::vector<RequestSetupAction> RequestBuilder;
  bool _shouldCache = false;

  WebRequest BuildRequest() override;
  bool ShouldCache() const override { return _shouldCache; }
  virtual void SetShouldCache(bool value) { _shouldCache = value; }
  int32_t MaxRetries() const override { return 3; }
  int32_t Timeout() const override { return 10000; }
};

template <class TConfig>
class ManagerRequestDefinition final : public BaseRequestDefinition {
 public:
  class Builder;

  // The manager the builder was made on. Main thread, and only while that
  // manager lives: attempts never read it (they reach the manager through
  // the builder's access).
  IWebManager<TConfig>* WebManager = nullptr;
  int32_t _maxRetries = 3;
  int32_t _timeout = 0;
  // The builder keeps shaping later attempts.
  std::shared_ptr<Builder> _builder;

  WebRequest BuildRequest() override {
    WebRequest request = BaseRequestDefinition::BuildRequest();
    request.timeout = std::chrono::milliseconds(Timeout());
    request.headers.Set("X-Request-ID", NewRequestId());
    return request;
  }
  int32_t MaxRetries() const override { return _maxRetries; }
  int32_t Timeout() const override { return _timeout; }
};

// Fluent builder of a gateway request; every operation returns the builder.
template <class TConfig>
class ManagerRequestDefinition<TConfig>::Builder : public std::enable_shared_from_this<Builder> {
 public:
  using BaseUriGetter = std::function<std::string(IWebManager<TConfig>&)>;
  // How an attempt, on its own thread, reaches the manager to run the getter
  // on it: the getter's result while the manager lives, an exception once it
  // is gone. Without one the builder uses the manager it was made on, which
  // must then outlive every attempt.
  using ManagerAccess = std::function<std::string(const BaseUriGetter&)>;

  // Reads the manager's configuration once for the default attempts and
  // time-out; a manager without one cannot give builders.
  static std::shared_ptr<Builder> Create(IWebManager<TConfig>& webManager, BaseUriGetter baseUriGetter,
                                         ManagerAccess access = {}) {
    auto config = webManager.GetConfig();
    if (!config) throw std::logic_error("request builder made before the configuration arrived");
    auto b = std::shared_ptr<Builder>(new Builder());
    b->_webManager = &webManager;
    b->_baseUriGetter = std::move(baseUriGetter);
    b->_access = std::move(access);
    b->_maxRetries = config->MaxRetries;
    b->_timeout = config->Timeout;
    return b;
  }

  Builder& Method(::Tolvar::WebManager::Method m) {
    _method = m;
    return *this;
  }
  Builder& Path(std::vector<std::string> relativePath) {
    _relativePath = std::move(relativePath);
    return *this;
  }
  template <class... S>
  Builder& Path(S&&... segments) {
    return Path(std::vector<std::string>{std::string(std::forward<S>(segments))...});
  }
  Builder& Header(std::string key, std::string val) {
    _headers.emplace_back(std::move(key), std::move(val));
    return *this;
  }
  Builder& Query(std::string key, std::string val) {
    _queryParams.emplace_back(std::move(key), std::move(val));
    return *this;
  }
  Builder& InitAction(RequestSetupAction action) {
    _webRequestInitAction.push_back(std::move(action));
    return *this;
  }
  Builder& ShouldCache(bool value) {
    _shouldCache = value;
    return *this;
  }
  Builder& MaxRetries(int32_t value) {
    _maxRetries = value;
    return *this;
  }
  Builder& Timeout(int32_t milliseconds) {
    _timeout = milliseconds;
    return *this;
  }

  std::shared_ptr<ManagerRequestDefinition> Build() {
    auto self = this->shared_from_this();
    std::weak_ptr<Builder> weak = self;
    _webRequestInitAction.push_back([weak](WebRequest& r) {
      if (auto b = weak.lock()) b->InitRequest(r);
    });
    auto d = std::make_shared<ManagerRequestDefinition>();
    d->WebManager = _webManager;
    d->_builder = self;
    d->UriBuilder = [weak] {
      auto b = weak.lock();
      return b ? b->BuildUri() : std::string();
    };
    d->RequestBuilder = {[weak](WebRequest& r) {
      if (auto b = weak.lock()) {
        for (auto& action : b->_webRequestInitAction) action(r);
      }
    }};
    d->_shouldCache = _shouldCache;
    d->_maxRetries = _maxRetries;
    d->_timeout = _timeout;
    return d;
  }

  std::string BuildUri() const {
    std::string base = _access ? _access(_baseUriGetter) : _baseUriGetter(*_webManager);
    return BuildUrl(base, _relativePath, _queryParams);
  }

  void InitRequest(WebRequest& request) const {
    request.method = MethodName(_method);
    for (const auto& [k, v] : _headers) request.headers.Add(k, v);
  }

 private:
  Builder() = default;

  IWebManager<TConfig>* _webManager = nullptr;
  BaseUriGetter _baseUriGetter;
  ManagerAccess _access;
  ::Tolvar::WebManager::Method _method = ::Tolvar::WebManager::Method::GET;
  std::vector<std::pair<std::string, std::string>> _headers;
  std::vector<std::pair<std::string, std::string>> _queryParams;
  bool _shouldCache = true;
  int32_t _maxRetries = 3;
  int32_t _timeout = 0;
  std::vector<std::string> _relativePath;
  std::vector<RequestSetupAction> _webRequestInitAction;
};

}  // namespace Tolvar::WebManager
