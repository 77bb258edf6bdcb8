/*
 * Supplies the two message types that trail tasks hook, and turns one such message into trails:
 * they are created from the message first, and each is then added to the task's looping effects if
 * that list is bound.
 */
#include "battle/graphs/tasks/CardTrailTask.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {

const std::vector<HookedMessageType>& CardTrailTaskBase::OverrideTypes() {
  // Being a function-local static, the list outlives every call, so callers may keep the returned
  // reference.
  static const std::vector<HookedMessageType> types = {HookedMessageType::Of<MoveCard>(),
                                                       HookedMessageType::Of<MoveMultipleCards>()};
  return types;
}

void CardTrailTaskBase::DrawTrails(ClientStateBehaviour& state, const NetMessage& message,
                                   const engine::Ref<engine::ParticleSystem>& ps,
                                   platform::graph::BBParameter<LoopableVFXList>& loopableVFX) {
  for (const engine::Ref<engine::ParticleSystem>& trail :
       SyncedActionTaskBase::CreateCardTrails(message, ps, state))
    if (loopableVFX.isBound()) ActionUtilities::AddLoopableVFXToBlackboard(trail, loopableVFX, nullptr);
}

}  // namespace Corvane
