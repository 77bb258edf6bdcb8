#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for publisher profiles; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class ProfileService {
 public:
  explicit ProfileService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
