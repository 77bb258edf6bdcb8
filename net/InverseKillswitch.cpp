/*
 * Activates a stand-by object once, after the application's start, when the gateway's feature test
 * fails; with no object assigned, the result changes nothing.
 */
#include "net/InverseKillswitch.h"

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "net/Killswitch.h"

ENGINE_TYPE(Corvane::InverseKillswitch, engine::Behaviour);

namespace Corvane {

void InverseKillswitch::Start() { StartCoroutine(Check()); }

engine::Routine InverseKillswitch::Check() {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (!Killswitch::IsFeatureEnabled(SwitchName) && whichObject) whichObject->SetActive(true);
}

}  // namespace Corvane
