#pragma once

#include <cstddef>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

// Changes of the hierarchy or layout that behaviours hear of.
enum class HierarchyEvent {
  TransformChildrenChanged,
  TransformParentChanged,
  RectTransformDimensionsChange,
  CanvasGroupChanged,
  CanvasHierarchyChanged,
};

// A component with an enabled flag, life-cycle calls and routines.
//
// Life cycle, called by the engine (all empty by default):
// - Awake: once, when the object is first active in the hierarchy.
// - OnEnable / OnDisable: on every change of isActiveAndEnabled().
// - Start: once, before the first Update, in the first update phase after the
//   behaviour became active and enabled.
// - Update, LateUpdate, FixedUpdate: each frame / fixed step while active and enabled.
// - OnDestroy: when destroyed (after OnDisable when it was active and enabled).
// - Application focus, pause, quit and low memory; hierarchy changes.
class Behaviour : public Component {
 public:
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // enabled() and the object active in the hierarchy (and not destroyed).
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  // Runs r at once up to its first wait; refused (error line, empty handle)
  // unless this behaviour is active and enabled. The routine stops when the
  // behaviour is disabled, deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine r);
  RoutineHandle StartCoroutine(EnumPtr e);
  // Two-phase start: the handle exists before any code of the routine runs;
  // handle.Run() runs the first step.
  RoutineHandle PrepareCoroutine(Routine r);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  // The record the routine scheduler keeps of this behaviour.
  const RoutineHostPtr& routineHost() const { return host_; }

  // Calls the hook of `e` on every active and enabled behaviour of g (and of
  // its descendants, in pre-order, with includeDescendants).
  static void Notify(GameObject& g, HierarchyEvent e, bool includeDescendants = false);

 protected:
  Behaviour();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnLowMemory() {}
  virtual void OnTransformChildrenChanged() {}
  virtual void OnTransformParentChanged() {}
  virtual void OnRectTransformDimensionsChange() {}
  virtual void OnCanvasGroupChanged() {}
  virtual void OnCanvasHierarchyChanged() {}

 private:
  friend class World;
  friend class Engine;
  friend class Transform;
  friend class GameObject;
  friend class Instantiator;
  RoutineHostPtr host_;
  std::size_t slot_ = 0;  // place in the world's behaviour list
  bool enabled_ = true;
  bool activeAndEnabled_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool destroying_ = false;  // pending or done: no more Start/Update
};

BOOST_DESCRIBE_STRUCT(Behaviour, (Component), ())

}  // namespace engine
