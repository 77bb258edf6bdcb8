#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for crafting and recycling; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class CraftingService {
 public:
  explicit CraftingService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
