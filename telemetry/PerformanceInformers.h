#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "telemetry/ClientPerformanceData.h"

namespace Corvane {

// Where the informers read the game: the frame clock (unscaled time at the
// frame's start), the real-time clock, whether the load scene is loaded and
// its name, the current intent's "MatchId", the script heap in bytes.
//
// Both clocks count seconds from the engine's start, so that a mark taken on
// one and a reading of the other make a duration. The engine clock itself
// may have started earlier (a clock shared by engines, a test's clock), so
// the real-time clock subtracts the clock's reading at the engine's start, as
// noted at the start of each frame (NoteFrameStart, run by the reporter).
// Before any frame was noted the real-time clock reads the frame clock.
struct PerformanceEnvironment {
  static double FrameClock();
  // Live: it moves within a frame and while the application is paused.
  static double RealClock();
  // Takes the engine clock's offset from the frame clock; at a frame's start.
  static void NoteFrameStart();
  static void ForgetFrameStart();
  static std::string LoadSceneName();
  static bool LoadSceneLoaded();
  static std::optional<std::string> MatchId();
  static double HeapBytes();
};

class IOnPausedInformer {
 public:
  virtual ~IOnPausedInformer() = default;
  virtual void OnPaused(bool paused) = 0;
};
class IOnSceneUnloadedInformer {
 public:
  virtual ~IOnSceneUnloadedInformer() = default;
  virtual void OnSceneUnloaded(const std::string& sceneName) = 0;
};

// One aspect of a scene's performance, measured while a report runs and
// written into the shared record when it finishes. Main thread only.
class PerformanceInformer {
 public:
  virtual ~PerformanceInformer() = default;
  // One update step.
  virtual engine::Routine InternalUpdateReport() { co_return; }
  virtual void Report(ClientPerformanceData& data) = 0;
  virtual void Clean() { ReportComplete = false; }
  void FinishReport(ClientPerformanceData& data) {
    Report(data);
    ReportComplete = true;
  }

  bool ReportComplete = false;
  engine::RoutineHandle UpdateRoutine;
  // The scene being reported; empty between reports.
  static inline std::string CurrentScene;
};

// Frame times: ten worst, histograms of all and of interactive frames (no
// load scene), average and deviation (0 for a report without frames). The two
// frames after a resume are not measured.
class FrameTimeInformer final : public PerformanceInformer,
                                public IOnPausedInformer,
                                public IOnSceneUnloadedInformer {
 public:
  engine::Routine InternalUpdateReport() override;
  void Report(ClientPerformanceData& data) override;
  void Clean() override;
  void OnPaused(bool paused) override { _skipAfterPause = _skipAfterPause || paused; }
  void OnSceneUnloaded(const std::string& name) override;
  // One measured frame (exposed for tests).
  void Measure(double d);

 private:
  std::vector<double> _worst = std::vector<double>(10, 0.0);
  TimeThresholds _all, _interactive;
  int32_t _frames = 0, _interactiveFrames = 0;
  double _sum = 0, _sumSquares = 0;
  bool _skipAfterPause = false, _loading = false, _firstStep = true;
};

class GeneralDataInformer final : public PerformanceInformer, public IOnPausedInformer {
 public:
  void Report(ClientPerformanceData& data) override;
  void Clean() override;
  void OnPaused(bool paused) override { _suspended = _suspended || paused; }

 private:
  bool _suspended = false;
};

class LoadingScreenInformer final : public PerformanceInformer,
                                    public IOnPausedInformer,
                                    public IOnSceneUnloadedInformer {
 public:
  engine::Routine InternalUpdateReport() override;
  void Report(ClientPerformanceData& data) override;
  void Clean() override;
  void OnPaused(bool paused) override;
  void OnSceneUnloaded(const std::string& name) override;

 private:
  double _start = 0, _seconds = 0;
  bool _loading = false, _firstStep = true;
};

class LoadingTimesInformer final : public PerformanceInformer, public IOnPausedInformer {
 public:
  void Report(ClientPerformanceData& data) override;
  void Clean() override;
  void OnPaused(bool paused) override;

 private:
  double _start = 0, _seconds = 0;
};

class MemoryInformer final : public PerformanceInformer {
 public:
  static constexpr float MemoryCheckPace = 10.0f;  // seconds of real time
  engine::Routine InternalUpdateReport() override;
  void Report(ClientPerformanceData& data) override;
  void Clean() override;

 private:
  double _high = 0, _low = std::numeric_limits<double>::max();
};

}  // namespace Corvane
