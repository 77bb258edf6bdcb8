#include "battle/link/IClientMessage.h"

namespace Corvane {

engine::Routine IClientMessage::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

}  // namespace Corvane
