#include "telemetry/MirelleAnalytics.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::MirelleAnalytics, engine::Behaviour, Tolvar::IAppRunRoutineOnStart);

namespace Corvane {

engine::Routine MirelleAnalytics::AfterAppStart() {
  _providers.push_back("InstallAttribution");
  _events.push_back("install");
  co_return;
}

}  // namespace Corvane
