/*
 * Gives a hero's graph proxy its identity: the hub and the player's id come from the playable
 * base, the hero's own id from a blackboard looked up on each call.
 */
#include "battle/graphs/WayriderProxy.h"

#include "battle/link/ClientStateBehaviour.h"
#include "common/Log.h"
#include "common/Wayrider.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

engine::Ref<ClientStateBehaviour> WayriderProxy::ClientState() const { return PlayableClientState(); }

int32_t WayriderProxy::PlayerLivingID() const { return PlayableOwnerLivingID(); }

int32_t WayriderProxy::LivingID() const {
  // When Wayrider is set, its object's blackboard is the sole one tried, with no fallback to the
  // proxy's own.
  engine::Ref<platform::graph::Blackboard> bb =
      (Wayrider ? Wayrider->gameObject() : gameObject()).GetComponent<platform::graph::Blackboard>();
  const int32_t* id = bb ? bb->GetValue<int32_t>("LivingID") : nullptr;
  Tolvar::Log::Assert(id != nullptr, "Living ID not available in wayrider proxy blackboard");
  return id ? *id : -1;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::WayriderProxy, Corvane::ClientProxy);

ENGINE_TYPE_INSTANTIATE(Corvane::WayriderProxy);
