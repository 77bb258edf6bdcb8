#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/SceneManager.h"

namespace engine {

class Clock;
class VirtualClock;
class World;

struct EngineConfig {
  std::shared_ptr<Clock> clock;  // null: a real clock
  std::string persistentDataPath;
  std::string streamingAssetsPath;
  int32_t targetFrameRate = -1;  // -1 or 0: as fast as possible
  std::vector<SceneDef> buildScenes;
};

// The frame loop. One engine is current at a time; it owns every scene
// object. Each frame runs these phases in order:
//   1 clock and Time fields          2 platform: completed scene loads, queued callbacks
//   3 input                          4 fixed steps: FixedUpdate, then fixed-step waiters
//   5 event system                   6 pending Start calls, then Update
//   7 routine pass                   8 animation
//   9 LateUpdate                     10 render
//   11 end-of-frame waiters          12 deferred destroys, then memory release
// The hooks below let other modules run in their phase.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  // Shuts down (see Shutdown) if that has not happened yet.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  // One frame. With a virtual clock, real time first advances by dt; with a
  // real clock the measured time since the last frame is used and dt is ignored.
  void StepFrame(float dt);
  void StepFrames(int32_t frames, float dt);
  // One frame of `gameSeconds` of game time, whatever real time passed: the
  // frame's deltaTime and unscaledDeltaTime (and so fixed steps, timed
  // routine waits and animations) count that length, while the real clock
  // (realtimeSinceStartup, unscaledTime) reads on as it is. An unpaced run
  // plays frames of a set length without waiting for them. With a virtual
  // clock it is StepFrame(gameSeconds).
  void StepGameFrame(float gameSeconds);

  struct RunLimits {
    std::optional<int64_t> frames;
    std::optional<double> seconds;  // of real time (the engine clock)
  };
  // Steps frames paced to Application::targetFrameRate() until the
  // application asks to quit or a limit is reached; returns the exit code.
  // On a virtual clock each frame advances it by one frame period (1/60 s
  // when unpaced).
  int32_t Run(RunLimits limits);

  // Application state changes: each reaches every active and enabled
  // behaviour (OnApplicationFocus, OnApplicationPause, OnLowMemory).
  void SetApplicationFocus(bool hasFocus);
  void SetApplicationPause(bool paused);
  void SendLowMemory();
  bool paused() const { return paused_; }
  bool hasFocus() const { return focus_; }

  // Quitting: sets the quitting flag, calls OnApplicationQuit on every active
  // and enabled behaviour, destroys every object, then saves the preference
  // store if it has unsaved changes. Runs once; false when that save failed
  // (a later call answers the same).
  bool Shutdown();

  Clock& clock() const { return *clock_; }
  // The clock when it is virtual, else nullptr.
  VirtualClock* virtualClock() const;
  int64_t framesRun() const { return framesRun_; }

  Event<> platformPhase;
  Event<> inputPhase;
  Event<> eventSystemPhase;
  Event<> animationPhase;
  Event<> renderPhase;

 private:
  void Step(double dt, std::optional<float> gameSeconds = std::nullopt);
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<Clock> previousClock_;
  std::unique_ptr<World> world_;
  Engine* previous_ = nullptr;
  double lastFrameReal_ = 0.0;
  double startReal_ = 0.0;
  double fixedAccumulator_ = 0.0;
  int64_t framesRun_ = 0;
  bool paused_ = false;
  bool focus_ = true;
  bool shutDown_ = false;
  bool savedAtShutdown_ = true;
};

}  // namespace engine
