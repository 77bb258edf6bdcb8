#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for feature configurations; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class FeatureConfigService {
 public:
  explicit FeatureConfigService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
