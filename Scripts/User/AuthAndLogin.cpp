#include "Scripts/User/AuthAndLogin.h"

#include "Scripts/Account/RefreshTokenFile.h"
#include "app/CorvaneApp.h"
#include "app/Log.h"
#include "engine/PlayerPrefs.h"

namespace Corvane {

void AuthAndLogin::Logout() {
  engine::PlayerPrefs::DeleteAll();
  Mirelle::Session::RefreshTokenFile::DeleteAll();
  // Saved at once, so that no stale setting comes back after a crash.
  if (!engine::PlayerPrefs::Save()) Tolvar::Log::Error("Auth", "The cleared player settings could not be saved");
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app) return;
  app->GoOffline();
  app->RestartEverything();
}

}  // namespace Corvane
