#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the store; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class StoreService {
 public:
  explicit StoreService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
