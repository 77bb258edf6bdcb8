#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// Gateway operations for analytics events; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class BiApiService {
 public:
  explicit BiApiService(MirelleWebManager& webManager) : _webManager(&webManager) {}

 protected:
  MirelleWebManager* _webManager;
};

}  // namespace Corvane::Net
