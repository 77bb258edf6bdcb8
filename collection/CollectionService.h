#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the card collection; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class CollectionService {
 public:
  explicit CollectionService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
