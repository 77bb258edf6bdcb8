/*
 * Keeps decoded GET replies in memory while their max-age lasts. A caller gets a lock for its
 * request from GetRequestLock and passes it to Put, TryGet and Clear; the lock's address is the
 * key of the stored value. Registered locks are never removed during the cache's life, so that
 * address stays unique. Where several mutexes are taken the order is _lockObj, then the monitor,
 * then _objectsMutex, and new code must keep to it to prevent deadlock.
 */
#include "net/webmanager/WebCache.h"

#include <chrono>
#include <exception>

#include "common/Log.h"

namespace Tolvar::WebManager {

namespace {
int32_t SystemTicks() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch())
                .count();
  // Keeps the low 32 bits, so the count wraps about every 49.7 days and is negative for half of
  // that time.
  return static_cast<int32_t>(static_cast<uint32_t>(ms));
}
}  // namespace

WebCache::WebCache(TickSource ticks) : _ticks(ticks ? std::move(ticks) : TickSource(SystemTicks)) {}

std::optional<std::string> WebCache::GetCacheKey(const platform::net::HttpRequest& request) {
  if (request.method != "GET") return std::nullopt;
  return request.method + request.headers.ToString() + request.url;
}

WebCache::RequestLockPtr WebCache::GetRequestLock(const platform::net::HttpRequest& request) {
  auto key = GetCacheKey(request);
  // A request without a key gets a new lock that is not registered. Put ignores such a lock, so
  // nothing is stored under it.
  if (!key) return std::make_shared<RequestLockImpl>(false, std::nullopt);
  std::lock_guard guard(_lockObj);
  auto& slot = _requestLocks[*key];
  if (!slot) slot = std::make_shared<RequestLockImpl>(true, request.url);
  return slot;
}

WebCache::RequestLockImpl* WebCache::Checked(const RequestLockPtr& lock) const {
  auto* impl = dynamic_cast<RequestLockImpl*>(lock.get());
  Tolvar::Log::Assert(impl != nullptr, "invalid RequestLock");
  return impl;
}

bool WebCache::CheckCacheValidity(const platform::net::HttpHeaders& headers, int32_t responseTime) const {
  try {
    // Subtracting as unsigned gives the right distance across a wrap. A distance above 2147483647
    // turns negative and counts as expired.
    int32_t elapsed =
        static_cast<int32_t>(static_cast<uint32_t>(_ticks()) - static_cast<uint32_t>(responseTime));
    if (elapsed < 0) return false;
    auto control = headers.Get("Cache-Control");
    if (!control || control->empty()) return false;
    auto at = control->find("max-age=");
    if (at == std::string::npos) return false;
    std::string text = control->substr(at + 8);
    text = text.substr(0, text.find(','));
    // A decimal integer with optional surrounding blanks and sign, nothing else.
    std::size_t used = 0;
    long long maxAge = 0;
    try {
      maxAge = std::stoll(text, &used, 10);
    } catch (const std::invalid_argument&) {
      return false;
    } catch (const std::out_of_range&) {
      return false;
    }
    while (used < text.size() && (text[used] == ' ' || text[used] == '\t')) ++used;
    if (used != text.size()) return false;
    // Compared in whole seconds: with max-age=60, 59999 ms gives 59 and is valid, 60000 ms gives
    // 60 and is not.
    return elapsed / 1000 < maxAge;
  } catch (const std::exception& e) {
    Tolvar::Log::Exception("WebCall", e);
    return false;
  }
}

bool WebCache::IsValid(const CachedObject& entry) const {
  return CheckCacheValidity(entry.ResponseHeaders, entry._responseTimeInTickCount);
}

void WebCache::Put(const RequestLockPtr& lock, const platform::net::HttpResponse& response, std::any value) {
  RequestLockImpl* impl = Checked(lock);
  if (impl == nullptr || !impl->ShouldCache) return;
  std::lock_guard monitor(impl->Monitor());
  int32_t now = _ticks();
  // A reply that may not be kept leaves an earlier entry for the same lock in place.
  if (!CheckCacheValidity(response.headers, now)) return;
  std::lock_guard objects(_objectsMutex);
  _objectCache[impl] = CachedObject{now, response.headers, std::move(value)};
}

bool WebCache::TryGet(const RequestLockPtr& lock, std::any& value) {
  RequestLockImpl* impl = Checked(lock);
  if (impl == nullptr) return false;
  // The monitor is recursive, so a caller that already holds it can call this without blocking
  // itself.
  std::lock_guard monitor(impl->Monitor());
  std::lock_guard objects(_objectsMutex);
  auto it = _objectCache.find(impl);
  if (it != _objectCache.end() && IsValid(it->second)) {
    value = it->second.Value;
    return true;
  }
  if (it != _objectCache.end()) _objectCache.erase(it);
  value.reset();
  return false;
}

void WebCache::Clear(const RequestLockPtr& lock) {
  RequestLockImpl* impl = Checked(lock);
  if (impl == nullptr) return;
  std::lock_guard monitor(impl->Monitor());
  std::lock_guard objects(_objectsMutex);
  _objectCache.erase(impl);
}

void WebCache::Clear(const std::regex& uriRegex) {
  std::lock_guard guard(_lockObj);
  for (auto& [key, impl] : _requestLocks) {
    // regex_search accepts a match anywhere in the URL, so one pattern can clear the entries of
    // many requests.
    if (!impl->Uri || !std::regex_search(*impl->Uri, uriRegex)) continue;
    std::lock_guard monitor(impl->Monitor());
    std::lock_guard objects(_objectsMutex);
    _objectCache.erase(impl.get());
  }
}

}  // namespace Tolvar::WebManager
