/*
 * Keeps a button and its label in step with the number of packs in the locker, and opens the pack
 * dialog on a click. Inventory updates mark the count as stale; LoadPackInfo, also started on
 * enabling and on entering the scene, reads the locker only when that mark is set. StartRoutine
 * subscribes once the services are ready, and OnDestroy removes those subscriptions.
 */
#include "rewards/PackButton.h"

#include "tutorial/FeatureControl.h"

#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextGraphic.h"
#include "net/GatewayConfiguration.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/PackOpener.h"
#include "ui/HUDReferences.h"

ENGINE_TYPE(Corvane::PackButton, engine::Behaviour);

namespace Corvane {

PackButton::PackButton() : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()) {}

PackButton::~PackButton() = default;

void PackButton::Start() { StartCoroutine(StartRoutine()); }

engine::Routine PackButton::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  co_await GatewayConfiguration::IsReady();
  co_await _inventoryViewModel->Wait();
  if (StoreHudRefs) StoreHudRefs->OnEnterSceneEvent.Add(this, [this] { Reload(); });
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->CollectionInventoryUpdated.Add(this, &PackButton::LoadPack);
  if (!_packButton) _packButton = gameObject().GetComponentInChildren<engine::Button>(true);
  if (_packButton) _packButton->onClick.AddListener(this, &PackButton::OnClick);
  // Until this is set OnEnable does nothing, since the waits above may still be running; the first
  // load is started here instead.
  _started = true;
  co_await LoadPackInfo();
}

void PackButton::OnEnable() {
  if (_started) Reload();
}

void PackButton::Reload() { StartCoroutine(LoadPackInfo()); }

void PackButton::OnDestroy() {
  if (StoreHudRefs) StoreHudRefs->OnEnterSceneEvent.RemoveAll(this);
  if (engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value())
    inventory->CollectionInventoryUpdated.RemoveAll(this);
}

void PackButton::LoadPack() {
  // Marked even while the button is inactive: no load starts then, and the next OnEnable picks the
  // change up.
  _shouldUpdate = true;
  if (isActiveAndEnabled()) Reload();
}

engine::Routine PackButton::LoadPackInfo() {
  if (!_shouldUpdate) co_return;
  // Cleared before the first wait, so an update that arrives during the load sets it again and
  // leads to another load instead of being lost.
  _shouldUpdate = false;
  co_await _inventoryViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  if (!inventory) co_return;
  auto packs = inventory->GetPacksInLocker();
  co_await engine::EnumPtr(packs);
  // After a failed request the count, label and button keep their last values.
  if (packs->IsFaulted() || !packs->Result()) co_return;
  _lockerCount = static_cast<int32_t>(packs->Result()->size());
  if (_packCount) _packCount->SetText(std::to_string(_lockerCount));
  if (_packButton) {
    // Through the tutorial's lock when there is one: a locked button stays
    // locked and takes the wish once it unlocks.
    if (_featureControl)
      _featureControl->SetInteractable(engine::Ref<engine::Selectable>(_packButton.get()), _lockerCount > 0);
    else
      _packButton->SetInteractable(_lockerCount > 0);
  }
  if (_packButtonAnimator) _packButtonAnimator->SetBool("PackAvailable", _lockerCount > 0);
}

void PackButton::OnClick() {
  // The count is tested here too, so a click with an empty locker neither posts the sound nor
  // opens the dialog, whatever state the button is in.
  if (_lockerCount <= 0 || !_packOpenDialog) return;
  engine::AudioMiddleware::PostEvent(_aKEventOnSuccess, engine::Ref<engine::GameObject>(&gameObject()));
  _packOpenDialog->Show();
}

}  // namespace Corvane
