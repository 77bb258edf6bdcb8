/*
 * Fills the client message-id map at start-up, which has to happen before a battle message is
 * decoded.
 */
#include "battle/link/ClientLoadAPI.h"
#include "engine/ComponentOps.h"

#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"

namespace Corvane {

engine::Routine ClientLoadAPI::AfterAppStart() {
  NetMessage::CreateIDMap<IClientMessage>();
  co_return;
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::ClientLoadAPI);
