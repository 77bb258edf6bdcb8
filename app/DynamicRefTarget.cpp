/*
 * Ties a scene target's registration to its component's life: the start routine waits for the
 * application's children before it registers, and destruction takes back only what was registered.
 */
#include "app/DynamicRefTarget.h"

#include "common/App.h"
#include "common/DynamicRefService.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DynamicRefTarget, engine::Behaviour, Corvane::IDynamicRefTarget);

namespace Corvane {

void DynamicRefTarget::Start() { StartCoroutine(RegisterWhenReady()); }

engine::Routine DynamicRefTarget::RegisterWhenReady() {
  co_await Tolvar::App::IsDoneStartingChildren();
  DynamicRefService* refs = DynamicRefService::Live();
  if (!refs) co_return;
  refs->Register(*this);
  // Stays false if destruction comes first, and OnDestroy then leaves the registry alone.
  _registered = true;
}

void DynamicRefTarget::OnDestroy() {
  if (!_registered) return;
  if (DynamicRefService* refs = DynamicRefService::Live()) refs->Unregister(*this);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::DynamicRefTarget);
