#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/LocalGatewayRouteTestSupport.h"
#include "common/Log.h"
#include "common/LogCaptureTestSupport.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "net/IGatewayDialogs.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/ScriptedTransport.h"
#include "net/webmanager/WebCall.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/RefusingPort.h"

namespace Corvane {
class MirelleWebManager;
class GameServices;
}  // namespace Corvane
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane::Test {

// How a test's client reaches its local gateway: through an in-memory
// transport that hands each request to the scripted server (which then opens
// no socket), or over a local socket. In memory, delays count in engine time,
// a reply comes one frame after its request at the earliest, and a frame ends
// once every reply due by then has been answered, so such a test needs no
// wall clock and no port. Fixtures reach the gateway in memory unless they
// ask for sockets: only the transport's own tests (the web calls and the web
// manager over HTTP) need them.
enum class GatewayLink { Sockets, InMemory };

// The options of a local gateway reached over link.
gateway::GatewayServerOptions GatewayServerOptionsFor(GatewayLink link);
// The answer server gives to request, as the in-memory transport plays it.
Tolvar::WebManager::ScriptedAnswer AnswerFrom(gateway::GatewayServer& server,
                                              const Tolvar::WebManager::WebRequest& request);
// An in-memory transport that answers every request from server.
std::shared_ptr<Tolvar::WebManager::ScriptedTransport> InMemoryGateway(gateway::GatewayServer& server);

// A frame loop for tests: a virtual clock stepped by hand, the main
// scheduler, a persistent caller for web calls, a local gateway that the
// client's calls are routed to, and every log line captured.
//
// In memory (GatewayLink::InMemory) every web call goes through `memory`,
// each frame steps its engine time and RunUntil gives up after 2000 frames
// (of 0.02 s when dt is 0) instead of 30 s of wall time.
class GatewayTest : public ::testing::Test {
 protected:
  explicit GatewayTest(GatewayLink link = GatewayLink::InMemory);
  void SetUp() override;
  void TearDown() override;

  // One frame of dt seconds (game and real time).
  void StepFrame(float dt = 0.02f);
  // Steps frames of dt seconds until pred holds; false when 30 seconds of
  // wall time pass first. Between frames the thread yields so that attempt
  // threads progress.
  bool RunUntil(const std::function<bool()>& pred, float dt = 0.0f);
  // Starts r on the persistent caller.
  engine::RoutineHandle Start(engine::Routine r);
  // Yields on call->Call() in a routine of its own; the handle ends with it.
  engine::RoutineHandle StartCall(const std::shared_ptr<Tolvar::WebManager::WebCallBase>& call);
  // Runs the call to its end (fails the test when it does not end).
  void RunCall(const std::shared_ptr<Tolvar::WebManager::WebCallBase>& call);
  // A web manager the test builds reaches the gateway as the test does: its
  // construction installs the HTTP client, which in memory would call a port
  // no server listens on.
  void Reach(Corvane::MirelleWebManager& manager);

  std::vector<std::string> LogLines() const;

  gateway::GatewayServer server;
  // The in-memory transport (GatewayLink::InMemory), answering from server.
  std::shared_ptr<Tolvar::WebManager::ScriptedTransport> memory;
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> runner;
  double realNow = 1.0;

 private:
  std::optional<LocalGatewayRoute> _route;
  std::optional<LogCapture> _log;
};

// A gateway test with a game web manager whose configuration was fetched
// from the local gateway, a call context installed and a signed-in session.
class ManagerTest : public GatewayTest {
 protected:
  using GatewayTest::GatewayTest;
  void TearDown() override;
  // Serves configJson at "/config" and fetches it.
  void StartManager(const std::string& configJson);
  // The game's services over the manager, composed at the first use after
  // each StartManager. They keep the manager alive while they live.
  Corvane::GameServices& Services();

  std::shared_ptr<Corvane::MirelleWebManager> manager;
  std::shared_ptr<Corvane::GameServices> services;
  std::shared_ptr<Corvane::Net::GlobalWebContext> context;
};

// Gateway dialogs that call the test's functions; an unset one shows nothing
// (the disconnect notice then dismisses to nothing).
class ScriptedGatewayDialogs final : public Net::IGatewayDialogs {
 public:
  void ShowSessionConflictDialog(const std::string& origin) override {
    if (sessionConflict) sessionConflict(origin);
  }
  std::function<void()> ShowDisconnectDialog() override {
    std::function<void()> dismiss = disconnect ? disconnect() : nullptr;
    return dismiss ? dismiss : [] {};
  }
  void ShowMaintenanceDialog() override {
    if (maintenance) maintenance();
  }
  void ShowUpdateDialog(const std::string& updateUrl) override {
    if (update) update(updateUrl);
  }
  void ShowStartError(const std::string& key, const std::string& technical) override {
    if (startError) startError(key, technical);
  }

  std::function<void(const std::string&)> sessionConflict;
  std::function<std::function<void()>()> disconnect;
  std::function<void()> maintenance;
  std::function<void(const std::string&)> update;
  std::function<void(const std::string&, const std::string&)> startError;
};

// A context that counts its calls and retries on the next frame.
class CountingContext final : public Tolvar::WebManager::IWebCallContext {
 public:
  bool HandleDisconnectsInternally() override { return handlesDisconnects; }
  void StartDisconnect() override { ++starts; }
  engine::Yield DelayForNextAttempt() override {
    ++delays;
    return engine::Yield{};
  }
  void EndDisconnect() override { ++ends; }
  bool IsMainThread() override { return true; }

  bool handlesDisconnects = true;
  int starts = 0, ends = 0, delays = 0;
};

}  // namespace Corvane::Test
