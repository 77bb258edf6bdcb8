#include "net/GatewayTestSupport.h"

#include <chrono>
#include <thread>

#include "Scripts/Account/SessionService.h"
#include "app/GameServices.h"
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
engine::Routine AwaitCall(std::shared_ptr<WebCallBase> call) {
  engine::Routine run = call->Call();
  co_await run;
}
}  // namespace

void GatewayTest::SetUp() {
  engine::Scheduler::Main().Reset();
  engine::Scheduler::Main().SetRealtimeClock([this] { return realNow; });
  engine::Time::Reset();
  WebCall<>::ResetForTesting();
  runner = std::make_shared<HostRoutineRunner>();
  WebCall<>::PersistentCallerBehaviour = runner;
  _route.emplace(server.port());
  Net::IGatewayDialogs::Install(nullptr);
  SessionConflictDialog::ResetForTesting();
  Tolvar::Log::ResetForTesting();
  Tolvar::Log::Initialize(std::this_thread::get_id());
  Tolvar::Log::SetLogLevel(Tolvar::Log::Level::Trace);
  _log.emplace(LogCapture::Logger::Keep);
}

void GatewayTest::TearDown() {
  engine::Scheduler::Main().Reset();
  engine::Scheduler::Main().SetRealtimeClock(nullptr);
  // With the server gone, the attempts of stopped routines end at once; their
  // calls are let go here, before the registry and the log are reset.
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
  engine::Scheduler::Main().RoutinePass();
  engine::Scheduler::Main().EndOfFramePass();
  Tolvar::Log::ProcessQueue();
}

bool GatewayTest::RunUntil(const std::function<bool()>& pred, float dt) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < limit) {
    if (pred()) return true;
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
  ASSERT_TRUE(RunUntil([&] { return handle.done(); })) << "the call did not end";
}

void ManagerTest::StartManager(const std::string& configJson) {
  server.SetConfig(configJson);
  services.reset();
  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  context = std::make_shared<Net::GlobalWebContext>(runner);
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  ASSERT_TRUE(manager->GetConfig());
  manager->SessionService().GetAuthenticator().SetState({"access-1", "refresh-1", "persona-1", "sess-1"});
  server.ClearRequests();
}

GameServices& ManagerTest::Services() {
  if (!services) services = std::make_shared<GameServices>(manager);
  return *services;
}

void ManagerTest::TearDown() {
  if (context) context->Destroy();
  services.reset();
  GatewayTest::TearDown();
}

std::vector<std::string> GatewayTest::LogLines() const { return _log->Texts(); }

}  // namespace Corvane::Test
