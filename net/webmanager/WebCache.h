#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <unordered_map>

#include "platform/net/HttpMessage.h"

namespace Tolvar::WebManager {

// Decoded values of GET replies, kept for as long as the reply's
// "Cache-Control: max-age=" allows, with one lock per distinct request (method,
// headers and URL). Entries leave only by expiry on TryGet and the clears.
class WebCache {
 public:
  // The handle given to users; also the (re-entrant) monitor they lock.
  class RequestLock {
   public:
    virtual ~RequestLock() = default;
    std::recursive_mutex& Monitor() { return _monitor; }

   private:
    std::recursive_mutex _monitor;
  };
  using RequestLockPtr = std::shared_ptr<RequestLock>;

  class RequestLockImpl final : public RequestLock {
   public:
    RequestLockImpl(bool shouldCache, std::optional<std::string> uri)
        : ShouldCache(shouldCache), Uri(std::move(uri)) {}
    const bool ShouldCache;
    const std::optional<std::string> Uri;
  };

  struct CachedObject {
    int32_t _responseTimeInTickCount = 0;
    platform::net::HttpHeaders ResponseHeaders;
    std::any Value;
  };

  // Milliseconds of a 32-bit tick counter that wraps.
  using TickSource = std::function<int32_t()>;

  explicit WebCache(TickSource ticks = nullptr);

  // Null unless the method is exactly "GET": method + header lines + URL.
  static std::optional<std::string> GetCacheKey(const platform::net::HttpRequest& request);

  RequestLockPtr GetRequestLock(const platform::net::HttpRequest& request);
  void Put(const RequestLockPtr& lock, const platform::net::HttpResponse& response, std::any value);
  bool TryGet(const RequestLockPtr& lock, std::any& value);
  void Clear(const RequestLockPtr& lock);
  void Clear(const std::regex& uriRegex);

  bool IsValid(const CachedObject& entry) const;
  bool CheckCacheValidity(const platform::net::HttpHeaders& headers, int32_t responseTime) const;

  int32_t TickCount() const { return _ticks(); }

 private:
  RequestLockImpl* Checked(const RequestLockPtr& lock) const;

  TickSource _ticks;
  std::mutex _lockObj;
  std::unordered_map<std::string, std::shared_ptr<RequestLockImpl>> _requestLocks;
  // Keyed by lock identity; each entry is touched only under its lock's monitor.
  std::mutex _objectsMutex;
  std::unordered_map<const RequestLockImpl*, CachedObject> _objectCache;
};

}  // namespace Tolvar::WebManager
