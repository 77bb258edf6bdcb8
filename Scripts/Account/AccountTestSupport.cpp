#include "Scripts/Account/AccountTestSupport.h"

#include <fstream>
#include <sstream>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "app/CorvaneApp.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"
#include "platform/signin/ScriptedSignIn.h"
#include "telemetry/CrashReportManager.h"

namespace Corvane::Test {

namespace {
engine::Routine Await(engine::Routine r) { co_await r; }
}  // namespace

void AccountTest::SetUp() {
  engine::EngineConfig engineConfig;
  engineConfig.clock = std::make_shared<engine::VirtualClock>();
  engine = std::make_unique<engine::Engine>(std::move(engineConfig));
  ManagerTest::SetUp();
  folder = std::filesystem::temp_directory_path() /
           ("corvane-accounts-" + std::to_string(::getpid()) + "-" + std::to_string(server.port()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  engine::PlayerPrefs::Open(folder);
  platform::signin::ScriptedSignIn::MobileAccount().Reset();
  platform::signin::ScriptedSignIn::DesktopStoreTickets().Reset();
  model = std::make_unique<identity::AccountIdentityService>(server);
  Mirelle::Session::Authenticator::SetAnonymousUserIdentifier(model->AnonymousIssuer());
  config = R"({"Version":"v1","Timeout":5000,"MaxRetries":3,"ZhetClientCreds":")" +
           model->ClientCredentials() + R"(","Paths":{)" + model->ConfigPaths() + "}}";
  engine::Ref<engine::GameObject> appObject = engine::GameObject::Create("App");
  engine::Ref<CorvaneApp> app = appObject->AddComponent<CorvaneApp>();
  crash = appObject->AddComponent<CrashReportManager>();
  if (app) app->CrashReportManager = crash;
  StartManager(config);
  Auth().SetState({});
  server.ClearRequests();
}

void AccountTest::TearDown() {
  ManagerTest::TearDown();
  engine::PlayerPrefs::Close();
  engine.reset();
  model.reset();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void AccountTest::Restart() {
  if (context) context->Destroy();
  manager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
  context = std::make_shared<Net::GlobalWebContext>(runner);
  context->Install(manager);
  auto fetch = manager->ConfigService().UpdateConfig();
  RunCall(fetch);
  ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();
  Auth().RestoreSessionFromDisk();
}

void AccountTest::Run(engine::Routine r) {
  engine::RoutineHandle handle = Start(Await(std::move(r)));
  ASSERT_TRUE(RunUntil([&] { return handle.done(); })) << "the routine did not end";
}

Mirelle::Session::Authenticator& AccountTest::Auth() { return manager->SessionService().GetAuthenticator(); }

std::vector<std::string> AccountTest::Telltales() const {
  std::vector<std::string> out = LogLines();
  if (crash) {
    for (const auto& [k, v] : crash->Attributes()) out.push_back(k + "=" + v);
    for (const auto& b : crash->Breadcrumbs()) {
      out.push_back(b.Message);
      for (const auto& [k, v] : b.Attributes) out.push_back(k + "=" + v);
    }
  }
  engine::PlayerPrefs::Save();
  std::ifstream in(engine::PlayerPrefs::filePath());
  std::stringstream text;
  text << in.rdbuf();
  out.push_back(text.str());
  return out;
}

void AccountTest::ExpectNoSecretsLeaked(const std::vector<std::string>& extra) const {
  std::vector<std::string> secrets = model->Secrets();
  secrets.insert(secrets.end(), extra.begin(), extra.end());
  secrets.push_back(model->ClientCredentials());
  const auto telltales = Telltales();
  for (const std::string& secret : secrets) {
    if (secret.size() < 6) continue;
    for (const std::string& t : telltales) {
      EXPECT_EQ(t.find(secret), std::string::npos) << "a secret leaked into: " << t.substr(0, 200);
    }
  }
}

}  // namespace Corvane::Test
