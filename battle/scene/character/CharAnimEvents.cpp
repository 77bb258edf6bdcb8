// g++ 12 at -O2 reports -Warray-bounds and -Wstringop-overread inside
// std::string's move when the method table copies this class's method names
// (false positives of that compiler: it takes the heap strings for short
// ones); nothing in this unit indexes an array or copies raw memory.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
#include "battle/scene/character/CharAnimEvents.h"

#include <utility>

#include "engine/TypeRegistration.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {
namespace {

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int32_t index) {
  if (index < 0 || !std::in_range<std::size_t>(index) || static_cast<std::size_t>(index) >= list.size())
    return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

void CharAnimEvents::AE_ActivateTarget(int32_t index) {
  if (auto* g = At(Targets, index)) g->SetActive(true);
}

void CharAnimEvents::AE_DeactivateTarget(int32_t index) {
  if (auto* g = At(Targets, index)) g->SetActive(false);
}

void CharAnimEvents::AE_ActivateTargetParticle(int32_t index) {
  if (auto* p = At(ParticleTargets, index)) p->Play(true);
}

void CharAnimEvents::AE_DeactivateTargetParticle(int32_t index) {
  if (auto* p = At(ParticleTargets, index)) p->Stop(true);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharAnimEvents, engine::Behaviour);
