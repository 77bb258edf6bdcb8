#pragma once

namespace Corvane {
class MirelleWebManager;
}

namespace Corvane::Net {

// Gateway operations for team chat; the game web manager owns one. Its
// operations arrive with the subsystem that uses them.
class ChatService {
 public:
  ChatService() = default;
};

}  // namespace Corvane::Net
