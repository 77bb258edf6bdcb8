/*
 * Builds an animator controller from JSON text or an already parsed document, and destroys the
 * assets it made when the controller goes. Text enters at Parse, which hands the document to
 * FromJson and on to BuildController, where a Reader fills one AnimatorControllerData. Names in
 * the JSON become indices into that data's lists, so parameters are read first, then clips, then
 * layers, whose states and conditions look both up. Every reading step returns false with a reason
 * in a shared error string, and the first failure ends the whole read.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/AssetBundleFile.h"
#include "engine/Debug.h"
#include "engine/FieldTable.h"
#include "engine/TypeInfo.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

namespace {

using detail::AnimationJson;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// One pass over one document. The members are references, so the data, the list and the error
// string must outlive the reader. The error string must start out empty: a null list with an empty
// error means the key is absent, while a null list with text in it means the read failed.
struct Reader {
  // Filled in place and left half filled after a failure, so it is fit for use only when Read
  // returns true.
  AnimatorControllerData& data;
  std::vector<Ref<Object>>& made;  // destroyed when reading fails
  std::string& error;

  // Index of the parameter, or -1 when the name is not among those read so far. The index is what
  // conditions and states store, so the order of the list must not change afterwards.
  int32_t Parameter(std::string_view name) const {
    for (std::size_t i = 0; i < data.parameters.size(); ++i)
      if (data.parameters[i].name == name) return static_cast<int32_t>(i);
    return -1;
  }

  // Reads the optional "parameters" list. Without it the controller has no parameters, and a later
  // condition or speedParameter that names one fails.
  bool Parameters(const boost::json::object& root) {
    const auto* list = AnimationJson::Array(root, "parameters", "", error);
    if (!list) return error.empty();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = AnimationJson::At("parameters", i);
      const auto* o = AnimationJson::Object((*list)[i], at, error);
      if (!o) return false;
      AnimatorControllerParameter p;
      std::string type;
      if (!AnimationJson::String(*o, "name", p.name, at, error, true) ||
          !AnimationJson::String(*o, "type", type, at, error, true))
        return false;
      // Looked up before the push below, so a parameter is compared with the earlier ones and not
      // with itself.
      if (Parameter(p.name) >= 0)
        return AnimationJson::Fail(error, at, "name", "repeats an earlier parameter's");
      bool ok = true;
      if (type == "Float") {
        p.type = Type::Float;
        ok = AnimationJson::Number(*o, "default", p.defaultFloat, at, error);
      } else if (type == "Int") {
        p.type = Type::Int;
        ok = AnimationJson::Integer(*o, "default", p.defaultInt, at, error);
      } else if (type == "Bool") {
        p.type = Type::Bool;
        ok = AnimationJson::Bool(*o, "default", p.defaultBool, at, error);
      } else if (type == "Trigger") {
        // A trigger keeps its default in the same bool field as a Bool parameter.
        p.type = Type::Trigger;
        ok = AnimationJson::Bool(*o, "default", p.defaultBool, at, error);
      } else {
        return AnimationJson::Fail(error, at, "type", "must be Float, Int, Bool or Trigger");
      }
      if (!ok) return false;
      p.nameHash = Animator::StringToHash(p.name);
      data.parameters.push_back(std::move(p));
    }
    return true;
  }

  // Reads the optional "clips" list, creating one asset per entry. It has to run before the
  // layers, because State resolves clip names to indices and asks the clips for their length.
  bool Clips(const boost::json::object& root) {
    const auto* list = AnimationJson::Array(root, "clips", "", error);
    if (!list) return error.empty();
    for (std::size_t i = 0; i < list->size(); ++i) {
      const std::string at = AnimationJson::At("clips", i);
      const auto* o = AnimationJson::Object((*list)[i], at, error);
      if (!o) return false;
      std::string name;
      if (!AnimationJson::String(*o, "name", name, at, error, true)) return false;
      if (Clip(name) >= 0) return AnimationJson::Fail(error, at, "name", "repeats an earlier clip's");
      auto clip = DataAsset::CreateInstance<AnimationClip>();
      // Recorded before ReadClip can fail, so a clip with bad contents is destroyed along with the
      // rest.
      made.push_back(Ref<Object>(clip.get()));
      clip->SetName(name);
      if (!detail::ReadClip((*list)[i], *clip, at, error)) return false;
      data.clips.push_back(clip);
    }
    return true;
  }

  // Index of the clip whose asset bears this name, or -1. It compares the asset's own name, which
  // is why Clips names each asset before adding it.
  int32_t Clip(std::string_view name) const {
    for (std::size_t i = 0; i < data.clips.size(); ++i)
      if (data.clips[i] && data.clips[i]->name() == name) return static_cast<int32_t>(i);
    return -1;
  }

  // Reads one condition of a transition and checks that its mode suits the parameter's type, so
  // that a mismatch is reported at load time.
  bool Condition(const boost::json::value& v, AnimatorCondition& c, const std::string& at) {
    const auto* o = AnimationJson::Object(v, at, error);
    if (!o) return false;
    std::string param, mode;
    if (!AnimationJson::String(*o, "parameter", param, at, error, true) ||
        !AnimationJson::String(*o, "mode", mode, at, error, true) ||
        !AnimationJson::Number(*o, "threshold", c.threshold, at, error))
      return false;
    c.parameter = Parameter(param);
    if (c.parameter < 0) return AnimationJson::Fail(error, at, "parameter", "names no parameter");
    // Names match exactly, upper and lower case included: "greater" is refused.
    static const std::pair<const char*, Mode> kModes[] = {
        {"If", Mode::If},     {"IfNot", Mode::IfNot},   {"Greater", Mode::Greater},
        {"Less", Mode::Less}, {"Equals", Mode::Equals}, {"NotEqual", Mode::NotEqual}};
    const auto* found =
        std::find_if(std::begin(kModes), std::end(kModes), [&](const auto& m) { return mode == m.first; });
    if (found == std::end(kModes))
      return AnimationJson::Fail(error, at, "mode", "must be If, IfNot, Greater, Less, Equals or NotEqual");
    c.mode = found->second;
    const Type type = data.parameters[static_cast<std::size_t>(c.parameter)].type;
    bool fits = false;
    // A trigger can be tested only for being set, a bool for either value. An int takes the four
    // comparisons. A float takes Greater and Less but not Equals or NotEqual: "speed Equals 1" is
    // refused for a Float and accepted for an Int.
    switch (type) {
      case Type::Trigger:
        fits = c.mode == Mode::If;
        break;
      case Type::Bool:
        fits = c.mode == Mode::If || c.mode == Mode::IfNot;
        break;
      case Type::Int:
        fits = c.mode != Mode::If && c.mode != Mode::IfNot;
        break;
      case Type::Float:
        fits = c.mode == Mode::Greater || c.mode == Mode::Less;
        break;
    }
    if (!fits) return AnimationJson::Fail(error, at, "mode", "does not fit the parameter's type");
    return true;
  }

  // Reads one transition within a layer. The destination is looked up in layer.states, so every
  // state name must be there before the first call. "any" marks a transition from the any-state
  // list: "canTransitionToSelf" is read only for those, and elsewhere the field keeps its initial
  // value.
  bool Transition(const boost::json::value& v, const AnimatorControllerLayer& layer, bool any,
                  AnimatorStateTransition& t, const std::string& at) {
    const auto* o = AnimationJson::Object(v, at, error);
    if (!o) return false;
    std::string to;
    if (!AnimationJson::String(*o, "to", to, at, error, true) ||
        !AnimationJson::Bool(*o, "hasExitTime", t.hasExitTime, at, error) ||
        !AnimationJson::Number(*o, "exitTime", t.exitTime, at, error) ||
        !AnimationJson::Number(*o, "duration", t.duration, at, error) ||
        !AnimationJson::Bool(*o, "fixedDuration", t.hasFixedDuration, at, error) ||
        !AnimationJson::Number(*o, "offset", t.offset, at, error) ||
        (any && !AnimationJson::Bool(*o, "canTransitionToSelf", t.canTransitionToSelf, at, error)))
      return false;
    const auto dest = std::find_if(layer.states.begin(), layer.states.end(),
                                   [&](const AnimatorState& s) { return s.name == to; });
    if (dest == layer.states.end())
      return AnimationJson::Fail(error, at, "to", "names no state of the layer");
    // Stored as a position within the layer: with states Idle, Run and Jump, "Jump" gives 2.
    // Reordering the states later would redirect transitions.
    t.destination = static_cast<int32_t>(dest - layer.states.begin());
    if (t.exitTime < 0.0f) return AnimationJson::Fail(error, at, "exitTime", "must not be negative");
    if (t.duration < 0.0f) return AnimationJson::Fail(error, at, "duration", "must not be negative");
    if (t.offset < 0.0f) return AnimationJson::Fail(error, at, "offset", "must not be negative");
    const auto* conditions = AnimationJson::Array(*o, "conditions", at, error);
    if (!conditions && !error.empty()) return false;
    if (conditions) {
      for (std::size_t i = 0; i < conditions->size(); ++i) {
        AnimatorCondition c;
        if (!Condition((*conditions)[i], c, AnimationJson::At(at + ".conditions", i))) return false;
        t.conditions.push_back(c);
      }
    }
    // With neither a condition nor an exit time, nothing would decide when the transition is
    // taken.
    if (t.conditions.empty() && !t.hasExitTime)
      return AnimationJson::Fail(error, at, "conditions", "are needed when there is no exit time");
    return true;
  }

  // Creates one behaviour from its registered class name, attaches it to the state and sets its
  // fields from the optional "fields" object.
  bool Behaviour(const boost::json::value& v, AnimatorState& state, const std::string& at) {
    const auto* o = AnimationJson::Object(v, at, error);
    if (!o) return false;
    std::string type;
    if (!AnimationJson::String(*o, "type", type, at, error, true)) return false;
    const TypeInfo* info = TypeRegistry::find(type);
    // The factory is checked as well as the base class, since a registered type may have none, and
    // it is called just below.
    if (!info || !info->is_a(type_of<StateMachineBehaviour>()) || !info->newAsset)
      return AnimationJson::Fail(error, at, "type", "names no state behaviour class");
    // Until Adopt takes it, the unique_ptr owns the new asset, so the early return after a failed
    // cast frees it.
    std::unique_ptr<DataAsset> asset(info->newAsset());
    auto* behaviour = dynamic_cast<StateMachineBehaviour*>(asset.get());
    if (!behaviour) return AnimationJson::Fail(error, at, "type", "names no state behaviour class");
    asset->SetName(state.name + "." + type);
    DataAsset::Adopt(std::move(asset));
    // From here the raw pointer is reached through Refs. It is recorded before the fields are set,
    // so that a bad field value still gets the behaviour destroyed.
    made.push_back(Ref<Object>(behaviour));
    state.behaviours.emplace_back(behaviour);
    if (const auto* fields = o->if_contains("fields")) {
      const auto* members = AnimationJson::Object(*fields, at + ".fields", error);
      if (!members) return false;
      const auto errors = FieldTable::SetAll(*behaviour, *members);
      // Only the first bad field is reported, though SetAll may return several.
      if (!errors.empty())
        return AnimationJson::Fail(error, at, "fields", "has a bad value: " + errors.front().error);
    }
    return true;
  }

  // Reads everything about a state but its name and hashes, which Layer has already set. s is an
  // element of layer.states, so nothing called from here may add to that vector: growing it would
  // leave s dangling.
  bool State(const boost::json::object& o, AnimatorControllerLayer& layer, AnimatorState& s,
             const std::string& at) {
    std::string clip, speedParameter;
    if (!AnimationJson::String(o, "clip", clip, at, error) ||
        !AnimationJson::String(o, "tag", s.tag, at, error) ||
        !AnimationJson::Number(o, "speed", s.speed, at, error) ||
        !AnimationJson::String(o, "speedParameter", speedParameter, at, error))
      return false;
    // The lookup result is assigned inside the test. A state without a clip skips it and keeps the
    // initial index.
    if (!clip.empty() && (s.clip = Clip(clip)) < 0)
      return AnimationJson::Fail(error, at, "clip", "names no clip");
    {
      // Passes per second must stay within float range: a speed of 1e38
      // over a clip of 1e-30 s would drive the normalized time to infinity.
      const float len = s.clip >= 0 ? data.clips[static_cast<std::size_t>(s.clip)]->length() : 0.0f;
      // Worked out in double, so that a quotient too big for float can still be compared. A speed
      // of 3 over a clip of 0.5 s gives 6; with no clip, or one of zero length, the speed itself
      // is tested.
      const double rate = static_cast<double>(s.speed) / (len > 0.0f ? len : 1.0);
      // The negated <= also refuses NaN, which a plain > would let through; fabs covers negative
      // speeds.
      if (!(std::fabs(rate) <= std::numeric_limits<float>::max()))
        return AnimationJson::Fail(error, at, "speed", "over the clip's length passes the float range");
    }
    if (!speedParameter.empty()) {
      // Must be a Float parameter; an Int is refused as well as an unknown name.
      s.speedParameter = Parameter(speedParameter);
      if (s.speedParameter < 0 ||
          data.parameters[static_cast<std::size_t>(s.speedParameter)].type != Type::Float)
        return AnimationJson::Fail(error, at, "speedParameter", "names no float parameter");
    }
    s.tagHash = Animator::StringToHash(s.tag);
    if (const auto* list = AnimationJson::Array(o, "transitions", at, error)) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorStateTransition t;
        if (!Transition((*list)[i], layer, false, t, AnimationJson::At(at + ".transitions", i))) return false;
        s.transitions.push_back(std::move(t));
      }
    } else if (!error.empty()) {
      return false;
    }
    if (const auto* list = AnimationJson::Array(o, "behaviours", at, error)) {
      for (std::size_t i = 0; i < list->size(); ++i)
        if (!Behaviour((*list)[i], s, AnimationJson::At(at + ".behaviours", i))) return false;
    } else if (!error.empty()) {
      return false;
    }
    return true;
  }

  // Reads one layer in two passes over its states: names and hashes first, then the bodies. The
  // layer is built locally and joins data.layers only once it is complete.
  bool Layer(const boost::json::value& v, const std::string& at) {
    const auto* o = AnimationJson::Object(v, at, error);
    if (!o) return false;
    AnimatorControllerLayer layer;
    std::string defaultState;
    if (!AnimationJson::String(*o, "name", layer.name, at, error, true) ||
        !AnimationJson::Number(*o, "weight", layer.defaultWeight, at, error) ||
        !AnimationJson::String(*o, "defaultState", defaultState, at, error))
      return false;
    for (const auto& l : data.layers)
      if (l.name == layer.name) return AnimationJson::Fail(error, at, "name", "repeats an earlier layer's");
    // First every state's name, so transitions can lead to later states.
    const auto* states = AnimationJson::Array(*o, "states", at, error);
    if (!states && !error.empty()) return false;
    // Runs parallel to layer.states: each JSON entry adds one element to both or ends the read, so
    // index i means the same state in both and in the error path.
    std::vector<const boost::json::object*> bodies;
    for (std::size_t i = 0; states && i < states->size(); ++i) {
      const std::string sat = AnimationJson::At(at + ".states", i);
      const auto* so = AnimationJson::Object((*states)[i], sat, error);
      if (!so) return false;
      AnimatorState s;
      if (!AnimationJson::String(*so, "name", s.name, sat, error, true)) return false;
      for (const auto& other : layer.states)
        if (other.name == s.name)
          return AnimationJson::Fail(error, sat, "name", "repeats an earlier state's");
      s.nameHash = Animator::StringToHash(s.name);
      // The path is layer name, dot, state name: state "Run" in layer "Base" hashes "Base.Run".
      // Equal state names in different layers thus hash different paths.
      s.fullPathHash = Animator::StringToHash(layer.name + "." + s.name);
      layer.states.push_back(std::move(s));
      bodies.push_back(so);
    }
    for (std::size_t i = 0; i < bodies.size(); ++i)
      if (!State(*bodies[i], layer, layer.states[i], AnimationJson::At(at + ".states", i))) return false;
    if (const auto* list = AnimationJson::Array(*o, "anyStateTransitions", at, error)) {
      for (std::size_t i = 0; i < list->size(); ++i) {
        AnimatorStateTransition t;
        if (!Transition((*list)[i], layer, true, t, AnimationJson::At(at + ".anyStateTransitions", i)))
          return false;
        layer.anyStateTransitions.push_back(std::move(t));
      }
    } else if (!error.empty()) {
      return false;
    }
    // The first state is the default unless "defaultState" names another. A layer without states
    // keeps the initial value.
    if (!layer.states.empty()) layer.defaultState = 0;
    if (!defaultState.empty()) {
      const auto it = std::find_if(layer.states.begin(), layer.states.end(),
                                   [&](const AnimatorState& s) { return s.name == defaultState; });
      if (it == layer.states.end())
        return AnimationJson::Fail(error, at, "defaultState", "names no state of the layer");
      layer.defaultState = static_cast<int32_t>(it - layer.states.begin());
    }
    data.layers.push_back(std::move(layer));
    return true;
  }

  // Reads the whole document in dependency order. Unlike the parameters and clips, "layers" is
  // required and must not be empty.
  bool Read(const boost::json::value& doc) {
    const auto* root = AnimationJson::Object(doc, "", error);
    if (!root || !Parameters(*root) || !Clips(*root)) return false;
    const auto* layers = AnimationJson::Array(*root, "layers", "", error);
    // A reason already set by Array is kept; only a truly absent key gets "is missing".
    if (!layers) return error.empty() ? AnimationJson::Fail(error, "", "layers", "is missing") : false;
    if (layers->empty()) return AnimationJson::Fail(error, "", "layers", "must hold at least one layer");
    for (std::size_t i = 0; i < layers->size(); ++i)
      if (!Layer((*layers)[i], AnimationJson::At("layers", i))) return false;
    return true;
  }
};

}  // namespace

// One entry per state with a clip, in layer and state order. A clip used by two states appears
// twice, and one that no state uses does not appear.
std::vector<Ref<AnimationClip>> RuntimeAnimatorController::animationClips() const {
  std::vector<Ref<AnimationClip>> out;
  for (const auto& layer : data_->layers)
    for (const auto& s : layer.states)
      if (s.clip >= 0) out.push_back(data_->clips[static_cast<std::size_t>(s.clip)]);
  return out;
}

// The controller owns the clips and behaviours read with it, so they go when it does. It walks the
// clip list itself, not animationClips(), which reaches unused clips and visits a shared one just
// once.
void RuntimeAnimatorController::OnDestroy() {
  for (const auto& clip : data_->clips) Object::Destroy(Ref<Object>(clip.get()));
  for (const auto& layer : data_->layers)
    for (const auto& s : layer.states)
      for (const auto& b : s.behaviours) Object::Destroy(Ref<Object>(b.get()));
}

// Builds from a parsed document, logging a failure and returning an empty Ref. The error pointer
// may be null, and what it points to is left alone on success.
Ref<RuntimeAnimatorController> RuntimeAnimatorController::FromJson(const boost::json::value& doc,
                                                                   std::string_view name,
                                                                   std::string* error) {
  std::string why;
  auto controller = detail::BuildController(doc, name, why);
  if (!controller) {
    Debug::LogError(why);
    if (error) *error = why;
  }
  return controller;
}

namespace detail {

void KeepAnimationTypes();

// Does the building without logging, which is left to the caller. The error must be empty on
// entry, as the reader takes any text in it for a failure.
Ref<RuntimeAnimatorController> BuildController(const boost::json::value& doc, std::string_view name,
                                               std::string& error) {
  KeepAnimationTypes();
  auto data = std::make_shared<AnimatorControllerData>();
  std::vector<Ref<Object>> made;
  Reader reader{*data, made, error};
  if (!reader.Read(doc)) {
    // No controller exists yet whose OnDestroy could release these objects, so they are destroyed
    // here.
    for (const auto& o : made) Object::DestroyImmediate(o);
    error = "Controller '" + std::string(name) + "': " + error;
    return {};
  }
  // Created only after a successful read, so a bad document leaves no controller behind.
  auto controller = DataAsset::CreateInstance<RuntimeAnimatorController>();
  controller->SetName(std::string(name));
  // With the data handed over, OnDestroy becomes responsible for the clips and behaviours.
  controller->data_ = std::move(data);
  return controller;
}

}  // namespace detail

// Parses the text, then continues in FromJson. Syntax errors are logged here and content errors
// there, so each failure is logged once, with the controller's name in front either way.
Ref<RuntimeAnimatorController> RuntimeAnimatorController::Parse(std::string_view json, std::string_view name,
                                                                std::string* error) {
  std::string why;
  auto doc = AssetBundleFile::ParseJson(json, why);
  if (!doc) {
    why = "Controller '" + std::string(name) + "': " + why;
    Debug::LogError(why);
    if (error) *error = why;
    return {};
  }
  return FromJson(*doc, name, error);
}

}  // namespace engine
