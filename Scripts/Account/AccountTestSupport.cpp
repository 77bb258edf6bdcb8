#include "Scripts/Account/AccountTestSupport.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "Scripts/Account/AccountFsm.h"
#include "Scripts/Account/AccountRecords.h"
#include "Scripts/Account/AccountStates.h"
#include "Scripts/Account/AccountsService.h"
#include "Scripts/Account/Authenticator.h"
#include "Scripts/Account/SessionService.h"
#include "client/CorvaneApp.h"
#include "client/GameServices.h"
#include "common/ILocalizationSource.h"
#include "common/LocalizationSource.h"
#include "device/AndroidGoogleAuth.h"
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
  StartManager(config);
  Auth().SetState({});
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

struct AccountFsmTest::Texts final : ILocalizationSource {
  std::map<std::string, std::string, std::less<>> texts{{"errorTitle", "Error"},
                                                        {"errorCode", "Error code {0}"},
                                                        {"accountAlreadyLinked", "Already linked to {0}"}};
  std::string GetText(std::string_view id) const override {
    auto it = texts.find(id);
    return it == texts.end() ? std::string(id) : it->second;
  }
  bool TryGetText(std::string_view id, std::string& text) const override {
    text = GetText(id);
    return texts.count(std::string(id)) != 0;
  }
};

AccountFsmTest::AccountFsmTest() = default;
AccountFsmTest::~AccountFsmTest() = default;

void AccountFsmTest::SetUp() {
  AccountTest::SetUp();
  _texts = std::make_unique<Texts>();
  Harrowfen::Localization::LocalizationSource::SetSource(_texts.get());
  platformSignIn = engine::GameObject::Create("PlatformSignIn")->AddComponent<AndroidGoogleAuth>();
  platformSignIn->GoogleAppClientId = "test-client.apps.local";
  NewMachine();
}

void AccountFsmTest::TearDown() {
  Harrowfen::Localization::LocalizationSource::Reset(_texts.get());
  AccountTest::TearDown();
}

void AccountFsmTest::NewMachine() {
  if (fsm) engine::DestroyImmediate(engine::Ref<engine::GameObject>(&fsm->gameObject()));
  fsm = engine::GameObject::Create("Account")->AddComponent<Account::AccountFsm>();
  auto& dialogs = fsm->Resources()->Dialogs;
  dialogs.ShowContactCustomerSupport = [this](auto, auto) { shown.push_back("support"); };
  dialogs.ShowInfoMessage = [this](const std::string& title, const std::string& text) {
    shown.push_back("message " + title + "|" + text);
  };
  dialogs.ShowAccountConflict = [this](const Net::PlayerConflictData& cloud,
                                       const Net::PlayerConflictData& device) {
    shown.push_back("conflict " + std::to_string(static_cast<int>(cloud.PersonaType)) + "/" +
                    std::to_string(static_cast<int>(device.PersonaType)));
  };
  dialogs.ShowAccountLinking = [this](const auto&, const auto*) { shown.push_back("linking"); };
  dialogs.ShowAccountInfo = [this](const auto&, const auto*) { shown.push_back("info"); };
  dialogs.ShowCancelConfirm = [this](auto yes, auto, const std::string&, const std::string& body, const auto&,
                                     const auto&) {
    shown.push_back("confirm " + body);
    confirmYes = yes;
  };
  fsm->ShowZhetLogin = [this](bool linking) {
    shown.push_back(std::string("prompt ") + (linking ? "1" : "0"));
  };
  fsm->Resources()->AndroidAuth = platformSignIn;
  fsm->StartWith(manager->SessionService(), *Services().AccountsService);
  fsm->Resources()->LogOut = [this] { shown.push_back("logout"); };
}

bool AccountFsmTest::RunToIdle() {
  return RunUntil([this] { return fsm->IsIdle(); });
}

std::string AccountFsmTest::StateName() const {
  return fsm->Current() ? std::string(fsm->Current()->TypeName()) : std::string("none");
}

void AccountFsmTest::SignInAnon(const std::string& installId) {
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  Run(Auth().AuthenticateAnonymously(installId, [&](const auto& g) { grant = g; }));
  ASSERT_TRUE(grant) << Auth().errorInfo;
  fsm->AuthAnon(*grant);
  ASSERT_TRUE(RunToIdle());
}

void AccountFsmTest::SignInZhet(const std::string& email, const std::string& password) {
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  Run(Auth().Authenticate(
      email, password, [&](const auto& g) { grant = g; }, false));
  ASSERT_TRUE(grant) << Auth().errorInfo;
  fsm->AuthZhet(*grant, email, password);
  ASSERT_TRUE(RunToIdle());
}

void AccountFsmTest::SignInSocial(const std::string& idToken) {
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  Run(Auth().AuthenticateWithNativeAuth(
      Account::SocialToken(idToken), {},
      [&](const std::optional<Mirelle::Session::PasswordGrantResponse>& g) { grant = g; }));
  ASSERT_TRUE(grant) << Auth().errorInfo;
  fsm->AuthSocial(*grant, Account::SocialToken(idToken));
  ASSERT_TRUE(RunToIdle());
}

void AccountFsmTest::SignInFromSaved() {
  std::optional<Mirelle::Session::PasswordGrantResponse> grant;
  Run(Auth().AuthenticateFromSavedSession([&](const auto& g) { grant = g; }));
  ASSERT_TRUE(grant) << Auth().errorInfo;
  fsm->AuthFromSaved(*grant);
  ASSERT_TRUE(RunToIdle());
}

}  // namespace Corvane::Test
