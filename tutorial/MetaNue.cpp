#include "tutorial/MetaNue.h"

#include "app/CorvaneApp.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::MetaNue, engine::Behaviour);

namespace Corvane {

engine::Ref<MetaNue> MetaNue::Current() {
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  return app ? app->MetaNue : engine::Ref<MetaNue>();
}

}  // namespace Corvane
