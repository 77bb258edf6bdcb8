/*
 * Answers an enchantment's state and id queries through the shared proxy helpers, and hands its
 * trigger runs to RunTrigger.
 */
#include "battle/graphs/EnchantmentProxy.h"

#include "battle/link/ClientStateBehaviour.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

engine::Ref<ClientStateBehaviour> EnchantmentProxy::ClientState() const { return PlayableClientState(); }

int32_t EnchantmentProxy::PlayerLivingID() const { return PlayableOwnerLivingID(); }

int32_t EnchantmentProxy::LivingID() const { return PlayableLivingID(); }

engine::Routine EnchantmentProxy::RunBehaviourTree(const engine::TypeInfo* triggerType) {
  // With a null triggerType this text is asserted, {0} reading -1 on an unbound proxy.
  return RunTrigger(engine::Ref<ClientProxy>(this), triggerType, "Null Trigger Received for Enchantment {0}");
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::EnchantmentProxy, Corvane::ClientProxy);
