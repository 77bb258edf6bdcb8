#include "battle/link/ClientLoadAPI.h"
#include "engine/ComponentOps.h"

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

engine::Routine ClientLoadAPI::AfterAppStart() {
  NetMessage::CreateIDMap<IClientMessage>();
  co_return;
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::ClientLoadAPI);
