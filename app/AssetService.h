#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane {

// Gateway operations for asset manifests; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class AssetService {
 public:
  explicit AssetService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane
