#include "app/DynamicRefTarget.h"

#include "app/CorvaneApp.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::DynamicRefTarget, engine::Behaviour, Corvane::IDynamicRefTarget);

namespace Corvane {

void DynamicRefTarget::Start() { StartCoroutine(RegisterWhenReady()); }

engine::Routine DynamicRefTarget::RegisterWhenReady() {
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (!app) co_return;
  app->DynamicRefs->Register(*this);
  _registered = true;
}

void DynamicRefTarget::OnDestroy() {
  if (!_registered) return;
  if (engine::Ref<CorvaneApp> app = CorvaneApp::Instance()) app->DynamicRefs->Unregister(*this);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::DynamicRefTarget);
