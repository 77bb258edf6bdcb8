#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "engine/Behaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Routine.h"

namespace engine {
class Camera;
class RectTransform;
class ScrollRect;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class HUDReferences;
class InventoryViewModel;

// The store's arrow back to the pack panel: shown while packs wait and no
// corner of the panel is on screen; a tap scrolls the store to the top over
// _maxTimeToTop seconds for a scroll from the very bottom, along _motion.
// Main thread only.
class JumpToPacks : public engine::Behaviour {
 public:
  // ---- scene data ----
  engine::Ref<engine::TextGraphic> _packCount;
  engine::Ref<engine::GameObject> _jumpToUnopenedPacksWidget;
  engine::Ref<engine::RectTransform> _unopenedPack;
  engine::Ref<HUDReferences> _storeHudRefs;
  engine::Ref<engine::ScrollRect> _scrollRect;
  float _maxTimeToTop = 1.0f;
  engine::AnimationCurve _motion = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::Ref<engine::Camera> _mainCamera;  // the main camera when unset

  JumpToPacks();
  ~JumpToPacks() override;

  void UpdatePackInfo();
  void CheckUnopenedPacksPosition();
  static int32_t CountCornersVisibleFrom(const engine::RectTransform& rect, const engine::Camera* camera);
  static bool IsVisibleFrom(const engine::RectTransform& rect, const engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) > 0;
  }
  static bool IsFullyVisibleFrom(const engine::RectTransform& rect, const engine::Camera* camera) {
    return CountCornersVisibleFrom(rect, camera) == 4;
  }
  void OnClick();
  bool IsActive() const { return _isActive; }
  int32_t LockerCount() const { return _lockerCount; }
  bool GoingUp() const { return _goUp; }
  float TimeToTop() const { return _timeToTop; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine LoadCount();

  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  int32_t _lockerCount = 0;
  bool _isActive = false;
  bool _goUp = false;
  float _timeToTop = 0.0f;

  BOOST_DESCRIBE_CLASS(JumpToPacks, (engine::Behaviour), (), (),
                       (_packCount, _jumpToUnopenedPacksWidget, _unopenedPack, _storeHudRefs, _scrollRect,
                        _maxTimeToTop, _motion, _mainCamera))
};

}  // namespace Corvane
