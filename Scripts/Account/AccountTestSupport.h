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

}  // namespace Corvane::Test
