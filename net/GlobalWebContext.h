#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/routine/RoutineHandle.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebInterfaces.h"

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// The call context of every game call: paces retries after network failures
// and shows the disconnect dialog once a failure has lasted.
class GlobalWebContext final : public Tolvar::WebManager::IWebCallContext,
                               public std::enable_shared_from_this<GlobalWebContext> {
 public:
  struct RetryEntry {
    float distance = 0;  // seconds since the first failure
    float delay = 0;     // seconds before the next attempt
  };

  // Records the creating thread as the main thread; its notice routine runs
  // on runner (its own host when none is given).
  explicit GlobalWebContext(std::shared_ptr<Tolvar::WebManager::IRoutineRunner> runner = nullptr);
  ~GlobalWebContext() override;

  // Becomes the manager's default context and the calls' default context
  // source (what the component does once the application is ready).
  void Install(const std::shared_ptr<MirelleWebManager>& manager);
  // What the component does when destroyed: hides the dialog and stops being
  // the manager's context.
  void Destroy();

  bool HandleDisconnectsInternally() override { return true; }
  void StartDisconnect() override;
  engine::Yield DelayForNextAttempt() override;
  void EndDisconnect() override;
  bool IsMainThread() override { return std::this_thread::get_id() == _mainThread; }
  void HideDisconnect();

  // The context of the application's web manager.
  static std::shared_ptr<Tolvar::WebManager::IWebCallContext> GetDefaultContext();

  std::vector<RetryEntry> _retryDelay;
  float _showDisconnectDelay = 5.0f;

  bool DisconnectShown() const { return static_cast<bool>(_disconnectDisplay); }
  int32_t DisconnectCount() const { return _disconnectCount; }

 private:
  static engine::Routine ShowDisconnectAfterDelay(std::weak_ptr<GlobalWebContext> self, float delay);

  std::shared_ptr<Tolvar::WebManager::IRoutineRunner> _runner;
  std::weak_ptr<MirelleWebManager> _manager;
  double _firstFailTime = 0;
  engine::RoutineHandle _disconnectTask;
  int32_t _disconnectCount = 0;
  std::function<void()> _disconnectDisplay;
  std::thread::id _mainThread;
};

}  // namespace Corvane::Net
