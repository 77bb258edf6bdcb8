#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for heroes; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class WayriderService {
 public:
  explicit WayriderService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
