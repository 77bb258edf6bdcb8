#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the forge; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class ForgeService {
 public:
  explicit ForgeService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
