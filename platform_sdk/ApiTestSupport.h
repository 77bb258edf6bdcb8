#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_sdk/Api.h"
#include "platform_sdk/SdkTestSupport.h"
#include "tools/realtime/RealtimeServer.h"

namespace Brennic::Platform::Sdk::Testing {

// Channels of the fixture's session: the team channel "d-g.u.team" (with
// its presence channel) heard through the egress group, the player's
// notices on "intake.me" through the intake group.
inline constexpr const char* kTeamChannel = "d-g.u.team";
inline constexpr const char* kTeamPresenceChannel = "d-g.u.team.presence";
inline constexpr const char* kIntakeChannel = "intake.me";
inline constexpr const char* kFriendChannel = "friend.f1";

// SdkTest with a local realtime service and a facade configured for both:
// own profile "me"/"pme", one friend "f1" (persona "pf1", channel
// "friend.f1"), the team game channel, and a session token whose keys are
// the secrets the log must never hold.
class ApiTest : public SdkTest {
 protected:
  ApiTest();
  ~ApiTest() override;

  // A facade configured for the fixture's services, its realtime clients
  // reaching the local service (plain ws, quick reconnects). Not kept: a test
  // with several clients owns each.
  std::shared_ptr<Api> NewApi(bool verboseLogs) const;
  // NewApi with verbose logs, kept as api_ (Turn advances its runner).
  std::shared_ptr<Api> MakeApi();
  // MakeApi and a completed Connect; every callback of the facade then writes
  // one line into trace_ ("<callback> <fields>").
  std::shared_ptr<Api> Connected();
  // Lines of the engine log that hold text.
  std::vector<std::string> LogLinesWith(const std::string& text) const;
  // Drains continuations and advances the facade's runner (0.25 s a turn)
  // until the promise settles (20 s of real time at most).
  template <class T>
  void Pump(const platform::promise::Promise<T>& p) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (p.IsPending() && std::chrono::steady_clock::now() < deadline) Turn();
    queue_.RunPending();
    ASSERT_FALSE(p.IsPending()) << "promise never settled";
  }
  // Drains and ticks until pred holds (false after 10 s of real time).
  template <class P>
  bool PumpUntil(P pred) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Turn();
    }
    return true;
  }
  // Drains what is queued and waits a little for the network, without
  // moving the runner.
  void Drain();
  void Turn(double tick = 0.25);

  // The session token's keys and the facade's own profile.
  static constexpr const char* kAuthKey = "rt-auth-key-shh";
  static constexpr const char* kPublishKey = "rt-pub-key-shh";
  static constexpr const char* kSubscribeKey = "rt-sub-key-shh";

  std::unique_ptr<::realtime::RealtimeServer> realtime_;
  std::vector<std::string> trace_;
  std::shared_ptr<Api> api_;
  // Session grants and revokes seen by the platform.
  std::shared_ptr<std::atomic<int>> sessions_ = std::make_shared<std::atomic<int>>(0);
  std::shared_ptr<std::atomic<int>> revokes_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace Brennic::Platform::Sdk::Testing
