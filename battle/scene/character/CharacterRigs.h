#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterMood.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
class Animator;
}

namespace Corvane {

// The narrow faces of the hero model's parts that the character brain, its
// event receiver and its facial animation drive. The hero model's components
// (points of interest, blinking, timeline players, face meshes) implement
// them; the character code finds them on scene objects by interface, so it
// holds no concrete type of theirs. Main thread only.

// Something worth looking at, with an interest level and a kind of look.
class IPointOfInterest {
 public:
  virtual ~IPointOfInterest() = default;
  virtual float Level() const = 0;
  virtual void SetLevel(float level) = 0;
  virtual LookAtType Type() const = 0;
  // The position is in board space and must be mapped into the character's.
  virtual bool GameSpace() const = 0;
  // valueChanged: raised after every change of the level or the type.
  virtual void AddValueChanged(const void* owner, std::function<void()> handler) = 0;
  virtual void RemoveValueChanged(const void* owner) = 0;
};

// A character's eyelid blinking.
class IBlinkRig {
 public:
  virtual ~IBlinkRig() = default;
  virtual bool IsBlinkingActive() const = 0;  // the scheduling runs
  virtual bool IsBlinking() const = 0;        // a blink is in progress
  virtual void ActivateBlinking() = 0;
  virtual void DeactivateBlinking() = 0;
  virtual void PerformBlinking() = 0;  // one blink now
};

// A player of one timeline asset on a scene object.
class ITimelinePlayer {
 public:
  virtual ~ITimelinePlayer() = default;
  virtual double time() const = 0;
  virtual void SetTime(double t) = 0;
  virtual double duration() const = 0;
  virtual void Evaluate() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

// Prop animators that mirror the character's event triggers and indices.
class IPropAnimators {
 public:
  virtual ~IPropAnimators() = default;
  virtual std::vector<engine::Ref<engine::Animator>> ReplicatedAnimators() const = 0;
};

// The camera sets of a hero scene, chosen by the name of the timeline that starts.
class ICameraSets {
 public:
  virtual ~ICameraSets() = default;
  virtual void ToggleCameras(const std::string& timelineName) = 0;
};

// One curve pair of a look: head and eye blends from 0 (old direction) to 1.
struct LookAtCurveDef {
  float BlinkChance = 0.8f;  // chance of one blink when a look with this curve begins
  LookAtType Type = LookAtType::Direct;
  engine::AnimationCurve HeadMovement;
  engine::AnimationCurve EyeMovement;
  float HeadCurveTime = 0.0f;  // time of the last key of HeadMovement
  float EyeCurveTime = 0.0f;   // time of the last key of EyeMovement
  // Sets both times from the curves' last keys.
  void Initialize();
};
BOOST_DESCRIBE_STRUCT(LookAtCurveDef, (), (BlinkChance, Type, HeadMovement, EyeMovement))

// The look-at curves of a character: those used when a look starts and when it stops.
struct LookAtCurveSet {
  std::vector<LookAtCurveDef> StartCurves;
  std::vector<LookAtCurveDef> StopCurves;
};

// An asset that carries a character's look-at curves.
class ILookAtCurveSource {
 public:
  virtual ~ILookAtCurveSource() = default;
  virtual std::shared_ptr<const LookAtCurveSet> CurveSet() const = 0;
};

// A component of a scene object that implements interface I, or an empty
// handle; reads as absent once the component is destroyed.
template <class I>
class RigRef {
 public:
  RigRef() = default;
  explicit RigRef(engine::Ref<engine::Component> c)
      : _c(c && dynamic_cast<I*>(c.get()) ? c : engine::Ref<engine::Component>()) {}
  // The component behind an implementation (none for one that is no component).
  explicit RigRef(I* p) : RigRef(engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(p))) {}
  I* get() const { return _c ? dynamic_cast<I*>(_c.get()) : nullptr; }
  I* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  const engine::Ref<engine::Component>& component() const { return _c; }
  bool operator==(const RigRef& o) const { return _c == o._c; }
  // The first component on `object` that implements I.
  static RigRef Find(const engine::GameObject& object) {
    for (const auto& c : object.GetComponents<engine::Component>())
      if (dynamic_cast<I*>(c.get())) return RigRef(c);
    return {};
  }

 private:
  engine::Ref<engine::Component> _c;
};

}  // namespace Corvane

// A rig is a handle of the engine's fields: templates point it at a component
// of the interface ({"$ref": "path"}), and copies remap it into the copy.
template <class I>
struct engine::detail::IsRef<Corvane::RigRef<I>> : std::true_type {
  using element = I;
};
