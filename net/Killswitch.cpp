/*
 * Deactivates the component's own object after the application's start unless the feature test
 * passes, a test the inverse component shares.
 */
#include "net/Killswitch.h"

#include <algorithm>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "net/GatewayConfiguration.h"

ENGINE_TYPE(Corvane::Killswitch, engine::Behaviour);

namespace Corvane {

bool Killswitch::IsFeatureEnabled(const std::string& switchName) {
  engine::Ref<GatewayConfiguration> gateway = DynamicRef<>::FindByType<GatewayConfiguration>();
  // No gateway, no list and an empty list all read as disabled, so Killswitch hides its object and
  // InverseKillswitch shows its own.
  if (!gateway) return false;
  const auto features = gateway->EnabledFeatures();
  if (!features || features->empty()) return false;
  return std::find(features->begin(), features->end(), switchName) != features->end();
}

void Killswitch::Start() { StartCoroutine(Check()); }

engine::Routine Killswitch::Check() {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (!IsFeatureEnabled(SwitchName)) gameObject().SetActive(false);
}

}  // namespace Corvane
