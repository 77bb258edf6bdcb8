/*
 * Runs web calls against a scripted gateway server under a clock that tests step by hand. In
 * memory, a request is turned into the server's own record, answered on the spot, and its reply
 * held until a frame carries engine time past the delay; over sockets, attempts run on real
 * threads and frames only yield to them. RunUntil drives the frames in both cases. SetUp installs
 * process-wide hooks that TearDown must remove, and the manager fixture adds a fetched
 * configuration and a session on top.
 */
#include "net/GatewayTestSupport.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Scripts/Account/SessionService.h"
#include "client/GameServices.h"
#include "engine/Time.h"
#include "engine/routine/Scheduler.h"
#include "net/GlobalWebContext.h"
#include "net/IGatewayDialogs.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "net/webmanager/WebCallAttempt.h"
#include "ui/SessionConflictDialog.h"

namespace Corvane::Test {

using namespace Tolvar::WebManager;

namespace {
// The call is taken by value, so the routine's frame keeps it alive until it ends, even if the
// test lets go of it.
engine::Routine AwaitCall(std::shared_ptr<WebCallBase> call) {
  engine::Routine run = call->Call();
  co_await run;
}

}  // namespace

// The server's answer to request, handed over without a socket.
ScriptedAnswer AnswerFrom(gateway::GatewayServer& server, const WebRequest& request) {
  gateway::RecordedRequest recorded;
  recorded.method = request.method;
  const std::string path = ScriptedTransport::PathOf(request.url);
  const std::size_t at = request.url.find(path, request.url.find("://") + 3);
  recorded.target = at == std::string::npos ? path : request.url.substr(at);
  recorded.path = path;
  if (const std::size_t q = recorded.target.find('?'); q != std::string::npos) {
    recorded.query = recorded.target.substr(q + 1);
  }
  for (const platform::net::HttpField& field : request.headers)
    recorded.headers.emplace_back(field.name, field.value);
  recorded.body = request.body;
  const gateway::ScriptedReply reply = server.Answer(recorded);
  ScriptedAnswer answer;
  answer.status = reply.status;
  for (const auto& [name, value] : reply.headers) answer.headers.Add(name, value);
  if (reply.gzip) {
    answer.headers.Set("Content-Encoding", "gzip");
    answer.body = gateway::GzipCompress(reply.body);
  } else {
    answer.body = reply.body;
  }
  // Never less than a millisecond of engine time: as over a network, a reply
  // comes in a later frame than its request, never inside the call that
  // asked for it.
  answer.delay = std::max(std::chrono::duration<double>(reply.delay).count(), 0.001);
  if (reply.cut) answer.fault = ScriptedAnswer::Fault::Cut;
  return answer;
}

gateway::GatewayServerOptions GatewayServerOptionsFor(GatewayLink link) {
  gateway::GatewayServerOptions options;
  options.listen = link == GatewayLink::Sockets;
  return options;
}

std::shared_ptr<ScriptedTransport> InMemoryGateway(gateway::GatewayServer& server) {
  auto memory = std::make_shared<ScriptedTransport>();
  // Holds a plain pointer, so the server must outlive the transport's use. In GatewayTest the
  // server is declared before the transport and is therefore destroyed after it.
  memory->SetResponder(
      [server = &server](const WebRequest& request) { return std::optional(AnswerFrom(*server, request)); });
  return memory;
}

GatewayTest::GatewayTest(GatewayLink link) : server(GatewayServerOptionsFor(link)) {
  if (link == GatewayLink::InMemory) memory = InMemoryGateway(server);
}

void GatewayTest::SetUp() {
  engine::Scheduler::Main().Reset();
  // Real-time waits of routines read this counter, so they pass with stepped frames and not with
  // the wall clock.
  engine::Scheduler::Main().SetRealtimeClock([this] { return realNow; });
  engine::Time::Reset();
  WebCall<>::ResetForTesting();
  runner = std::make_shared<HostRoutineRunner>();
  WebCall<>::PersistentCallerBehaviour = runner;
  _route.emplace(server.port());
  if (memory) WebCall<>::SetTransport(memory);
  Net::IGatewayDialogs::Install(nullptr);
  SessionConflictDialog::ResetForTesting();
  Tolvar::Log::ResetForTesting();
  Tolvar::Log::Initialize(std::this_thread::get_id());
  Tolvar::Log::SetLogLevel(Tolvar::Log::Level::Trace);
  _log.emplace(LogCapture::Logger::Keep);
}

void GatewayTest::TearDown() {
  engine::Scheduler::Main().Reset();
  // The clock function captures this fixture; left in the global scheduler it would point at a
  // destroyed object.
  engine::Scheduler::Main().SetRealtimeClock(nullptr);
  // With the server gone, the attempts of stopped routines end at once; their
  // calls are let go here, before the registry and the log are reset.
  // Exchanges held in memory for a later engine time end now, as cut.
  if (memory) memory->Close();
  server.Stop();
  EXPECT_TRUE(WebCallAttempt::AwaitRunning(std::chrono::seconds(20))) << "a web attempt still runs";
  WebCall<>::ResetForTesting();
  _route.reset();
  _log.reset();
  Tolvar::Log::ResetForTesting();
}

void GatewayTest::StepFrame(float dt) {
  engine::Time::frameCount++;
  engine::Time::deltaTime = dt;
  engine::Time::unscaledDeltaTime = dt;
  engine::Time::time += dt;
  engine::Time::unscaledTime += dt;
  realNow += dt;
  // The clocks are moved first, so routines see the new time. Replies are released at the end of
  // the frame, after requests made in this pass have been sent, and waiting routines go on in a
  // later pass.
  engine::Scheduler::Main().RoutinePass();
  engine::Scheduler::Main().EndOfFramePass();
  Tolvar::Log::ProcessQueue();
  if (!memory) return;
  EXPECT_TRUE(memory->AdvanceTo(engine::Time::unscaledTime)) << "a web attempt did not end in memory";
}

bool GatewayTest::RunUntil(const std::function<bool()>& pred, float dt) {
  if (memory) {
    // Frames of no time would hold every reply in memory.
    const float step = dt > 0.0f ? dt : 0.02f;
    // At the default step these frames cover 2000 x 0.02 = 40 seconds of engine time.
    for (int i = 0; i < 2000; ++i) {
      if (pred()) return true;
      StepFrame(step);
    }
    // The last frame may have been the one that made the condition true.
    return pred();
  }
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < limit) {
    if (pred()) return true;
    // With the default dt of 0 the virtual clocks stand still here; only the attempt threads make
    // progress.
    StepFrame(dt);
    std::this_thread::yield();
  }
  return pred();
}

