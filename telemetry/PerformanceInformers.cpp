/*
 * Measures a scene's performance in informers that share one cycle: Clean resets them,
 * InternalUpdateReport takes a step of measuring, pause and unload calls correct the state, and
 * Report writes the results into the shared record. Times come from PerformanceEnvironment, whose
 * frame and real-time clocks have the same zero, so a stretch may begin on one and end on the
 * other. Report does not reset the sums, so Clean has to run before each new measurement.
 */
#include "telemetry/PerformanceInformers.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/App.h"
#include "common/AppPreferences.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace Corvane {

// Takes seconds. Upper limits are inclusive and tested in rising order, so each branch needs only
// its own: 0.02 counts as Under20ms, 0.021 as Over20ms.
void TimeThresholds::Count(double d) {
  if (d <= 0.02)
    ++Under20ms;
  else if (d <= 0.03)
    ++Over20ms;
  else if (d <= 0.04)
    ++Over30ms;
  else if (d <= 0.05)
    ++Over40ms;
  else if (d <= 0.06)
    ++Over50ms;
  else if (d <= 0.1)
    ++Over60ms;
  else if (d <= 0.5)
    ++Over100ms;
  else if (d <= 1.0)
    ++Over500ms;
  else
    ++Over1000ms;
}

namespace {
// The engine clock's reading when the engine started, as last noted.
std::optional<double> gEngineStartReading;
}  // namespace

double PerformanceEnvironment::FrameClock() { return engine::Time::unscaledTime; }

// If the engine clock reads 12 at a frame's start and the frame clock 2, the noted offset is 10;
// when the engine clock later reads 612, this gives 602.
double PerformanceEnvironment::RealClock() {
  if (!gEngineStartReading) return FrameClock();
  return engine::Time::realtimeSinceStartup() - *gEngineStartReading;
}

// Both readings must stand for the same instant. Taken later in the frame, the offset would
// include time already spent in it, and RealClock would read too low.
void PerformanceEnvironment::NoteFrameStart() {
  gEngineStartReading =
      engine::Time::realtimeSinceStartup() - static_cast<double>(engine::Time::unscaledTime);
}

void PerformanceEnvironment::ForgetFrameStart() { gEngineStartReading.reset(); }

std::string PerformanceEnvironment::LoadSceneName() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return "LoadScreen";
  engine::Ref<Tolvar::AppPreferences> prefs = app->GetAppPreferences();
  // The override is asked for even when the name is the fallback, so a replaced load scene is
  // recognised without preferences too.
  return app->GetOverrideScene(prefs ? prefs->LoadScene : std::string("LoadScreen"));
}

bool PerformanceEnvironment::LoadSceneLoaded() {
  engine::Scene scene = engine::SceneManager::GetSceneByName(LoadSceneName());
  return scene.IsValid() && scene.isLoaded();
}

std::optional<std::string> PerformanceEnvironment::MatchId() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app || !app->Intent) return std::nullopt;
  auto [found, id] = app->Intent.TryGetExtra<std::string>("MatchId");
  if (!found) return std::nullopt;
  return id;
}

// uordblks is the space in allocated chunks, not what the process has mapped. mallinfo2 counts in
// size_t, where the int fields of mallinfo would wrap on a large heap.
double PerformanceEnvironment::HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// ---- frame times ------------------------------------------------------------------

void FrameTimeInformer::Clean() {
  PerformanceInformer::Clean();
  _worst.assign(10, 0.0);
  _loading = false;
  _all = _interactive = {};
  _frames = _interactiveFrames = 0;
  _sum = _sumSquares = 0;
  _firstStep = true;
  _skipAfterPause = false;
}

void FrameTimeInformer::Measure(double d) {
  // The list is kept in falling order, so its last entry is the smallest of the ten and the one to
  // give way. After 0.01 to 0.12 in steps of 0.01, 0.11 has replaced 0.01 and 0.12 has replaced
  // 0.02.
  if (d > _worst.back()) {
    _worst.back() = d;
    std::sort(_worst.begin(), _worst.end(), std::greater<>());
  }
  _all.Count(d);
  ++_frames;
  _sum += d;
  _sumSquares += d * d;
  if (!_loading) {
    ++_interactiveFrames;
    _interactive.Count(d);
  }
}

engine::Routine FrameTimeInformer::InternalUpdateReport() {
  // The load scene is looked up once per report; after that only its unloading changes _loading.
  if (_firstStep) {
    if (PerformanceEnvironment::LoadSceneLoaded()) _loading = true;
    _firstStep = false;
  }
  // The first delta after a resume can contain the time in the background, which would distort the
  // worst list and the average.
  if (_skipAfterPause) {
    co_await engine::Frames{2};
    _skipAfterPause = false;
  }
  Measure(engine::Time::unscaledDeltaTime);
  co_await engine::NextFrame{};
}

