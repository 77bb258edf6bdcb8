/*
 * Drives a whole client through its login for tests, frame by frame. Start builds the identity
 * model and serves the configuration before it loads the first scene; RunUntil is the one loop
 * here that advances frames, and Start and RunToMenu wait through it. The lookups fetch the live
 * objects at each call, and the leak check needs the model that Start creates.
 */
#include "Scripts/User/LoginTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "Scripts/Account/Authenticator.h"
#include "Scripts/User/AuthAndLogin.h"
#include "Scripts/User/DisplayNameDialog.h"
#include "client/CorvaneApp.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/TextGraphic.h"
#include "telemetry/MirelleAnalytics.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {

LoginClient::LoginClient() {
  h.setup.clientStartup = true;
  h.setup.loginScene = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
}

LoginClient::~LoginClient() = default;

void LoginClient::SetPlayerRecord(const std::string& json) {
  h.gateway->Script("/player", gateway::ScriptedReply::Json(json));
}

// The order matters: the configuration quotes the model's credentials and paths, so the model
// comes first, and the scene loads last so that the client finds the configuration and the player
// record in place.
bool LoginClient::Start() {
  h.Boot({"Startup", "LoadScreen", "AuthScene", "HUD", "DeadScreen"});
  model = std::make_unique<identity::AccountIdentityService>(*h.gateway);
  Mirelle::Session::Authenticator::SetAnonymousUserIdentifier(model->AnonymousIssuer());
  h.ServeGatewayConfig("\"ZhetClientCreds\":\"" + model->ClientCredentials() + "\",",
                       model->ConfigPaths() + ",\"player\":\"" + h.gateway->Url("/player") +
                           "\",\"displayName\":\"" + h.gateway->Url("/displayName") + "\",");
  SetPlayerRecord(R"({"displayName":"Robin","uniqueName":"Robin#1","currencyCoins":5,"currencyGems":2})");
  engine::SceneManager::LoadScene(0);
  // The menu counts as success too, for a client that gets there without stopping at the login
  // fields.
  return RunUntil([this] { return Login() && (Login()->LoginFieldsShown() || InScene("HUD")); });
}

bool LoginClient::RunUntil(const std::function<bool()>& pred, int maxFrames) {
  const auto realLimit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int i = 0; !pred(); ++i) {
    // Gives up only when both limits are spent: 400 frames are 20 s of game time but may pass in
    // under a second, so a quick machine goes on until 10 s of real time, and a slow one still
    // gets its 400 frames.
    if (i >= maxFrames && std::chrono::steady_clock::now() >= realLimit) return false;
    h.Frame(0.05f);
    // Gives other threads real time to work between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  return true;
}

bool LoginClient::RunToMenu() {
  // The predicate itself presses OK, so open dialogs are answered ahead of each frame; greetings
  // adds up over calls.
  return RunUntil([this] {
    for (const auto& d : engine::FindObjectsOfType<MessageDialog>()) {
      if (!d->IsOpen()) continue;
      ++greetings;
      d->ConfirmPressed();
    }
    return InScene("HUD");
  });
}

bool LoginClient::InScene(const std::string& name) const {
  for (const std::string& loaded : h.LoadedSceneNames())
    if (loaded == name) return true;
  return false;
}

engine::Ref<AuthAndLogin> LoginClient::Login() const { return AuthAndLogin::Instance(); }

engine::Ref<DisplayNameDialog> LoginClient::OpenNameDialog() const {
  for (const auto& d : engine::FindObjectsOfType<DisplayNameDialog>())
    if (d->IsOpen()) return d;
  return {};
}

std::string LoginClient::Status() const {
  engine::Ref<AuthAndLogin> login = Login();
  if (!login || !login->_errorContainer || !login->_errorContainer->activeSelf() || !login->_errorText)
    return {};
  return login->_errorText->text();
}

std::vector<std::string> LoginClient::AnalyticsEvents() const {
  engine::Ref<CorvaneApp> app = h.App();
  if (!app || !app->MirelleAnalytics) return {};
  return app->MirelleAnalytics->Events();
}

std::vector<std::string> LoginClient::Telltales() const {
  std::vector<std::string> out = h.LogLines();
  // Writes the preferences out first, so that the scan below reads their current values from disk.
  engine::PlayerPrefs::Save();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(h.dataDir)) {
    if (!entry.is_regular_file()) continue;
    // The refresh token's own file is where the token belongs.
    if (entry.path().filename().string().find("RefreshToken") != std::string::npos) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    out.push_back(entry.path().filename().string() + ": " + text.str());
  }
  return out;
}

void LoginClient::ExpectNoSecretsLeaked(const std::vector<std::string>& extra) const {
  std::vector<std::string> secrets = model->Secrets();
  secrets.insert(secrets.end(), extra.begin(), extra.end());
  secrets.push_back(model->ClientCredentials());
  for (const std::string& t : Telltales()) {
    for (const std::string& secret : secrets) {
      // Short values would turn up in ordinary text by chance, and an empty one is found at
      // position 0 of every text.
      if (secret.size() < 6) continue;
      EXPECT_EQ(t.find(secret), std::string::npos) << "a secret leaked into: " << t.substr(0, 200);
    }
  }
}

}  // namespace Corvane::Test
