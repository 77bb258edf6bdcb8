#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the player record; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class PlayerAPIService {
 public:
  explicit PlayerAPIService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
