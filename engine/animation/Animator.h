#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

class AnimationClip;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };
BOOST_DESCRIBE_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

// Plays a RuntimeAnimatorController on its object: per layer one current
// state, and during a transition also the next one.
//
// Stepping: while active and enabled, the engine updates it once a frame in
// the animation phase (after the routine pass, before LateUpdate) by the
// frame's delta (scaled, or unscaled with UnscaledTime); Update(dt) does the
// same by hand. One update of a layer, in order:
//  1. the last Play/CrossFade request since the previous update applies
//     (so Play(...) then Update(0) shows the new state at once);
//  2. the current state (and the next, in a transition) advance:
//     normalizedTime += speed * state speed * multiplier * dt / length;
//     their clip events whose time the playback passed fire (an event at
//     the entry point fires on the state's first update);
//  3. a transition whose time (dt * speed) reached its duration ends: the
//     next state becomes current;
//  4. outside a transition, the any-state transitions and then the current
//     state's are checked in order; the first whose conditions hold (and
//     whose exit time has come) starts. Triggers in its conditions are
//     reset; other triggers stay set until used or ResetTrigger. A zero
//     duration switches at once; otherwise the next state starts at the
//     transition's offset. An exit time below 1 comes each time a pass
//     crosses it (every loop); one of 1 or more, once the state's
//     normalized time has reached it. A transition in progress is not
//     interrupted by others, only by Play and CrossFade;
//  5. clips write their curves' values into the animated fields (blended by
//     transition progress, later layers over earlier ones by weight; the
//     base layer counts at full weight). Curves blend with each other when
//     they name their property alike (the same path, type and name).
// After all layers, state behaviours and clip events are called in the
// order they happened: OnStateEnter when a state starts (a transition's
// destination when it begins), OnStateUpdate for each playing state,
// OnStateExit when a state ends (a transition's source when it ends).
// Events call by-name methods on the components of this object.
//
// Parameters are set by name or by hash (StringToHash); an unknown name or
// a name of another type is a warning line and changes nothing. Disabling
// keeps states, times and parameters with keepAnimatorStateOnDisable;
// otherwise they go back to their defaults. A new controller starts from its
// own defaults. Main thread only.
class Animator final : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
  // A pass longer than this many loops in one update fires the events of
  // the last loops only.
  static constexpr int32_t kMaxLoopsPerUpdate = 64;

  Animator();
  ~Animator() override;

  // Stable 32-bit hash of a state, tag or parameter name.
  static int32_t StringToHash(std::string_view name);

  const Ref<RuntimeAnimatorController>& runtimeAnimatorController() const { return controller_; }
  void SetRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller);
  // Bound to a live controller.
  bool isInitialized() const;

  float speed = 1.0f;  // multiplies every state's advance and transition time
  bool keepAnimatorStateOnDisable = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // ---- parameters ----
  void SetTrigger(std::string_view name);
  void SetTrigger(int32_t id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int32_t id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int32_t id, bool value);
  // A trigger reads as a bool: whether it is set.
  bool GetBool(std::string_view name) const;
  bool GetBool(int32_t id) const;
  void SetInteger(std::string_view name, int32_t value);
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(std::string_view name) const;
  int32_t GetInteger(int32_t id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int32_t id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int32_t id) const;
  // The controller's parameters (default values as declared).
  const std::vector<AnimatorControllerParameter>& parameters() const;
  int32_t parameterCount() const { return static_cast<int32_t>(parameters().size()); }
  // Throws std::out_of_range for a bad index.
  const AnimatorControllerParameter& GetParameter(int32_t index) const;

  // ---- layers ----
  int32_t layerCount() const;
  // "" for a bad index.
  std::string GetLayerName(int32_t layerIndex) const;
  // -1 when no layer has that name.
  int32_t GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int32_t layerIndex) const;
  void SetLayerWeight(int32_t layerIndex, float weight);

  // ---- states (empty results for a bad layer index) ----
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layerIndex) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int32_t layerIndex) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int32_t layerIndex) const;
  bool IsInTransition(int32_t layerIndex) const;
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int32_t layerIndex) const;
  std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int32_t layerIndex) const;
  // stateID: the hash of a state's name or full path.
  bool HasState(int32_t layerIndex, int32_t stateID) const;
  // Name of the layer's current (next) state; "" when none.
  std::string_view currentStateName(int32_t layerIndex) const;
  std::string_view nextStateName(int32_t layerIndex) const;

  // Switches to the state at the next update. layer -1: the first layer
  // with that state. normalizedTime kKeepTime: the current state keeps its
  // time (another state starts at 0); any other value enters the state
  // anew at that time. An unknown state is a warning line.
  void Play(std::string_view stateName, int32_t layer = -1, float normalizedTime = kKeepTime);
  void Play(int32_t stateNameHash, int32_t layer = -1, float normalizedTime = kKeepTime);
  // Blends into the state at the next update over a duration in passes of
  // the current state (CrossFade) or in seconds (CrossFadeInFixedTime). The
  // destination starts at the offset (kKeepTime: 0); the blend starts at
  // normalizedTransitionTime. A transition in progress first ends at once.
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer = -1,
                 float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0.0f);
  void CrossFade(int32_t stateHashName, float normalizedTransitionDuration, int32_t layer = -1,
                 float normalizedTimeOffset = kKeepTime, float normalizedTransitionTime = 0.0f);
  void CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int32_t layer = -1,
                            float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);
  void CrossFadeInFixedTime(int32_t stateHashName, float fixedTransitionDuration, int32_t layer = -1,
                            float fixedTimeOffset = 0.0f, float normalizedTransitionTime = 0.0f);

  // One update by deltaTime seconds (see above), also while disabled. The
  // behaviour's frame Update stays visible beside it (and does nothing).
  using Behaviour::Update;
  void Update(float deltaTime);
  // Back to the controller's default states and parameter values.
  void Rebind();

  // This animator's copies of the controller's state behaviours.
  template <class T>
  Ref<T> GetBehaviour() const {
    for (const auto& b : behaviourList())
      if (auto t = b.template as<T>()) return t;
    return {};
  }
  template <class T>
  std::vector<Ref<T>> GetBehaviours() const {
    std::vector<Ref<T>> out;
    for (const auto& b : behaviourList())
      if (auto t = b.template as<T>()) out.push_back(std::move(t));
    return out;
  }

  struct Runtime;  // the playing state (Animator.cpp)

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct AnimatorAccess;
  friend struct AnimatorParams;
  friend struct AnimatorRequests;
  Runtime& run() const;  // bound to the current controller
  std::vector<Ref<StateMachineBehaviour>> behaviourList() const;

  Ref<RuntimeAnimatorController> controller_;
  mutable std::unique_ptr<Runtime> run_;
  std::size_t slot_ = 0;  // in the animation phase's list while registered
  bool registered_ = false;

  BOOST_DESCRIBE_CLASS(Animator, (Behaviour), (speed, keepAnimatorStateOnDisable, updateMode), (),
                       (controller_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Animator);
