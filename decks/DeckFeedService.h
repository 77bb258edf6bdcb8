#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// Gateway operations for the deck feed; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class DeckFeedService {
 public:
  explicit DeckFeedService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane::Net
