#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// Gateway operations for run-based events; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class RunBasedEventsService {
 public:
  explicit RunBasedEventsService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane::Net
