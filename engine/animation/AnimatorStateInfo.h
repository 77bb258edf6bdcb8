#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class AnimationClip;

// What one layer of an Animator plays: a state and how far it has got.
// Empty (all hashes 0) when the layer plays nothing.
struct AnimatorStateInfo {
  int32_t fullPathHash = 0;   // hash of "<layer name>.<state name>"
  int32_t shortNameHash = 0;  // hash of the state name
  int32_t nameHash = 0;       // same as fullPathHash
  int32_t tagHash = 0;        // hash of the state's tag ("" when untagged)
  // Passes through the state: 0 at entry, 1 after one clip length; goes
  // beyond 1 (looping or held at the end).
  float normalizedTime = 0.0f;
  float length = 0.0f;           // seconds of one pass (the clip's length; 1 without a clip)
  float speed = 0.0f;            // the state's own speed
  float speedMultiplier = 1.0f;  // its speed parameter's value (1 without one)
  bool loop = false;

  // True when `name` is the state's name or "<layer name>.<state name>".
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

enum class DurationUnit { Fixed = 0, Normalized = 1 };

// The transition a layer is in; empty (normalizedTime 0) when none.
struct AnimatorTransitionInfo {
  float normalizedTime = 0.0f;  // 0 at its start, 1 at its end
  float duration = 0.0f;        // in durationUnit: seconds, or passes of the source state
  DurationUnit durationUnit = DurationUnit::Fixed;
  bool anyState = false;  // started from the layer's any-state list
};

// A clip a layer plays, with its share of the layer's output.
struct AnimatorClipInfo {
  Ref<AnimationClip> clip;
  float weight = 0.0f;
};

}  // namespace engine
