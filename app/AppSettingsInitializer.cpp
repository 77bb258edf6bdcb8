#include "app/AppSettingsInitializer.h"

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::AppSettingsInitializer, engine::Behaviour);
ENGINE_TYPE(Corvane::DummyGraphicElement, engine::Graphic);

namespace Corvane {
namespace {
// The identity the handler is registered under, so it is there once.
const int kLowMemoryHandler = 0;
}  // namespace

void AppSettingsInitializer::Awake() {
  auto& lowMemory = engine::Application::lowMemory();
  lowMemory.RemoveAll(&kLowMemoryHandler);
  lowMemory.Add(&kLowMemoryHandler, [] { engine::Resources::UnloadUnusedAssets(); });
}

}  // namespace Corvane
