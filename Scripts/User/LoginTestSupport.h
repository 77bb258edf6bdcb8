#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "tools/identity/AccountIdentityService.h"

namespace Corvane {
class AuthAndLogin;
class DisplayNameDialog;
}  // namespace Corvane

namespace Corvane::Test {

// The client from its start scene to its login screen, against the local
// identity model and a scripted player record on the harness's gateway.
class LoginClient {
 public:
  LoginClient();
  ~LoginClient();

  // Boots and loads the start scene; false when the login screen did not
  // come up.
  bool Start();
  // Frames until pred holds (a few seconds of real time at most).
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 400);
  bool InScene(const std::string& name) const;
  // Frames until "HUD" is loaded, pressing OK on each message dialog that
  // opens on the way (the greeting of a new account), counted in greetings.
  bool RunToMenu();
  int greetings = 0;
  engine::Ref<AuthAndLogin> Login() const;
  // The open display-name dialog, or none.
  engine::Ref<DisplayNameDialog> OpenNameDialog() const;
  // The status line as shown ("" when hidden).
  std::string Status() const;
  std::vector<std::string> AnalyticsEvents() const;
  // Every log line, the preference file and every file of the data folder
  // but the refresh token's own.
  std::vector<std::string> Telltales() const;
  void ExpectNoSecretsLeaked(const std::vector<std::string>& extra = {}) const;

  // The gateway's player record: the reply's JSON text.
  void SetPlayerRecord(const std::string& json);

  AppHarness h;
  std::unique_ptr<identity::AccountIdentityService> model;
};

}  // namespace Corvane::Test
