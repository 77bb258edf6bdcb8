#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for the server's localization strings; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class LocalizationService {
 public:
  explicit LocalizationService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
