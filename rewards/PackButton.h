#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "tutorial/FeatureControl.h"

namespace engine {
class Animator;
class Button;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class HUDReferences;
class InventoryViewModel;
class PackOpenDialog;

// The store's pack button: the number of unopened packs, interactable (and
// the animator's "PackAvailable") exactly while packs wait; a click opens
// the pack-opening dialog. The count reloads when the collection changes
// and when the store scene is entered; a faulted count changes nothing. The
// tutorial's lock, when set, keeps a locked button locked.
// Main thread only.
class PackButton : public engine::Behaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _packCount;
  engine::Ref<PackOpenDialog> _packOpenDialog;
  engine::Ref<engine::Animator> _packButtonAnimator;  // may be absent
  engine::Ref<engine::Button> _packButton;            // found among the children when unset
  std::string _aKEventOnSuccess = "Store_CardPack_StartOpening";
  engine::Ref<HUDReferences> StoreHudRefs;
  engine::Ref<FeatureControl> _featureControl;  // may be absent: the tutorial's lock on the button

  PackButton();
  ~PackButton() override;

  void OnClick();
  // The collection changed: reload now when active, else at the next enabling.
  void LoadPack();
  engine::Routine LoadPackInfo();
  int32_t LockerCount() const { return _lockerCount; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  void Reload();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  bool _shouldUpdate = true;
  bool _started = false;
  int32_t _lockerCount = 0;

  BOOST_DESCRIBE_CLASS(PackButton, (engine::Behaviour), (), (),
                       (_packCount, _packOpenDialog, _packButtonAnimator, _packButton, _aKEventOnSuccess,
                        StoreHudRefs, _featureControl))
};

}  // namespace Corvane
