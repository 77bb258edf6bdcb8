#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for lockers; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class LockerService {
 public:
  explicit LockerService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
