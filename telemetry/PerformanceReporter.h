#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "telemetry/ClientPerformanceData.h"

namespace engine {
class Scene;
enum class LoadSceneMode;
}  // namespace engine

namespace Corvane {

class MirelleWebManager;
class PerformanceInformer;

// Posts one performance report per scene to the gateway
// ("bi_send_client_perf_v2.0"): a report runs from one frame after a counted
// scene load (any single load, or the additive load of the load scene) to
// the next counted load, each enabled informer stepping once a frame and
// writing its results into Data when the report finishes. A report still
// being sent at the next finish suppresses that one (logged). Survives scene
// loads; without enabled informers it removes itself. Main thread only.
class PerformanceReporter : public engine::Behaviour {
 public:
  // Configuration: the informers that run, in order.
  std::vector<std::shared_ptr<PerformanceInformer>> EnabledInformers;
  // The shared record, reused for every report.
  ClientPerformanceData Data;

  // Reports sent (tests read them): the record's JSON text at each send.
  const std::vector<std::string>& SentReports() const { return _sent; }
  // The gateway client the reports are sent through (none while there is
  // none); given by whoever places the reporter. Without it reports are
  // kept in SentReports only and an error line says so.
  using WebManagerSource = std::function<std::shared_ptr<MirelleWebManager>()>;
  void GiveWebManager(WebManagerSource source) { _webManager = std::move(source); }

  // Engine notifications (public for tests).
  void OnSceneLoaded(const engine::Scene& scene, engine::LoadSceneMode mode);
  void OnSceneUnloaded(const engine::Scene& scene);
  void OnApplicationPause(bool paused) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BeginReporting(const std::string& sceneName);
  void FinishAll();
  engine::Routine BeginNextFrame(std::string sceneName);
  engine::Routine UpdateLoop(std::shared_ptr<PerformanceInformer> informer);
  engine::Routine Send(std::string body);

  std::optional<std::vector<std::shared_ptr<PerformanceInformer>>> _active;
  engine::RoutineHandle _sending;
  std::vector<std::string> _sent;
  WebManagerSource _webManager;
  // It notes each frame's start for the informers' real-time clock.
  bool _notesFrames = false;
};

BOOST_DESCRIBE_STRUCT(PerformanceReporter, (engine::Behaviour), ())

}  // namespace Corvane
