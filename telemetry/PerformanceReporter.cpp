/*
 * Turns the time between counted scene loads into performance reports. OnSceneLoaded closes the
 * running report through FinishAll, passes the record to Send, and has BeginNextFrame open the
 * next one through BeginReporting, which starts an UpdateLoop for each enabled informer. _active
 * holds the informers of the open report: it has no value before the first report begins and is
 * empty between reports. Data and PerformanceInformer::CurrentScene are shared by the informers,
 * so one report must be finished before another begins.
 */
#include "telemetry/PerformanceReporter.h"

#include "common/App.h"
#include "common/Log.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "net/ApiResponse.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RequestWriters.h"
#include "net/webmanager/WebCall.h"
#include "platform/json/Json.h"
#include "telemetry/PerformanceInformers.h"

ENGINE_TYPE(Corvane::PerformanceReporter, engine::Behaviour);

namespace Corvane {

namespace {
constexpr const char* kPerformanceReporterTag = "ClientPerformanceReport";
}

void PerformanceReporter::Awake() {
  if (EnabledInformers.empty()) {
    Tolvar::Log::Error(kPerformanceReporterTag,
                       "PerformanceReporter deletes itself: there are no enabled informants");
    engine::Object::Destroy(engine::Ref<engine::Object>(&gameObject()));
    return;
  }
  engine::DontDestroyOnLoad(engine::Ref<engine::Object>(&gameObject()));
}

void PerformanceReporter::Start() {
  // The engine's first phase of each frame: the clock has just been read.
  if (engine::Engine* e = engine::Engine::current()) {
    e->platformPhase.Add(this, [] { PerformanceEnvironment::NoteFrameStart(); });
    // The handler just added waits for a platform phase to run; this direct call gives the clock a
    // frame start before that.
    PerformanceEnvironment::NoteFrameStart();
    _notesFrames = true;
  }
  engine::SceneManager::sceneLoaded().Add(
      this, [this](engine::Scene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
  engine::SceneManager::sceneUnloaded().Add(this, [this](engine::Scene scene) { OnSceneUnloaded(scene); });
}

void PerformanceReporter::OnDestroy() {
  // A reporter that removed itself at once never noted a frame.
  if (_notesFrames) {
    if (engine::Engine* e = engine::Engine::current()) e->platformPhase.RemoveAll(this);
    PerformanceEnvironment::ForgetFrameStart();
  }
  engine::SceneManager::sceneLoaded().RemoveAll(this);
  engine::SceneManager::sceneUnloaded().RemoveAll(this);
}

void PerformanceReporter::OnApplicationPause(bool paused) {
  if (!_active) return;
  for (const auto& informer : *_active) {
    // An informer opts in to pauses by also implementing the interface; the cast yields null for
    // the others, which are passed over.
    if (auto* p = dynamic_cast<IOnPausedInformer*>(informer.get())) p->OnPaused(paused);
  }
}

void PerformanceReporter::OnSceneUnloaded(const engine::Scene& scene) {
  if (!_active) return;
  const std::string name = scene.name();
  for (const auto& informer : *_active) {
    if (auto* p = dynamic_cast<IOnSceneUnloadedInformer*>(informer.get())) p->OnSceneUnloaded(name);
  }
}

void PerformanceReporter::OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode) {
  if (mode == engine::LoadSceneMode::Additive && scene.name() != PerformanceEnvironment::LoadSceneName())
    return;
  // At the first counted load _active has no value, so nothing is finished or sent and only the
  // next report is scheduled.
  if (_active) {
    FinishAll();
    if (_sending.running()) {
      Tolvar::Log::Error(
          kPerformanceReporterTag,
          "ClientPerformanceReport@OnSceneLoaded trying to send payload when previous send hasn't "
          "finished yet.");
    } else {
      _sending = StartCoroutine(Send(platform::json::Write(Data)));
    }
  }
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  StartCoroutine(BeginNextFrame(app ? app->Intent.SceneName() : scene.name()));
}

// The name is taken by value because the coroutine outlives the call: a reference to the caller's
// temporary would dangle after the wait.
engine::Routine PerformanceReporter::BeginNextFrame(std::string sceneName) {
  co_await engine::NextFrame{};
  BeginReporting(sceneName);
}

void PerformanceReporter::BeginReporting(const std::string& sceneName) {
  if (_active && !_active->empty()) {
    std::string names;
    for (const auto& informer : *_active) {
      // Clearing _active would not end these loops, since each UpdateLoop owns a shared pointer to
      // its informer; they have to be stopped one by one.
      StopCoroutine(informer->UpdateRoutine);
      const auto& reported = *informer;  // typeid of a plain reference: no call inside it
      names += std::string(typeid(reported).name()) + " ";
    }
    Tolvar::Log::Error(kPerformanceReporterTag,
                       "ClientPerformanceReport@BeginReporting had leftover informants (" + names +
                           "). This should never happen.");
    _active->clear();
  }
  if (!_active) _active.emplace();
  _active->reserve(EnabledInformers.size());
  // Set before the informers are cleaned and started, so their first step already sees the new
  // scene.
  PerformanceInformer::CurrentScene = sceneName;
  for (const auto& informer : EnabledInformers) {
    informer->Clean();
    _active->push_back(informer);
    informer->UpdateRoutine = StartCoroutine(UpdateLoop(informer));
  }
}

engine::Routine PerformanceReporter::UpdateLoop(std::shared_ptr<PerformanceInformer> informer) {
  // One step a frame: a step that ended within its frame waits for the next.
  while (!informer->ReportComplete) {
    const int32_t frame = engine::Time::frameCount;
    auto step = informer->InternalUpdateReport();
    co_await step;
    // A step begun and ended in frame 10 waits for frame 11; one begun in frame 10 that ends in
    // frame 13 has already waited, so the next step follows at once.
    if (engine::Time::frameCount == frame) co_await engine::NextFrame{};
  }
}

void PerformanceReporter::FinishAll() {
  for (const auto& informer : *_active) {
    StopCoroutine(informer->UpdateRoutine);
    informer->UpdateRoutine = {};
    // The loop is stopped first, so no step runs on after the results are written. CurrentScene is
    // cleared only after the last informer has finished, which lets FinishReport still read it.
    informer->FinishReport(Data);
  }
  _active->clear();
  PerformanceInformer::CurrentScene.clear();
}

engine::Routine PerformanceReporter::Send(std::string body) {
  // Recorded before the gateway checks, so SentReports also holds reports that had no client or
  // configuration to go out with.
  _sent.push_back(body);
  if (!_webManager) {
    Tolvar::Log::Error(kPerformanceReporterTag,
                       "The reporter was given no gateway client to send the report through");
    co_return;
  }
  const std::shared_ptr<MirelleWebManager> manager = _webManager();
  if (!manager || !manager->GetConfig()) co_return;
  auto& web = *manager;
  auto builder = web.GetRequestBuilder(MirelleWebManager::PathKey(&GatewayConfig::SendClientPerf));
  builder->Method(Tolvar::WebManager::Method::POST);
  auto call = web.MirelleWebCall<ApiResponse<PayloadResponse>>(
      builder, std::make_shared<Tolvar::WebManager::JsonRequestWriter>(Data));
  co_await call->Call();
}

}  // namespace Corvane
