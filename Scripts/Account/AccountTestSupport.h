#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/routine/Routine.h"
#include "net/GatewayTestSupport.h"
#include "tools/identity/AccountIdentityService.h"

namespace Corvane {
class CrashReportManager;
class AndroidGoogleAuth;
}  // namespace Corvane
namespace Corvane::Account {
class AccountFsm;
}
namespace Corvane::Net {
struct PlayerConflictData;
}
namespace Mirelle::Session {
class Authenticator;
}

namespace Corvane::Test {

// The client's account services against the local identity model: a
// gateway test whose configuration names the model's routes, an engine for
// components, a preference store and token folder of the test's own, a
// crash reporter, and no session yet.
class AccountTest : public ManagerTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A new gateway client, as the next start of the application makes, with
  // the saved session restored (nothing signed in in memory).
  void Restart();
  // Runs r on the persistent caller until it ends.
  void Run(engine::Routine r);

  // Every log line, crash attribute and stored preference value, with the
  // contents of the preference file.
  std::vector<std::string> Telltales() const;
  // Fails the test when a telltale holds a token, password, ticket or
  // session id the model handed out or accepted, or extra.
  void ExpectNoSecretsLeaked(const std::vector<std::string>& extra = {}) const;

  Mirelle::Session::Authenticator& Auth();

  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<identity::AccountIdentityService> model;
  engine::Ref<CrashReportManager> crash;
  std::filesystem::path folder;
  std::string config;
};

// The account machine started on the gateway client of an AccountTest, its
// dialogs, publisher-login prompt and logout recorded as texts, the platform
// sign-in on a component of its own, and a few localized texts.
class AccountFsmTest : public AccountTest {
 protected:
  AccountFsmTest();
  ~AccountFsmTest() override;
  void SetUp() override;
  void TearDown() override;

  // A fresh machine (the previous one is destroyed).
  void NewMachine();
  // Frames until the machine is idle; false when it does not become idle.
  bool RunToIdle();
  std::string StateName() const;

  // Sign-ins as the login scene runs them, then the matching signal.
  void SignInAnon(const std::string& installId);
  // The password grant (not stored: the machine stores it), then AuthZhet.
  void SignInZhet(const std::string& email, const std::string& password);
  void SignInSocial(const std::string& idToken);
  void SignInFromSaved();

  engine::Ref<Account::AccountFsm> fsm;
  engine::Ref<AndroidGoogleAuth> platformSignIn;
  // "support", "message <title>|<text>", "conflict <cloud persona>/<device persona>", "linking", "info",
  // "confirm <body>"; and "prompt <linking>" and "logout".
  std::vector<std::string> shown;
  std::function<void()> confirmYes;

 private:
  struct Texts;
  std::unique_ptr<Texts> _texts;
};

}  // namespace Corvane::Test
