#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// Gateway operations for presence; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class PresenceService {
 public:
  PresenceService() = default;
};

}  // namespace Corvane::Net
