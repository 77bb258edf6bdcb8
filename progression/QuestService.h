#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for quests; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class QuestService {
 public:
  explicit QuestService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
