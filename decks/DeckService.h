#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for decks; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class DeckService {
 public:
  explicit DeckService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
