/*
 * Gives static callers the pawn tuning: the holder registers itself on Awake, and both lookups go
 * through it to whichever variant is active at the time of the call.
 */
#include "battle/board/PawnLayoutInstance.h"

#include "engine/TypeRegistration.h"

namespace Corvane {

void PawnLayoutInstance::Awake() { _instance = engine::Ref<PawnLayoutInstance>(this); }

void PawnLayoutInstance::OnDestroy() {
  if (_instance.get() == this) _instance = {};
}

engine::Ref<PawnLayoutTweaker> PawnLayoutTweaker::Instance() {
  PawnLayoutInstance* holder = PawnLayoutInstance::Instance().get();
  if (!holder || !holder->Prefs) return {};
  return holder->Prefs->Active();
}

const PawnLayoutTweaker& PawnLayoutTweaker::InstanceOrDefaults() {
  // Built on the first call and shared by later calls that find no tuning.
  static const PawnLayoutTweaker defaults;
  const engine::Ref<PawnLayoutTweaker> instance = Instance();
  return instance ? *instance : defaults;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PawnLayoutInstance, engine::Behaviour);
