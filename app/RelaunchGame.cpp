#include "app/RelaunchGame.h"

#include "common/Log.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::RelaunchGame, engine::Behaviour);

namespace Corvane {

void RelaunchGame::OnApplicationPause(bool paused) { StartCoroutine(CheckAfterAFrame(paused)); }

engine::Routine RelaunchGame::CheckAfterAFrame(bool paused) {
  co_await engine::NextFrame{};
  engine::Ref<IRelaunchHost> app = _host;
  if (!app || app->SessionConflictShown()) co_return;
  if (paused || _secondsToRestart == 0) co_return;
  // The first frame after a resume spans the time spent in the background.
  if (engine::Time::unscaledDeltaTime >= static_cast<float>(_secondsToRestart)) {
    Tolvar::Log::Info("App", "Back after a long pause: restarting");
    app->RestartApplication();
  }
}

}  // namespace Corvane
