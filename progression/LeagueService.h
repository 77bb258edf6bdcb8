#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for leagues and league chests; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class LeagueService {
 public:
  explicit LeagueService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