engine::RoutineHandle GatewayTest::Start(engine::Routine r) { return runner->StartRoutine(std::move(r)); }

engine::RoutineHandle GatewayTest::StartCall(const std::shared_ptr<WebCallBase>& call) {
  return Start(AwaitCall(call));
}

void GatewayTest::RunCall(const std::shared_ptr<WebCallBase>& call) {
  auto handle = StartCall(call);
  // A failed assertion leaves only this function, so the calling test goes on and must check the
  // call itself.
  ASSERT_TRUE(RunUntil([&] { return handle.done(); })) << "the call did not end";
}

void GatewayTest::Reach(MirelleWebManager& manager) {
  if (!memory) return;
  // The manager's calls, and any other.
  manager.SetTransport(memory);
  WebCall<>::SetTransport(memory);
}

void ManagerTest::StartManager(const std::string& configJson) {
  server.SetConfig(configJson);
  // The services hold the previous manager and would keep it alive beside the new one.
  services.reset();
  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  Reach(*manager);
  context = std::make_shared<Net::GlobalWebContext>(runner);
  // Needed before the fetch, because a call waits for a context before it sends.
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  ASSERT_TRUE(manager->GetConfig());
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
  // Drops the configuration request, so a test counts only the requests it causes.
  server.ClearRequests();
}

GameServices& ManagerTest::Services() {
  if (!services) services = std::make_shared<GameServices>(manager);
  return *services;
}

void ManagerTest::TearDown() {
  // The context and the services go before the base class stops the server. A test that never
  // called StartManager has no context.
  if (context) context->Destroy();
  services.reset();
  GatewayTest::TearDown();
}

// The capture exists only between SetUp and TearDown, so call this only in that span.
std::vector<std::string> GatewayTest::LogLines() const { return _log->Texts(); }

}  // namespace Corvane::Test
