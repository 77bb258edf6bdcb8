#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/ConsoleRecorder.h"
#include "engine/Debug.h"
#include "platform/promise/Promise.h"
#include "platform_sdk/Config/Configuration.h"
#include "platform_sdk/LogFunction.h"
#include "tools/identity/IdentityServer.h"

namespace Brennic::Platform::Sdk::Testing {

inline constexpr const char* kClientID = "client-id-7";
inline constexpr const char* kClientSecret = "client-secret-do-not-log";
inline constexpr const char* kFirstRefreshToken = "refresh-initial";
// The fixture's wall clock starts here (Unix seconds).
inline constexpr int64_t kStartTime = 1700000000;

// Every engine log line, kept for inspection as "<caller>: text".
class CapturedLog {
 public:
  const std::shared_ptr<engine::ConsoleRecorder>& recorder() const { return recorder_; }
  std::vector<std::string> Lines() const;

 private:
  std::shared_ptr<engine::ConsoleRecorder> recorder_ = std::make_shared<engine::ConsoleRecorder>();
};

// A platform service on 127.0.0.1 that the SDK's client trusts, a virtual
// engine clock (retry pauses jump), a settable wall clock, continuations on a
// queue that Await drains, and every log line captured.
class SdkTest : public ::testing::Test {
 protected:
  SdkTest();
  ~SdkTest() override;

  // The configuration of the fixture's service and client credentials.
  Config::Configuration MakeConfiguration() const;
  // The SDK's log sink as the facade hands it out: one engine line each.
  LogFunction Sink();

  void SetUnixTime(int64_t seconds);
  double EngineNow() const { return clock_->Now(); }

  // Drains continuations until the promise settles (a real-time bound of
  // 20 seconds guards against a hang).
  template <class T>
  void Settle(const platform::promise::Promise<T>& p) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (p.IsPending() && std::chrono::steady_clock::now() < deadline) {
      if (queue_.RunPending() == 0) queue_.WaitForTask(std::chrono::milliseconds(50));
    }
    queue_.RunPending();
    ASSERT_FALSE(p.IsPending()) << "promise never settled";
  }
  template <class T>
  auto Await(const platform::promise::Promise<T>& p) {
    Settle(p);
    if (p.IsRejected()) std::rethrow_exception(p.Error());
    if constexpr (!std::is_void_v<T>) return p.Value();
  }
  // The error of a promise that must reject.
  template <class T>
  std::exception_ptr AwaitError(const platform::promise::Promise<T>& p) {
    Settle(p);
    EXPECT_TRUE(p.IsRejected());
    return p.Error();
  }

  identity::TokenPolicy Policy() const;

  std::shared_ptr<engine::VirtualClock> clock_;
  std::shared_ptr<CapturedLog> log_;
  platform::promise::DispatchQueue queue_;
  std::unique_ptr<platform::promise::ScopedDispatcher> dispatcher_;
  std::unique_ptr<identity::IdentityServer> server_;
  gateway::GatewayServer& gw() { return server_->gateway(); }

 private:
  std::shared_ptr<std::atomic<int64_t>> unixTime_;
};

// The message of an exception.
std::string What(const std::exception_ptr& e);

// Platform paths as the server records them.
inline std::string P(const std::string& path) { return "/" + path; }

}  // namespace Brennic::Platform::Sdk::Testing