void FrameTimeInformer::OnSceneUnloaded(const std::string& name) {
  if (name == PerformanceEnvironment::LoadSceneName()) _loading = false;
}

void FrameTimeInformer::Report(ClientPerformanceData& data) {
  // A report without frames has no average: 0 is written.
  const double avg = _frames > 0 ? _sum / _frames : 0.0;
  // Mean of the squares less the square of the mean: frames of 0.01 and 0.03 give 0.0005 - 0.0004
  // = 0.0001, a deviation of 0.01. Rounding can push the difference just below zero, where the
  // root would be NaN, hence the absolute value.
  const double var = _frames > 0 ? std::abs(_sumSquares / _frames - avg * avg) : 0.0;
  data.FrameTimeAvg = static_cast<float>(avg);
  data.FrameTimeStdev = static_cast<float>(std::sqrt(var));
  data.WorstFrameTimes = std::move(_worst);
  // Measure reads the last entry, so the list must not stay empty after the move.
  _worst.assign(10, 0.0);
  data.FrameTimeCounts = _all;
  data.InteractiveFrameTimeCounts = _interactive;
  data.TotalInteractiveFrames = _interactiveFrames;
}

// ---- general ----------------------------------------------------------------------

void GeneralDataInformer::Clean() {
  PerformanceInformer::Clean();
  _suspended = false;
}

void GeneralDataInformer::Report(ClientPerformanceData& data) {
  data.WasSuspended = _suspended;
  // Outside a battle the record's MatchID is left as it was; in a battle without an id it is
  // cleared.
  if (CurrentScene.find("Battle") != std::string::npos) data.MatchID = PerformanceEnvironment::MatchId();
}

// ---- load screen --------------------------------------------------------------------

void LoadingScreenInformer::Clean() {
  PerformanceInformer::Clean();
  _start = _seconds = 0;
  _loading = false;
  _firstStep = true;
}

engine::Routine LoadingScreenInformer::InternalUpdateReport() {
  if (_firstStep) {
    if (PerformanceEnvironment::LoadSceneLoaded()) {
      _loading = true;
      _start = PerformanceEnvironment::FrameClock();
    }
    _firstStep = false;
  }
  co_await engine::NextFrame{};
}

void LoadingScreenInformer::OnSceneUnloaded(const std::string& name) {
  // Without a running stretch, _start is no valid mark and the difference would add false time.
  if (name != PerformanceEnvironment::LoadSceneName() || !_loading) return;
  _loading = false;
  _seconds += PerformanceEnvironment::FrameClock() - _start;
}

// A pause banks the stretch so far. The resume starts from the live clock, as the frame clock may
// still show the last frame before the pause, which would count the background time.
void LoadingScreenInformer::OnPaused(bool paused) {
  if (!_loading) return;
  if (paused)
    _seconds += PerformanceEnvironment::FrameClock() - _start;
  else
    _start = PerformanceEnvironment::RealClock();
}

void LoadingScreenInformer::Report(ClientPerformanceData& data) {
  // The load screen is still up, so the open stretch is added to the banked ones.
  if (_loading) _seconds += PerformanceEnvironment::FrameClock() - _start;
  data.LoadScreenDuration = static_cast<float>(_seconds);
}

// ---- scene time --------------------------------------------------------------------

void LoadingTimesInformer::Clean() {
  PerformanceInformer::Clean();
  _start = PerformanceEnvironment::FrameClock();
  _seconds = 0;
}

void LoadingTimesInformer::OnPaused(bool paused) {
  if (paused)
    _seconds += PerformanceEnvironment::FrameClock() - _start;
  else
    _start = PerformanceEnvironment::RealClock();
}

void LoadingTimesInformer::Report(ClientPerformanceData& data) {
  data.SceneName = CurrentScene;
  // Banked time plus the open stretch: 2 s before a pause, a resume at 602 and a report at 603
  // give 2 + 603 - 602 = 3.
  data.SceneDuration = static_cast<float>(_seconds + PerformanceEnvironment::FrameClock() - _start);
}

// ---- memory ---------------------------------------------------------------------------

void MemoryInformer::Clean() {
  PerformanceInformer::Clean();
  // Opposite extremes, so that the first sample replaces both. A report that ends before the first
  // sample writes them as they are.
  _high = 0;
  _low = std::numeric_limits<double>::max();
}

engine::Routine MemoryInformer::InternalUpdateReport() {
  // The wait comes first, so a sample is taken at the end of each pace and none at the start of
  // the report.
  co_await engine::RealtimeSeconds{MemoryCheckPace};
  const double mb = PerformanceEnvironment::HeapBytes() / 1024.0 / 1024.0;
  _high = std::max(_high, mb);
  _low = std::min(_low, mb);
}

void MemoryInformer::Report(ClientPerformanceData& data) {
  data.HighReservedMb = _high;
  data.LowReservedMb = _low;
}

}  // namespace Corvane
