#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "common/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class GameObject;
}
namespace Corvane::Test {
struct GatewayReadiness;
}
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane {

class MirelleWebManager;
struct GatewayConfig;

// The gateway start-up, a child service of the application object, and the
// watch on the gateway's state for the whole run.
//
// The start routine builds the game's web manager for the selected
// environment, fetches the gateway configuration (on failure it asks the
// connectivity probe which error to raise), restores the saved session,
// starts the state poller, re-fetches every RefreshSeconds of real time while
// the gateway is in maintenance, becomes ready, and ends only once the state
// is Normal: the application's start waits for it, so no screen makes its
// first request while the gateway is unreachable, in maintenance or demanding
// an update.
//
// The poller reads the state twice a second. Maintenance or a required
// update sends the application to "DeadScreen" with its dialog; leaving such
// a state, or a session that needs a new sign-in outside "AuthScene",
// restarts the whole application (the restart builds a new component).
//
// Main thread only.
class GatewayConfiguration : public engine::Behaviour, public Tolvar::IAppRunRoutineOnStart {
  // Puts a ready component on an application that skipped the start-up.
  friend struct Test::GatewayReadiness;

 public:
  enum class State : int32_t {
    Invalid = 0,
    Polling = 1,
    Normal = 2,
    Maintenance = 3,
    ShouldUpdate = 4,
    RestartRequired = 5
  };

  // Seconds between re-fetches in maintenance when there is no configuration.
  static constexpr int32_t kDefaultRefreshSeconds = 180;
  // Real-time seconds between two polls that see the same state.
  static constexpr float kPollSeconds = 0.5f;

  engine::Routine AfterAppStart() override;

  // Ends once the application object exists and its gateway start-up is ready.
  static engine::Routine IsReady();
  // The live component's state (Invalid without an application object or component).
  static State AppState();
  // The gateway state is Normal.
  static bool AppAvailable() { return AppState() == State::Normal; }

  // First match: no web manager or configuration -> Polling; maintenance
  // without objections -> Maintenance; ShouldUpdate; re-sign-in needed outside
  // "AuthScene" -> RestartRequired; else Normal.
  State GetState() const;
  bool Ready() const { return _isReady; }

  // The configuration's values once ready; none before (and none without a
  // configuration).
  std::optional<std::string> Version() const;
  std::optional<std::vector<std::string>> SupportedLanguages() const;
  std::optional<std::vector<std::string>> EnabledFeatures() const;
  // The app's store page the configuration in force names, ready or not;
  // empty without a configuration or without the page.
  std::string UpdateURL() const;

  // Objects that keep maintenance mode from taking effect while they exist
  // (the battle arena). Each call also drops destroyed objects.
  static void DisallowMaintenanceMode(engine::Ref<engine::GameObject> objection);
  static void AllowMaintenanceMode(engine::Ref<engine::GameObject> objection);
  static bool IsMaintenanceModeAllowed();
  static void ResetForTesting();
  // Tests whose web manager is signed in without the start-up mark the
  // gateway ready themselves.
  void MarkReadyForTesting() { _isReady = true; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<const GatewayConfig> CurrentConfig() const;
  engine::Routine PollSessionState();
  engine::Routine HandleStateChange(State prev, State cur);
  engine::Routine ShowDeadScreen(State cur);
  void RaiseStartError(const char* key, std::string technical);

  bool _isReady = false;
  bool _keepPolling = false;
  engine::RoutineHandle _pollStateRoutine;
  std::shared_ptr<Net::GlobalWebContext> _webContext;
  std::shared_ptr<MirelleWebManager> _webManager;

  static std::vector<engine::Ref<engine::GameObject>>& MaintenanceModeObjections();
};

BOOST_DESCRIBE_ENUM(GatewayConfiguration::State, Invalid, Polling, Normal, Maintenance, ShouldUpdate,
                    RestartRequired)
BOOST_DESCRIBE_STRUCT(GatewayConfiguration, (engine::Behaviour), ())

}  // namespace Corvane
