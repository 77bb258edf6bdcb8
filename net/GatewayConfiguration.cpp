#include "net/GatewayConfiguration.h"

#include <exception>

#include "app/CorvaneApp.h"
#include "app/Log.h"
#include "engine/TypeRegistration.h"
#include "net/MirelleWebManager.h"
#include "net/ServerPreferences.h"

ENGINE_TYPE(Corvane::GatewayConfiguration, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

engine::Routine GatewayConfiguration::AfterAppStart() {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app) {
    Tolvar::Log::Error("Config", "No application object to hand the web manager to");
    co_return;
  }
  try {
    app->WebManager = std::make_shared<MirelleWebManager>(ServerPreferences::GetGatewayUri("/config"));
    Tolvar::Log::Info("Config", "Web manager ready for " + Tolvar::EnvironmentName(ServerPreferences::Current()->Env));
  } catch (const std::exception& e) {
    Tolvar::Log::Error("Config", std::string("Cannot build the web manager: ") + e.what());
  }
}

engine::Routine GatewayConfiguration::IsReady() {
  for (;;) {
    engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
    if (app && app->WebManager && app->WebManager->GetConfig()) co_return;
    co_await engine::NextFrame{};
  }
}

}  // namespace Corvane
