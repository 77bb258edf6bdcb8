#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the influence meter; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class InfluenceService {
 public:
  explicit InfluenceService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
