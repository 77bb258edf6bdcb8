/*
 * Runs the game frame by frame. The constructor remembers the previous clock and engine, installs
 * its own clock, resets the shared scheduler, time, input and canvas state, and makes a world; the
 * destructor shuts down and puts the remembered ones back, so nested engines should end in reverse
 * order. StepFrame, StepGameFrame and Run all lead to Step, which settles the time values first so
 * that every later phase of the frame reads the same ones.
 */
#include "engine/Engine.h"

#include "engine/PlayerPrefs.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/FrameWake.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/InputDriver.h"
#include "engine/routine/Scheduler.h"
#include "engine/ui/CanvasUpdateRegistry.h"

namespace engine {

namespace {
Engine* gEngine = nullptr;

void RaiseHook(const Event<>& hook) {
  World::Guard(nullptr, [&hook] { hook(); });
}
}  // namespace

// The previous clock and engine are read here, before the body replaces them.
Engine::Engine(EngineConfig config)
    : clock_(config.clock ? std::move(config.clock) : std::make_shared<RealClock>()),
      previousClock_(Clock::Current()),
      previous_(gEngine) {
  Clock::SetCurrent(clock_);
  Scheduler::Main().Reset();
  Time::Reset();
  InputDriver::Main().Reset();
  CanvasUpdateRegistry::Reset();
  world_ = std::make_unique<World>();
  world_->buildScenes = std::move(config.buildScenes);
  if (!config.persistentDataPath.empty()) Application::SetPersistentDataPath(config.persistentDataPath);
  if (!config.streamingAssetsPath.empty()) Application::SetStreamingAssetsPath(config.streamingAssetsPath);
  Application::SetTargetFrameRate(config.targetFrameRate);
  Application::SetMainThread();
  Application::SetPlaying(true);
  Application::SetQuitting(false);
  // Read last, so the first frame's measured time does not include the setup above.
  startReal_ = lastFrameReal_ = clock_->Now();
  gEngine = this;
}

Engine::~Engine() {
  // Needs the world, so it comes before the reset; it returns at once if it has already run.
  Shutdown();
  world_.reset();
  Scheduler::Main().Reset();
  Application::SetPlaying(false);
  Clock::SetCurrent(previousClock_);
  if (gEngine == this) gEngine = previous_;
}

Engine* Engine::current() { return gEngine; }

VirtualClock* Engine::virtualClock() const { return dynamic_cast<VirtualClock*>(clock_.get()); }

void Engine::StepFrame(float dt) { Step(static_cast<double>(dt)); }

void Engine::StepGameFrame(float gameSeconds) {
  if (virtualClock())
    Step(static_cast<double>(gameSeconds));
  else
    Step(0.0, std::max(0.0f, gameSeconds));
}

void Engine::Step(double dt, std::optional<float> gameSeconds) {
  detail::AssertMainThread("Engine::StepFrame");
  if (shutDown_) return;
  // Advanced before the clock is read, so dt shows up as the measured time below.
  if (VirtualClock* v = virtualClock()) v->Advance(dt);

  // 1. Clock and Time fields, fixed for the rest of the frame.
  const double now = clock_->Now();
  const float unscaled = gameSeconds ? *gameSeconds : static_cast<float>(std::max(0.0, now - lastFrameReal_));
  lastFrameReal_ = now;
  Time::frameCount += 1;
  Time::unscaledDeltaTime = unscaled;
  Time::unscaledTime = static_cast<float>(now - startReal_);
  // The cap comes before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 s frame gives
  // 0.2, while unscaledDeltaTime stays 0.5.
  Time::deltaTime = std::min(unscaled, Time::maximumDeltaTime) * Time::timeScale;
  Time::time += Time::deltaTime;

  // 2. Platform: scene operations that completed, queued callbacks.
  world_->ScenePhase();
  RaiseHook(platformPhase);
  // 3. Input.
  InputDriver::Main().Sample();
  RaiseHook(inputPhase);
  // 4. Fixed steps.
  fixedAccumulator_ += Time::deltaTime;
  const float step = Time::fixedDeltaTime;
  // A step of zero or less would keep the loop below from ever ending.
  if (step > 0.0f) {
    // Time left over carries to the next frame: with a step of 0.02, 0.05 accumulated runs two
    // steps and keeps about 0.01. The small tolerance lets a sum that rounding left just under a
    // step still count.
    while (fixedAccumulator_ + 1e-7 >= step) {
      fixedAccumulator_ -= step;
      Time::fixedTime += step;
      Time::inFixedTimeStep = true;
      world_->FixedUpdatePhase();
      Scheduler::Main().FixedStepPass();
      Time::inFixedTimeStep = false;
    }
  }
  // 5. Event system.
  RaiseHook(eventSystemPhase);
  // 6. Start, then Update.
  world_->StartAndUpdatePhase();
  // 7. Routines.
  Scheduler::Main().RoutinePass();
  // 8. Animation.
  RaiseHook(animationPhase);
  // 9. LateUpdate.
  world_->LateUpdatePhase();
  // 10. Render: the hooks, then the canvases.
  RaiseHook(renderPhase);
  World::Guard(nullptr, [] { CanvasUpdateRegistry::PerformUpdate(); });
  // 11. End of frame.
  Scheduler::Main().EndOfFramePass();
  // 12. Deferred destroys, then memory.
  world_->EndOfFramePhase();
  ++framesRun_;
}

void Engine::StepFrames(int32_t frames, float dt) {
  for (int32_t i = 0; i < frames; ++i) StepFrame(dt);
}

int32_t Engine::Run(RunLimits limits) {
  const double start = clock_->Now();
  int64_t frames = 0;
  double next = start;
  while (!Application::quitRequested() && !shutDown_) {
    // Limits are tested before the frame, so a limit of 0 runs none.
    if (limits.frames && frames >= *limits.frames) break;
    // The tolerance avoids an extra frame when many small periods add up to just under the limit.
    if (limits.seconds && clock_->Now() - start >= *limits.seconds - 1e-9) break;
    const int32_t fps = Application::targetFrameRate();
    const double period = fps > 0 ? 1.0 / fps : 0.0;
    if (virtualClock()) {
      Step(period > 0.0 ? period : 1.0 / 60.0);
    } else {
      StepFrame(0.0f);
      if (period > 0.0) {
        // Deadlines follow from the last deadline, not from the current time, so small delays do
        // not add up. At 50 fps, a deadline of 1.00 is kept at time 1.01 but moved to 1.05 at time
        // 1.05.
        next += period;
        const double t = clock_->Now();
        if (next < t - period) next = t;  // fell behind: do not try to catch up
        clock_->SleepUntil(next);
      } else {
        FrameWake::RestAfterFrame(*this);
      }
    }
    ++frames;
  }
  return Application::exitCode();
}

void Engine::SetApplicationFocus(bool hasFocus) {
  // Stored first, so a callback that asks hasFocus() gets the new value. A repeated call with the
  // same value notifies everyone again.
  focus_ = hasFocus;
  world_->ForEachActiveBehaviour([hasFocus](Behaviour& b) { b.OnApplicationFocus(hasFocus); });
  World::Guard(nullptr, [hasFocus] { Application::focusChanged()(hasFocus); });
}

void Engine::SetApplicationPause(bool paused) {
  paused_ = paused;
  world_->ForEachActiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  World::Guard(nullptr, [paused] { Application::pauseChanged()(paused); });
}

void Engine::SendLowMemory() {
  world_->ForEachActiveBehaviour([](Behaviour& b) { b.OnLowMemory(); });
  World::Guard(nullptr, [] { Application::lowMemory()(); });
}

bool Engine::Shutdown() {
  if (shutDown_) return savedAtShutdown_;
  // Set before the callbacks, so a Shutdown call from one of them returns at once and Step runs no
  // more frames.
  shutDown_ = true;
  Application::SetQuitting(true);
  world_->ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
  World::Guard(nullptr, [] { Application::quitting()(); });
  world_->DestroyAll();
  // Carries out deferred destroys now, as no later frame will.
  world_->EndOfFramePhase();
  // Values written while quitting (OnApplicationQuit, OnDestroy) are kept.
  if (!Application::persistentDataPath().empty() && PlayerPrefs::HasUnsavedChanges())
    savedAtShutdown_ = PlayerPrefs::Save();
  // Still true when there was no data path or nothing unsaved.
  return savedAtShutdown_;
}

}  // namespace engine
