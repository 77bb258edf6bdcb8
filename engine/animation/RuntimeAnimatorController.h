#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/enum.hpp>
#include <boost/json/fwd.hpp>

#include "engine/DataAsset.h"

namespace engine {

class AnimationClip;
class StateMachineBehaviour;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
BOOST_DESCRIBE_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

struct AnimatorControllerParameter {
  std::string name;
  int32_t nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int32_t defaultInt = 0;
  bool defaultBool = false;
};

// If: a bool is true or a trigger is set; IfNot: a bool is false; Greater,
// Less: a float or int against the threshold; Equals, NotEqual: an int.
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int32_t parameter = 0;  // index into the controller's parameters
  float threshold = 0.0f;
};

struct AnimatorStateTransition {
  int32_t destination = 0;                    // state index in the layer
  std::vector<AnimatorCondition> conditions;  // all must hold
  // With an exit time the transition can only start once the source state
  // reaches it (see Animator); without one, as soon as the conditions hold.
  bool hasExitTime = false;
  float exitTime = 1.0f;  // in passes of the source state
  float duration = 0.0f;  // seconds, or passes of the source state without hasFixedDuration
  bool hasFixedDuration = true;
  float offset = 0.0f;               // where the destination starts, in its passes
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string tag;
  int32_t nameHash = 0;
  int32_t fullPathHash = 0;
  int32_t tagHash = 0;
  int32_t clip = -1;  // index into the controller's clips; -1 plays nothing (a pass lasts 1 s)
  float speed = 1.0f;
  int32_t speedParameter = -1;  // float parameter multiplying the speed, -1 for none
  std::vector<AnimatorStateTransition> transitions;
  std::vector<Ref<StateMachineBehaviour>> behaviours;  // originals; animators use copies
};

struct AnimatorControllerLayer {
  std::string name;
  float defaultWeight = 1.0f;
  int32_t defaultState = -1;  // -1 when the layer has no states
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> anyStateTransitions;  // checked before the state's own
};

// The parsed content of a controller; shared by every Animator that uses it.
struct AnimatorControllerData {
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  std::vector<Ref<AnimationClip>> clips;
};

class RuntimeAnimatorController;
namespace detail {
// RuntimeAnimatorController::FromJson without the error line.
Ref<RuntimeAnimatorController> BuildController(const boost::json::value& doc, std::string_view name,
                                               std::string& error);
}  // namespace detail

// A state machine read from data, played by Animators.
//
// Data form (an asset of kind "controller"):
//   {"parameters": [{"name": "Attack", "type": "Trigger"},
//                   {"name": "IsLocal", "type": "Bool", "default": true},
//                   {"name": "Level", "type": "Int", "default": 2},
//                   {"name": "SpawnSpeed", "type": "Float", "default": 1}],
//    "clips": [ <clip data forms, see AnimationClip> ],
//    "layers": [{"name": "Base Layer", "weight": 1, "defaultState": "Idle",
//      "states": [{"name": "Idle", "clip": "Idle", "speed": 1,
//                  "speedParameter": "SpawnSpeed", "tag": "",
//                  "behaviours": [{"type": "SetFlagOnEnter", "fields": {...}}],
//                  "transitions": [{"to": "Attack",
//                    "conditions": [{"parameter": "Attack", "mode": "If"}],
//                    "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//                    "fixedDuration": true, "offset": 0}]}],
//      "anyStateTransitions": [ <transitions, also "canTransitionToSelf"> ]}]}
// The first layer is the base layer. The default state is the first state
// unless named. Names are unique among parameters, clips, layers and the
// states of a layer. A transition needs conditions, an exit time or both;
// condition modes must fit the parameter's type (Trigger: If; Bool: If,
// IfNot; Int: Greater, Less, Equals, NotEqual; Float: Greater, Less).
// Behaviour types are registered StateMachineBehaviour classes. Anything
// else is an error naming the member path, and no controller is made.
class RuntimeAnimatorController final : public DataAsset {
 public:
  RuntimeAnimatorController() = default;

  // Every state's clip, in layer and state order (a clip used by two states
  // is listed twice).
  std::vector<Ref<AnimationClip>> animationClips() const;
  const std::shared_ptr<const AnimatorControllerData>& data() const { return data_; }

  static Ref<RuntimeAnimatorController> FromJson(const boost::json::value& doc, std::string_view name,
                                                 std::string* error = nullptr);
  static Ref<RuntimeAnimatorController> Parse(std::string_view json, std::string_view name,
                                              std::string* error = nullptr);

 protected:
  // Its clips and behaviour originals go with it.
  void OnDestroy() override;

 private:
  friend Ref<RuntimeAnimatorController> detail::BuildController(const boost::json::value&, std::string_view,
                                                                std::string&);
  std::shared_ptr<const AnimatorControllerData> data_ = std::make_shared<AnimatorControllerData>();
};

}  // namespace engine
