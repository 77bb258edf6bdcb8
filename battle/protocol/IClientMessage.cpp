/*
 * Supplies the default client handler, which returns an empty routine.
 */
#include "battle/protocol/IClientMessage.h"

namespace Corvane {

engine::Routine IClientMessage::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

}  // namespace Corvane
