#pragma once

#include <memory>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineHost.h"

namespace Tolvar::WebManager {

// Whatever runs routines on behalf of the web calls: the application object
// (every call's routine), a view model (its requests), the web context.
class IRoutineRunner {
 public:
  virtual ~IRoutineRunner() = default;
  // Starts r now; an empty handle when the runner cannot run routines.
  virtual engine::RoutineHandle StartRoutine(engine::Routine r) = 0;
  virtual engine::RoutineHandle StartRoutine(engine::EnumPtr e) = 0;
};

// Runs routines on the main scheduler under one routine host (a component's
// host record, or one of its own).
class HostRoutineRunner final : public IRoutineRunner {
 public:
  explicit HostRoutineRunner(engine::RoutineHostPtr host = nullptr);
  engine::RoutineHandle StartRoutine(engine::Routine r) override;
  engine::RoutineHandle StartRoutine(engine::EnumPtr e) override;
  const engine::RoutineHostPtr& host() const { return _host; }
  // Disabling stops every routine started here; enabling allows new ones.
  void SetEnabled(bool enabled);

 private:
  engine::RoutineHostPtr _host;
};

}  // namespace Tolvar::WebManager
