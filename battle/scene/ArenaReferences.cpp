/*
 * Keeps either the portrait or the landscape reference set active to match the resolution monitor,
 * and loads the stadium scene beside the arena. Start launches the StartUp coroutine, which waits
 * for the app, follows the monitor and then collects the stadium's root objects; _started turns
 * true only after that last step. The two toggle methods act on the set _active points to at the
 * time of the call.
 */
#include "battle/scene/ArenaReferences.h"

#include <algorithm>

#include "app/ResolutionMonitor.h"
#include "battle/scene/ArenaPreferences.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/AsyncOperation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "net/GatewayConfiguration.h"

ENGINE_TYPE(Corvane::ArenaReferences, engine::Behaviour);
ENGINE_TYPE(Corvane::ArenaPreferences, Tolvar::PrefScriptableObject);

namespace Corvane {

void ArenaReferences::Start() { StartCoroutine(StartUp()); }

engine::Routine ArenaReferences::StartUp() {
  co_await Tolvar::App::IsDoneStartingChildren();
  GatewayConfiguration::DisallowMaintenanceMode(engine::Ref<engine::GameObject>(&gameObject()));
  // Tells OnDestroy that there is an objection to withdraw; if the object is destroyed during the
  // wait above, there is none.
  _objected = true;
  // A monitor that is already assigned takes precedence over one found by type.
  FollowMonitor(_resolutionMonitor ? _resolutionMonitor : DynamicRef<>::FindByType<ResolutionMonitor>());
  std::shared_ptr<engine::AsyncOperation> load =
      engine::SceneManager::LoadSceneAsync(StadiumName, engine::LoadSceneMode::Additive);
  // With no load operation the coroutine ends here: _started stays false and the root list stays
  // empty, but the monitor subscription remains.
  if (!load) co_return;
  while (!load->isDone()) co_await engine::NextFrame{};
  _stadiumRootObjs = engine::SceneManager::GetSceneByName(StadiumName).GetRootGameObjects();
  _started = true;
}

void ArenaReferences::FollowMonitor(const engine::Ref<ResolutionMonitor>& monitor) {
  // Unsubscribing first keeps a second call with the same monitor from registering the handler
  // twice.
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &ArenaReferences::OnDimensionsChanged);
  _resolutionMonitor = monitor;
  if (!_resolutionMonitor) return;
  _resolutionMonitor->OnDimensionsChanged.Add(this, &ArenaReferences::OnDimensionsChanged);
  OnDimensionsChanged();
}

void ArenaReferences::OnDimensionsChanged() {
  // Without a monitor the portrait set is used.
  const bool landscape = _resolutionMonitor && _resolutionMonitor->CurrentOrientation() ==
                                                   ResolutionMonitor::Orientation::Landscape;
  _active = landscape ? &_landscape : &_portrait;
  const References& other = landscape ? _portrait : _landscape;
  const auto& keep = _active->_enableList;
  // With portrait {A, B} and landscape {B, C}, turning to landscape switches off A only, then
  // switches on B and C; B never blinks off.
  for (const auto& object : other._enableList)
    if (object && std::find(keep.begin(), keep.end(), object) == keep.end()) object->SetActive(false);
  for (const auto& object : keep)
    if (object) object->SetActive(true);
}

void ArenaReferences::TogglePortraitCams(bool on) {
  for (const auto& cam : {_active->_localPortraitCam, _active->_remotePortraitCam})
    if (cam) cam->gameObject().SetActive(on);
}

void ArenaReferences::DisableArenaRefs(bool disabled) {
  // The active set's container gates the whole call: when it is unset, the stadium roots keep
  // their state too.
  if (!_active->TurnOffDuringGameplayContainer) return;
  _active->TurnOffDuringGameplayContainer->SetActive(!disabled);
  for (const auto& root : _stadiumRootObjs)
    if (root) root->SetActive(!disabled);
}

void ArenaReferences::OnDestroy() {
  if (_objected) GatewayConfiguration::AllowMaintenanceMode(engine::Ref<engine::GameObject>(&gameObject()));
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &ArenaReferences::OnDimensionsChanged);
}

}  // namespace Corvane
