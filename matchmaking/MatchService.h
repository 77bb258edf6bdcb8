#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for match entry; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class MatchService {
 public:
  explicit MatchService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
