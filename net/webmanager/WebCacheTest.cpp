/*
 * Checks which requests share a lock, how max-age limits an entry, and how tick wrap and both
 * clears behave. A tick count held in the fixture replaces the real clock, so entries expire by
 * assignment and no test sleeps.
 */
#include "net/webmanager/WebCache.h"

#include <gtest/gtest.h>

namespace Tolvar::WebManager {
namespace {

platform::net::HttpRequest Request(std::string method, std::string url, std::string header = "") {
  platform::net::HttpRequest r;
  r.method = std::move(method);
  r.url = std::move(url);
  if (!header.empty()) r.headers.Add("X-Token", header);
  return r;
}

platform::net::HttpResponse Reply(std::string cacheControl) {
  platform::net::HttpResponse r;
  r.status = 200;
  if (!cacheControl.empty()) r.headers.Add("Cache-Control", cacheControl);
  return r;
}

// The lambda reads now at each call, so changing now moves the cache's clock; the unit is
// milliseconds.
struct WebCacheTest : ::testing::Test {
  int32_t now = 1000;
  WebCache cache{[this] { return now; }};
};

TEST_F(WebCacheTest, LocksPerRequest) {
  auto post1 = cache.GetRequestLock(Request("POST", "https://a/x"));
  auto post2 = cache.GetRequestLock(Request("POST", "https://a/x"));
  EXPECT_NE(post1, post2) << "a POST gets a fresh, unregistered lock";
  // Put returns without storing because this lock has ShouldCache false.
  cache.Put(post1, Reply("max-age=60"), 1);
  std::any v;
  EXPECT_FALSE(cache.TryGet(post1, v));

  auto get1 = cache.GetRequestLock(Request("GET", "https://a/x", "t1"));
  EXPECT_EQ(get1, cache.GetRequestLock(Request("GET", "https://a/x", "t1")));
  EXPECT_NE(get1, cache.GetRequestLock(Request("GET", "https://a/x", "t2"))) << "headers are part of the key";
  EXPECT_FALSE(WebCache::GetCacheKey(Request("get", "https://a/x")).has_value()) << "only exactly GET";
}

TEST_F(WebCacheTest, EntriesLiveForMaxAge) {
  auto lock = cache.GetRequestLock(Request("GET", "https://a/x"));
  cache.Put(lock, Reply("public, max-age=60, must-revalidate"), std::string("value"));
  std::any v;
  // 59999 / 1000 is 59, below 60; one more millisecond makes it 60, and TryGet then erases the
  // entry.
  now += 59999;
  ASSERT_TRUE(cache.TryGet(lock, v));
  EXPECT_EQ(std::any_cast<std::string>(v), "value");
  now += 1;
  EXPECT_FALSE(cache.TryGet(lock, v));
  EXPECT_FALSE(v.has_value());

  struct Case {
    const char* header;
    bool stored;
  };
  // A refused Put does not remove an older entry, so the false cases rely on the expired one
  // having been erased above, and the case that stores must come last.
  for (const Case& c : {Case{"", false}, Case{"no-cache", false}, Case{"max-age=abc", false},
                        Case{"max-age=", false}, Case{"max-age=0", false}, Case{"max-age=5", true}}) {
    cache.Put(lock, Reply(c.header), 1);
    EXPECT_EQ(cache.TryGet(lock, v), c.stored) << c.header;
  }
}

TEST_F(WebCacheTest, WrappedTickCountInvalidatesAndClearsWork) {
  auto lock = cache.GetRequestLock(Request("GET", "https://a/decks/1"));
  auto other = cache.GetRequestLock(Request("GET", "https://a/store"));
  now = 2147483000;
  cache.Put(lock, Reply("max-age=600"), 1);
  // 2147483000 is 647 below the int32_t maximum, so 1000 more wraps to -2147483296, yet the
  // unsigned difference is still 1000 ms.
  now = static_cast<int32_t>(static_cast<uint32_t>(2147483000) + 1000u);  // wrapped past the maximum
  std::any v;
  EXPECT_TRUE(cache.TryGet(lock, v)) << "a wrapped counter still measures forwards";
  now = 100;  // earlier than the stored tick: negative elapsed time
  EXPECT_FALSE(cache.TryGet(lock, v));

  // Both entries are stored at tick 100 and the clock stands still from here on, so a miss below
  // comes from clearing and not from expiry.
  cache.Put(lock, Reply("max-age=600"), 1);
  cache.Put(other, Reply("max-age=600"), 2);
  cache.Clear(std::regex("/decks/"));
  EXPECT_FALSE(cache.TryGet(lock, v));
  EXPECT_TRUE(cache.TryGet(other, v));
  cache.Clear(other);
  EXPECT_FALSE(cache.TryGet(other, v));
}

}  // namespace
}  // namespace Tolvar::WebManager
