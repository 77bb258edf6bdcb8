/*
 * Plays layered state machines and writes the curve values of their clips to a game object. A hook
 * on the engine's animation phase updates the registered animators. In each update every layer
 * applies its queued request, advances its state times and ends or starts a transition; then the
 * layers are blended per curve binding and written. Stepping only queues notices, which go to
 * state behaviours and event receivers after sampling, so their code meets finished layers. Access
 * starts at run(), which rebuilds the runtime when the controller or its data has changed, and a
 * generation counter stops a dispatch whose runtime was reset meanwhile.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MethodTable.h"
#include "engine/Time.h"
#include "engine/TypeInfo.h"
#include "engine/World.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/CurveTarget.h"

namespace engine {

namespace detail {
void KeepAnimationTypes();
}  // namespace detail

namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// A negative speedParameter means the state has none, so the factor is 1. Otherwise it is a
// parameter index, which works because floats has one entry per parameter of whatever type.
float Multiplier(const AnimatorState& s, const std::vector<float>& floats) {
  return s.speedParameter >= 0 ? floats[static_cast<std::size_t>(s.speedParameter)] : 1.0f;
}

// A negative index means a state without a clip. The entry of a valid index can still be empty, so
// callers test the pointer.
const AnimationClip* ClipOf(const AnimatorControllerData& d, const AnimatorState& s) {
  return s.clip >= 0 ? d.clips[static_cast<std::size_t>(s.clip)].get() : nullptr;
}

// Seconds of one pass: the clip's length, 1 without a clip or for an empty one.
float PassLength(const AnimatorControllerData& d, const AnimatorState& s) {
  const AnimationClip* clip = ClipOf(d, s);
  const float len = clip ? clip->length() : 0.0f;
  // Must not be 0: Advance and Apply divide by this length.
  return len > 0.0f ? len : 1.0f;
}

const std::vector<AnimatorControllerParameter>& NoParameters() {
  // Static, so that parameters() has something to refer to when no controller is bound.
  static const std::vector<AnimatorControllerParameter> none;
  return none;
}

}  // namespace

// All that belongs to one binding of a controller. Bind replaces the whole content and carries
// over only generation, so a field added here returns to its default at each bind; Rebind resets
// just values, floats and layers.
struct Animator::Runtime {
  // Only one member counts per parameter type: f for Float, i for Int, b for Bool and Trigger.
  struct Value {
    float f = 0.0f;
    int32_t i = 0;
    bool b = false;
  };
  // Times count passes and are not wrapped, so 2.25 is a quarter into the third pass. prev and
  // time bound the window searched for exit points and events.
  struct Playing {
    int32_t state = -1;
    float time = 0.0f;      // normalized
    float prev = 0.0f;      // before the last advance
    bool fresh = true;      // entered, not advanced yet
    bool fromEntry = true;  // the last advance started at the entry point
  };
  // A Play or CrossFade waiting for the layer's next Step. Each layer holds one, so a later
  // request replaces an earlier one not yet applied.
  struct Request {
    enum class Kind { None, Play, Fade } kind = Kind::None;
    int32_t state = -1;
    float time = kKeepTime;  // Play: normalized time; Fade: normalized offset
    float duration = 0.0f;
    bool fixed = false;  // duration and offset in seconds
    float transitionStart = 0.0f;
  };
  // next, elapsed and duration have meaning only while inTransition is set. duration is in seconds
  // for stepping, while durationValue keeps the figure as it was given, in the measure named by
  // unit, for GetAnimatorTransitionInfo.
  struct Layer {
    Playing current, next;
    bool inTransition = false;
    bool enterPending = true;  // the current state's enter call is due
    float elapsed = 0.0f;      // seconds
    float duration = 0.0f;     // seconds
    float durationValue = 0.0f;
    DurationUnit unit = DurationUnit::Fixed;
    bool anyState = false;
    float weight = 1.0f;
    Request pending;
  };
  // One animated property. Curves with equal bindings share a slot, which is what lets two states
  // or two layers blend on the same target. The layer sums belong to the layer being gathered,
  // value to the result of the layers so far.
  struct Slot {
    CurveBinding binding;
    detail::CurveTarget target;
    float layerSum = 0.0f, layerWeight = 0.0f, value = 0.0f;
    bool inLayer = false, set = false, reported = false;
  };
  struct ClipSlots {
    const AnimationClip* clip = nullptr;
    uint32_t version = 0;
    std::vector<int32_t> slots;  // per curve
  };
  // info is captured when the notice is made, so a callback gets the times of that moment even if
  // the layer moved on later in the step.
  struct Notice {
    enum class Kind { Enter, Update, Exit, Event } kind;
    int32_t layer;
    int32_t state;
    AnimatorStateInfo info;
    std::size_t event = 0;
  };

  // Shared ownership keeps the data that the indices below refer to alive, even when the
  // controller takes up new data.
  std::shared_ptr<const AnimatorControllerData> data;
  const RuntimeAnimatorController* boundTo = nullptr;
  // Raised by Bind and Rebind, and compared by Dispatch before each notice.
  uint64_t generation = 0;
  std::vector<Value> values;
  std::vector<float> floats;  // float parameter values by index, for speed multipliers
  std::vector<Layer> layers;
  std::vector<std::vector<std::vector<Ref<StateMachineBehaviour>>>> behaviours;  // [layer][state]
  std::vector<Slot> slots;
  std::vector<ClipSlots> clipSlots;  // per controller clip
  // Slot indices: layerTouched for the layer being gathered, touched for the slots that got a
  // value in this update.
  std::vector<int32_t> layerTouched, touched;
  std::vector<Notice> notices;

  // State -1 stands for no state and gives null. The layer index is not checked, so it must be a
  // valid one.
  const AnimatorState* StateOf(int32_t layer, int32_t state) const {
    if (!data || state < 0) return nullptr;
    return &data->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  }

  AnimatorStateInfo Info(int32_t layer, const Playing& p) const {
    AnimatorStateInfo info;
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s) return info;
    info.fullPathHash = info.nameHash = s->fullPathHash;
    info.shortNameHash = s->nameHash;
    info.tagHash = s->tagHash;
    info.normalizedTime = p.time;
    info.length = PassLength(*data, *s);
    info.speed = s->speed;
    info.speedMultiplier = Multiplier(*s, floats);
    const AnimationClip* clip = ClipOf(*data, *s);
    info.loop = clip && clip->isLooping();
    return info;
  }

  void Note(Notice::Kind kind, int32_t layer, const Playing& p, std::size_t event = 0) {
    notices.push_back(Notice{kind, layer, p.state, Info(layer, p), event});
  }

  // floats must keep the length of values, since Multiplier uses parameter indices on it. Without
  // data both end up empty.
  void ResetValues() {
    values.assign(data ? data->parameters.size() : 0, Value{});
    floats.assign(values.size(), 0.0f);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto& p = data->parameters[i];
      values[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
      floats[i] = p.defaultFloat;
    }
  }

  // A default Layer has enterPending set, so the default state gets its Enter call in the next
  // Step, after a Rebind as well. Queued requests and weights from SetLayerWeight are dropped.
  void ResetLayers() {
    layers.assign(data ? data->layers.size() : 0, Layer{});
    for (std::size_t i = 0; i < layers.size(); ++i) {
      layers[i].current.state = data->layers[i].defaultState;
      layers[i].weight = data->layers[i].defaultWeight;
    }
  }

  // An exit time of 1 or more is a threshold that stays reached. One below 1 is a point repeated
  // in each pass, and it counts only in the step that crosses it, so the conditions must hold in
  // that very step. With 0.75, a step from 1.6 to 1.8 crosses 1.75, while one from 1.8 to 2.1
  // crosses nothing, as the next point is 2.75.
  bool ExitReached(const Playing& p, float exitTime) const {
    if (exitTime >= 1.0f) return p.time >= exitTime;
    if (p.time < p.prev) return false;
    // The first crossing point exitTime + k (k >= 0) at or after the window's start.
    float point = exitTime + std::max(0.0f, std::ceil(p.prev - exitTime));
    // A point at the window's start was already counted by the step before. Only the first window
    // after entry includes its start.
    if (!p.fromEntry && point <= p.prev) point += 1.0f;
    return point <= p.time;
  }

  // The conditions are joined by "and"; a transition without conditions therefore holds at once.
  bool Holds(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
      const Value& v = values[static_cast<std::size_t>(c.parameter)];
      const bool isInt = data->parameters[static_cast<std::size_t>(c.parameter)].type == Type::Int;
      const float number = isInt ? static_cast<float>(v.i) : v.f;
      bool ok = false;
      switch (c.mode) {
        case Mode::If:
          ok = v.b;
          break;
        case Mode::IfNot:
          ok = !v.b;
          break;
        case Mode::Greater:
          ok = number > c.threshold;
          break;
        case Mode::Less:
          ok = number < c.threshold;
          break;
        case Mode::Equals:
          ok = number == c.threshold;
          break;
        case Mode::NotEqual:
          ok = number != c.threshold;
          break;
      }
      if (!ok) return false;
    }
    return true;
  }

  // Called only for the transition that fires, so a trigger set while none can fire stays set, for
  // example during a blend. Values are shared by the layers, which step in index order: a trigger
  // consumed by layer 0 is no longer seen by layer 1 in that update.
  void ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
      if (data->parameters[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
        values[static_cast<std::size_t>(c.parameter)].b = false;
  }

  // Starts a blend (or, without duration, a switch) from the current state.
  void Begin(int32_t layer, int32_t dest, float offset, float seconds, float startFraction, DurationUnit unit,
             float durationValue, bool any) {
    Layer& l = layers[static_cast<std::size_t>(layer)];
    Playing next;
    next.state = dest;
    next.time = next.prev = offset;
    // A switch notes Exit before Enter. A blend notes Enter now and leaves the old state's Exit to
    // EndTransition, so both states get Update calls in between.
    if (seconds <= 0.0f) {
      Note(Notice::Kind::Exit, layer, l.current);
      l.current = next;
      Note(Notice::Kind::Enter, layer, l.current);
      return;
    }
    l.next = next;
    l.inTransition = true;
    l.duration = seconds;
    // A fraction of 0.5 starts a 0.4 second blend at 0.2 seconds. With a fraction of 1 the blend
    // is already full and ends in the Step that applies it, unless time runs backwards.
    l.elapsed = std::clamp(startFraction, 0.0f, 1.0f) * seconds;
    l.unit = unit;
    l.durationValue = durationValue;
    l.anyState = any;
    Note(Notice::Kind::Enter, layer, l.next);
  }

  // The incoming state keeps the time it gained during the blend, so playback goes on without a
  // jump.
  void EndTransition(int32_t layer) {
    Layer& l = layers[static_cast<std::size_t>(layer)];
    Note(Notice::Kind::Exit, layer, l.current);
    l.current = l.next;
    l.next = Playing{};
    l.inTransition = false;
    l.elapsed = l.duration = 0.0f;
  }

  void Apply(int32_t layer) {
    Layer& l = layers[static_cast<std::size_t>(layer)];
    // Taken out of the layer before use, so that a request is applied once and not again in the
    // next Step.
    const Request q = l.pending;
    l.pending = Request{};
    if (q.kind == Request::Kind::Play) {
      // Play cuts a running blend short: the incoming state is left at once, and the request is
      // then judged against the state that was being left.
      if (l.inTransition) {
        Note(Notice::Kind::Exit, layer, l.next);
        l.next = Playing{};
        l.inTransition = false;
      }
      // Play without a time lets a state that is already current run on, with no Exit or Enter.
      // With a time, the same state is left and entered again at that point.
      if (q.state == l.current.state && q.time == kKeepTime) return;
      Note(Notice::Kind::Exit, layer, l.current);
      l.current = Playing{};
      l.current.state = q.state;
      l.current.time = l.current.prev = q.time == kKeepTime ? 0.0f : q.time;
      Note(Notice::Kind::Enter, layer, l.current);
    } else if (q.kind == Request::Kind::Fade) {
      // A running blend is finished first, so its incoming state becomes the source of the new
      // fade. The source state must be read after this call.
      if (l.inTransition) EndTransition(layer);
      const AnimatorState* from = StateOf(layer, l.current.state);
      const AnimatorState* to = StateOf(layer, q.state);
      // A normalized duration is a share of the source state's pass: 0.25 of a 2 second clip makes
      // 0.5 seconds.
      const float seconds = q.fixed ? q.duration : q.duration * (from ? PassLength(*data, *from) : 1.0f);
      float offset = 0.0f;
      if (q.fixed) {
        // Converts seconds to passes of the destination: 0.5 seconds into a 2 second clip is 0.25.
        offset = q.time / PassLength(*data, *to);
      } else if (q.time != kKeepTime) {
        offset = q.time;
      }
      Begin(layer, q.state, offset, seconds, q.transitionStart,
            q.fixed ? DurationUnit::Fixed : DurationUnit::Normalized, q.duration, false);
    }
  }

  void Advance(int32_t layer, Playing& p, float dt) {
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s) return;
    p.prev = p.time;
    // Only the first window after entry includes its start. ExitReached reads this flag later in
    // the same Step, so it has to stay as it is until the next advance.
    p.fromEntry = p.fresh;
    p.fresh = false;
    // Content keeps speed over length within float range (the controller's
    // loader refuses more); a speed parameter may still overflow it, and a
    // step that is not finite would leave the time NaN or infinite for good.
    const float step = dt * s->speed * Multiplier(*s, floats) / PassLength(*data, *s);
    if (std::isfinite(p.time + step)) p.time += step;
    Note(Notice::Kind::Update, layer, p);
    const AnimationClip* clip = ClipOf(*data, *s);
    if (!clip || clip->events().empty()) return;
    const auto& events = clip->events();
    const float len = clip->length();
    // The window is open at its start and closed at its end, so an event on the border between two
    // steps fires once. After entry the start counts too, or an event at time 0 would be lost.
    auto passed = [&](float t, float from, float to) {
      return (p.fromEntry ? t >= from : t > from) && t <= to;
    };
    if (len <= 0.0f) {
      // A clip of no length has no time to pass, so its events fire once, on entry.
      if (p.fromEntry)
        for (std::size_t i = 0; i < events.size(); ++i) Note(Notice::Kind::Event, layer, p, i);
      return;
    }
    float from = p.prev * len, to = p.time * len;  // seconds of playback
    if (to < from) return;                         // events fire on forward playback only
    if (!clip->isLooping()) {
      // Time grows on past the end of a clip that does not loop. Clamping shrinks such a window to
      // the end point alone, and because its start is excluded, an event at the end does not fire
      // again.
      from = std::min(from, len);
      to = std::min(to, len);
      for (std::size_t i = 0; i < events.size(); ++i)
        if (passed(events[i].time, from, to)) Note(Notice::Kind::Event, layer, p, i);
      return;
    }
    // Pass k shifts the event times by k lengths. With length 2 and an event at 0.5, a window from
    // 1.8 to 2.6 covers passes 0 and 1 and fires the event once, at 2.5.
    double first = std::floor(static_cast<double>(from) / len);
    const double last = std::floor(static_cast<double>(to) / len);
    // When one step covers more passes than the limit, only the last ones fire their events.
    if (last - first > kMaxLoopsPerUpdate) {
      first = last - kMaxLoopsPerUpdate;
      from = static_cast<float>(first * len);
    }
    for (double k = first; k <= last; k += 1.0)
      for (std::size_t i = 0; i < events.size(); ++i)
        if (passed(static_cast<float>(k * len + events[i].time), from, to))
          Note(Notice::Kind::Event, layer, p, i);
  }

  // Any-state transitions are tried first, then those of the current state, both in list order.
  // The first that fires ends the search, so the order of the lists is their priority and one call
  // starts at most one transition.
  bool TryTransitions(int32_t layer) {
    Layer& l = layers[static_cast<std::size_t>(layer)];
    const AnimatorControllerLayer& def = data->layers[static_cast<std::size_t>(layer)];
    const AnimatorState* current = StateOf(layer, l.current.state);
    auto fires = [&](const AnimatorStateTransition& t) {
      return (!t.hasExitTime || (current && ExitReached(l.current, t.exitTime))) && Holds(t);
    };
    auto start = [&](const AnimatorStateTransition& t, bool any) {
      ConsumeTriggers(t);
      const float pass = current ? PassLength(*data, *current) : 1.0f;
      const float seconds = t.hasFixedDuration ? t.duration : t.duration * pass;
      Begin(layer, t.destination, t.offset, seconds, 0.0f,
            t.hasFixedDuration ? DurationUnit::Fixed : DurationUnit::Normalized, t.duration, any);
    };
    for (const auto& t : def.anyStateTransitions) {
      // Without this an any-state transition would enter its own destination again for as long as
      // its conditions hold.
      if (t.destination == l.current.state && !t.canTransitionToSelf) continue;
      if (fires(t)) {
        start(t, true);
        return true;
      }
    }
    if (!current) return false;
    for (const auto& t : current->transitions) {
      if (fires(t)) {
        start(t, false);
        return true;
      }
    }
    return false;
  }

  // The order matters. A request is applied before the advance, so the requested state already
  // moves in this step. Transitions are tested after it, so exit times see the new window, and a
  // blend they start is first advanced in the next step. No transition is tested while a blend
  // runs, but one may start in the step that ends it.
  void Step(int32_t layer, float dt) {
    Layer& l = layers[static_cast<std::size_t>(layer)];
    if (data->layers[static_cast<std::size_t>(layer)].states.empty()) return;
    // Comes before Apply, so that a Play queued before the first step still gives the default
    // state its Enter before its Exit.
    if (l.enterPending) {
      l.enterPending = false;
      Note(Notice::Kind::Enter, layer, l.current);
    }
    Apply(layer);
    Advance(layer, l.current, dt);
    if (l.inTransition) {
      Advance(layer, l.next, dt);
      l.elapsed += dt;
      if (l.elapsed >= l.duration) EndTransition(layer);
    }
    if (!l.inTransition) TryTransitions(layer);
  }

  // ---- sampling ----
  const std::vector<int32_t>& SlotsOf(int32_t clipIndex, const AnimationClip& clip) {
    ClipSlots& cs = clipSlots[static_cast<std::size_t>(clipIndex)];
    // The map is rebuilt when the clip object, its curve version or its curve count differs. Slots
    // are only appended, so the indices held by the maps of other clips stay valid until the next
    // Bind.
    if (cs.clip == &clip && cs.version == clip.curveVersion() && cs.slots.size() == clip.curves().size())
      return cs.slots;
    cs.clip = &clip;
    cs.version = clip.curveVersion();
    cs.slots.clear();
    for (const auto& c : clip.curves()) {
      auto it =
          std::find_if(slots.begin(), slots.end(), [&](const Slot& s) { return s.binding == c.binding; });
      if (it == slots.end()) {
        slots.push_back(Slot{c.binding, {}});
        it = slots.end() - 1;
      }
      cs.slots.push_back(static_cast<int32_t>(it - slots.begin()));
    }
    return cs.slots;
  }

  // Adds the state's curve values, times weight, to the current layer's sums. With weight 0, as
  // for the incoming state at the very start of a blend, the slots stay untouched.
  void Accumulate(int32_t layer, const Playing& p, float weight) {
    const AnimatorState* s = StateOf(layer, p.state);
    if (!s || weight <= 0.0f || s->clip < 0) return;
    const AnimationClip* clip = ClipOf(*data, *s);
    if (!clip || clip->curves().empty()) return;
    // SlotsOf may append to slots and move its elements, so references into it are taken only
    // after this call.
    const std::vector<int32_t>& map = SlotsOf(s->clip, *clip);
    const float len = clip->length();
    float t = p.time * len;
    if (clip->isLooping() && len > 0.0f) {
      // fmod keeps the sign, so a time before the start is moved up by one length: -0.5 in a 2
      // second clip samples at 1.5.
      t = std::fmod(t, len);
      if (t < 0.0f) t += len;
    } else {
      t = std::clamp(t, 0.0f, len);
    }
    const auto& curves = clip->curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
      Slot& slot = slots[static_cast<std::size_t>(map[i])];
      // The layer's first curve for this slot clears the sums left by the layer before and lists
      // the slot once, even if both blended states animate it.
      if (!slot.inLayer) {
        slot.inLayer = true;
        slot.layerSum = slot.layerWeight = 0.0f;
        layerTouched.push_back(map[i]);
      }
      slot.layerSum += weight * curves[i].curve.Evaluate(t);
      slot.layerWeight += weight;
    }
  }

  // Mixes the two states of a blend within each layer, then lays the layers over each other, and
  // writes each slot once at the end. A property that no playing state animates is not written
  // here and keeps what it has.
  void Sample(GameObject& root) {
    // Clears only the slots of the last update; a value left from then must not serve as the base
    // for a blend now.
    for (int32_t s : touched) slots[static_cast<std::size_t>(s)].set = false;
    touched.clear();
    for (std::size_t li = 0; li < layers.size(); ++li) {
      const Layer& l = layers[li];
      // The base layer counts in full, whatever weight was set on it.
      const float weight = li == 0 ? 1.0f : std::clamp(l.weight, 0.0f, 1.0f);
      if (weight <= 0.0f) continue;
      const float progress =
          l.inTransition && l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 0.0f;
      const auto layer = static_cast<int32_t>(li);
      Accumulate(layer, l.current, 1.0f - progress);
      if (l.inTransition) Accumulate(layer, l.next, progress);
      for (int32_t index : layerTouched) {
        Slot& slot = slots[static_cast<std::size_t>(index)];
        slot.inLayer = false;
        if (slot.layerWeight <= 0.0f) continue;
        // Dividing by the gathered weight gives a curve that only one of the states has its full
        // value: 8 at progress 0.25 sums to 2, and 2 / 0.25 is 8 again. With 4 in the old state
        // and 8 in the new, 3 + 2 gives 5.
        const float v = slot.layerSum / slot.layerWeight;
        // Upper layers pull the value towards theirs: 10 below and 20 above at weight 0.25 give
        // 12.5. The first layer to reach a slot sets it outright, whatever its weight, as there is
        // nothing below to blend with.
        if (slot.set) {
          slot.value += (v - slot.value) * weight;
        } else {
          slot.value = v;
          slot.set = true;
          touched.push_back(index);
        }
      }
      layerTouched.clear();
    }
    for (int32_t index : touched) {
      Slot& slot = slots[static_cast<std::size_t>(index)];
      // Searched again in each update while nothing is found, so a target that appears later is
      // still picked up.
      if (!slot.target.bound()) slot.target = detail::FindCurveTarget(root, slot.binding);
      if (!slot.target.bound()) continue;
      std::string error;
      // Logged once per slot, not in each update. Bind drops the slots and with them this mark.
      if (!slot.target.Write(slot.value, error) && !slot.reported) {
        slot.reported = true;
        Debug::LogError("Animator cannot animate " + error, &root);
      }
    }
  }
};

// The animation phase: every active and enabled animator, in the order they
// were enabled.
struct AnimatorAccess {
  // The one list shared by the animators. An entry is null where an animator has left, and live
  // counts the rest. An animator's slot_ is its index here, so code that moves an entry must
  // update slot_ as well.
  struct Stepper {
    std::vector<Animator*> list;
    std::size_t live = 0;
    Engine* engine = nullptr;
    EventToken token;
    bool stepping = false;
  };
  static Stepper& stepper() {
    static Stepper s;
    return s;
  }

  static void Register(Animator& a) {
    Stepper& s = stepper();
    if (a.registered_) return;
    // The phase is hooked by the first registration that finds a current engine. Without one the
    // animator is listed all the same, and the next registration tries again.
    if (!s.engine && (s.engine = Engine::current())) s.token = s.engine->animationPhase.Add([] { Phase(); });
    a.slot_ = s.list.size();
    a.registered_ = true;
    s.list.push_back(&a);
    ++s.live;
  }

  static void Unregister(Animator& a) {
    Stepper& s = stepper();
    if (!a.registered_) return;
    a.registered_ = false;
    // Blanked and not erased: Phase may be walking the list by index, and erasing would shift the
    // slots of the others.
    s.list[a.slot_] = nullptr;
    --s.live;
    // During a phase the list must stay, so Phase does the unhooking itself when it is done.
    if (s.live == 0 && !s.stepping) Unhook();
  }

  static void Unhook() {
    Stepper& s = stepper();
    if (s.engine) s.engine->animationPhase.Remove(s.token);
    s.engine = nullptr;
    s.token = {};
    s.list.clear();
  }

  static void Phase() {
    Stepper& s = stepper();
    s.stepping = true;
    // Animators enabled by a callback land behind n and get their first update in the next phase.
    // Reading the entry anew on each turn sees those blanked meanwhile and copes with a list that
    // was reallocated.
    const std::size_t n = s.list.size();
    for (std::size_t i = 0; i < n; ++i) {
      Animator* a = s.list[i];
      if (!a) continue;
      const float dt =
          a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
      World::Guard(a, [a, dt] { a->Update(dt); });
    }
    s.stepping = false;
    if (s.live == 0) {
      // Closes the gaps once fewer than half of the entries are live, such as 4 of 10. The order
      // of enabling is kept.
      Unhook();
    } else if (s.live * 2 < s.list.size()) {
      std::size_t at = 0;
      for (Animator* a : s.list)
        if (a) {
          a->slot_ = at;
          s.list[at++] = a;
        }
      s.list.resize(at);
    }
  }

  static void Bind(Animator::Runtime& r, const RuntimeAnimatorController* c) {
    // These copies were made by Copy for this runtime alone, so they are destroyed before the
    // reset below forgets them.
    for (const auto& layer : r.behaviours)
      for (const auto& state : layer)
        for (const auto& b : state) Object::Destroy(Ref<Object>(b.get()));
    // The count must survive the reset. If it started again from 0, a Dispatch in progress could
    // take the new runtime for the one it began with.
    const uint64_t generation = r.generation + 1;
    r = Animator::Runtime{};
    r.generation = generation;
    r.boundTo = c;
    r.data = c ? c->data() : nullptr;
    r.ResetValues();
    r.ResetLayers();
    if (!r.data) return;
    r.clipSlots.resize(r.data->clips.size());
    r.behaviours.resize(r.data->layers.size());
    for (std::size_t li = 0; li < r.data->layers.size(); ++li) {
      const auto& states = r.data->layers[li].states;
      r.behaviours[li].resize(states.size());
      for (std::size_t si = 0; si < states.size(); ++si)
        for (const auto& original : states[si].behaviours)
          if (auto copy = Copy(original)) r.behaviours[li][si].push_back(std::move(copy));
    }
  }

  // Gives each animator its own instance, so that what a behaviour stores while playing is not
  // shared through the controller. Only the fields registered for the type are copied; others
  // start as newAsset leaves them. The result is null, and Bind leaves the behaviour out, when the
  // type cannot be created.
  static Ref<StateMachineBehaviour> Copy(const Ref<StateMachineBehaviour>& original) {
    StateMachineBehaviour* from = original.get();
    if (!from) return {};
    const TypeInfo& type = from->type();
    if (!type.newAsset) return {};
    std::unique_ptr<DataAsset> asset(type.newAsset());
    auto* to = dynamic_cast<StateMachineBehaviour*>(asset.get());
    if (!to) return {};
    if (type.fields && type.fields->fromObject)
      type.fields->CopyFields(type.fields->fromObject(to), type.fields->fromObject(from));
    asset->SetName(from->name());
    // Until here the unique_ptr would free the new asset on an early return; now ownership passes
    // on, and the plain pointer still refers to the same object.
    DataAsset::Adopt(std::move(asset));
    return Ref<StateMachineBehaviour>(to);
  }

  // Calls each component that has a method of the event's name. The arguments are offered as
  // float, int, string and object, in that order, until the method accepts one, so its parameter
  // type picks the event field. A component whose method accepts none still counts as a receiver.
  static void Fire(Animator& a, const AnimationClip& clip, const AnimationEvent& e) {
    GameObject& g = a.gameObject();
    const MessageArg candidates[] = {e.floatParameter, e.intParameter, e.stringParameter,
                                     e.objectReferenceParameter};
    int32_t received = 0;
    for (const Ref<Component>& ref : g.GetAllComponents()) {
      Component* c = ref.get();
      const MethodTable::Invoker* invoke = c ? FindMethod(*c, e.functionName) : nullptr;
      if (!invoke) continue;
      ++received;
      World::Guard(c, [&] {
        std::string error;
        for (const MessageArg& arg : candidates)
          if ((*invoke)(*c, arg, &error)) return;
        Debug::LogError("Animation event " + e.functionName + " of clip '" + clip.name() +
                            "' cannot call class " + c->type().name +
                            ": its parameter is none of float, int, string or object",
                        c);
      });
    }
    if (received == 0 && e.messageOptions == SendMessageOptions::RequireReceiver)
      Debug::LogError("Animation event " + e.functionName + " of clip '" + clip.name() + "' has no receiver",
                      &g);
  }

  static void Dispatch(Animator& a, std::vector<Animator::Runtime::Notice>& notices, uint64_t generation) {
    using Kind = Animator::Runtime::Notice::Kind;
    for (const auto& n : notices) {
      // The calls below can destroy the animator, rebind it or change its controller. The layer
      // and state indices of the remaining notices would then no longer fit, so they are dropped.
      if (!a.alive() || !a.run_ || a.run_->generation != generation) return;
      Animator::Runtime& r = *a.run_;
      if (n.kind == Kind::Event) {
        const AnimatorState* s = r.StateOf(n.layer, n.state);
        const Ref<AnimationClip> clip =
            s && s->clip >= 0 ? r.data->clips[static_cast<std::size_t>(s->clip)] : nullptr;
        // An earlier call may have changed the clip's events since the notice was made, hence the
        // check of the index.
        if (clip && n.event < clip->events().size()) {
          const AnimationEvent event = clip->events()[n.event];  // a copy: the call may change the clip
          Fire(a, *clip, event);
        }
        continue;
      }
      // A copy of the list, because a callback that changes the controller clears r.behaviours
      // while this loop is still running.
      const auto list = r.behaviours[static_cast<std::size_t>(n.layer)][static_cast<std::size_t>(n.state)];
      for (const auto& ref : list) {
        StateMachineBehaviour* b = ref.get();
        if (!b || !a.alive()) continue;
        World::Guard(b, [&] {
          if (n.kind == Kind::Enter) b->OnStateEnter(a, n.info, n.layer);
          if (n.kind == Kind::Update) b->OnStateUpdate(a, n.info, n.layer);
          if (n.kind == Kind::Exit) b->OnStateExit(a, n.info, n.layer);
        });
      }
    }
  }
};

// ---- Animator ---------------------------------------------------------------

Animator::Animator() { detail::KeepAnimationTypes(); }

// The phase list holds a plain pointer to this object, which must not stay there after it is gone.
Animator::~Animator() {
  if (registered_) AnimatorAccess::Unregister(*this);
}

// Names and ids meet only through this value, so the hashes stored with states must be built the
// same way for Play by name to find them. The result is signed and often negative ("a" gives
// -468965076), so a negative id is not an error.
int32_t Animator::StringToHash(std::string_view name) {
  // FNV-1a over the bytes.
  uint32_t h = 2166136261u;
  // unsigned char keeps bytes above 127 from being sign-extended, which would change the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

// Accepts the short name or the full path. A fullPathHash of 0 is taken as "no state" and matches
// nothing.
bool AnimatorStateInfo::IsName(std::string_view name) const {
  const int32_t h = Animator::StringToHash(name);
  return fullPathHash != 0 && (h == fullPathHash || h == shortNameHash);
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const {
  return fullPathHash != 0 && Animator::StringToHash(tag) == tagHash;
}

// Creates the runtime on first use and binds it again when the controller, or the data object it
// holds, is a different one. A bind resets layers and parameters and invalidates pointers into
// them, but the Runtime object stays in place, so references to it remain good.
Animator::Runtime& Animator::run() const {
  if (!run_) run_ = std::make_unique<Runtime>();
  const RuntimeAnimatorController* c = controller_.get();
  if (run_->boundTo != c || (c && run_->data != c->data()) || (!c && run_->data))
    AnimatorAccess::Bind(*run_, c);
  return *run_;
}

void Animator::SetRuntimeAnimatorController(Ref<RuntimeAnimatorController> controller) {
  controller_ = std::move(controller);
  run();
}

bool Animator::isInitialized() const { return run().data != nullptr; }

void Animator::OnEnable() {
  run();
  AnimatorAccess::Register(*this);
}

void Animator::OnDisable() {
  AnimatorAccess::Unregister(*this);
  // Unless its state is to be kept, the animator starts again from the default states and
  // parameter values when next enabled. A runtime that was never built needs no reset.
  if (!keepAnimatorStateOnDisable && run_) Rebind();
}

void Animator::OnDestroy() {
  AnimatorAccess::Unregister(*this);
  // Destroys the behaviour copies but keeps the Runtime object, since a Dispatch further up the
  // stack may be using it.
  if (run_) AnimatorAccess::Bind(*run_, nullptr);
}

void Animator::Rebind() {
  Runtime& r = run();
  // Ends a Dispatch in progress. The behaviour copies are kept, so their own fields, unlike the
  // parameters, are not reset.
  ++r.generation;
  r.ResetValues();
  r.ResetLayers();
}

std::vector<Ref<StateMachineBehaviour>> Animator::behaviourList() const {
  std::vector<Ref<StateMachineBehaviour>> out;
  for (const auto& layer : run().behaviours)
    for (const auto& state : layer) out.insert(out.end(), state.begin(), state.end());
  return out;
}

void Animator::Update(float deltaTime) {
  Runtime& r = run();
  if (!r.data) return;
  float dt = deltaTime * speed;
  if (!std::isfinite(dt)) dt = 0.0f;  // a NaN or infinite delta or speed would poison every time
  const uint64_t generation = r.generation;
  for (std::size_t li = 0; li < r.layers.size(); ++li) r.Step(static_cast<int32_t>(li), dt);
  r.Sample(gameObject());
  std::vector<Runtime::Notice> notices;
  // Taken out before dispatch, because a callback may call Update again and append to r.notices
  // while this list is being walked.
  notices.swap(r.notices);
  AnimatorAccess::Dispatch(*this, notices, generation);
  // The callbacks may have destroyed the animator, so it is checked again before the buffer is
  // handed back.
  if (alive() && run_ && run_->notices.empty()) {
    notices.clear();
    run_->notices.swap(notices);  // keeps the capacity
  }
}

// ---- parameters --------------------------------------------------------------

namespace {

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float:
      return "Float";
    case Type::Int:
      return "Int";
    case Type::Bool:
      return "Bool";
    case Type::Trigger:
      return "Trigger";
  }
  return "?";
}

}  // namespace

struct AnimatorParams {
  // The parameter's value, or null (warning line) when there is none of
  // that key or it is of another type (a trigger also reads as a bool).
  template <class Key>
  static Animator::Runtime::Value* Find(const Animator& a, Key key, Type type, bool reading) {
    Animator::Runtime& r = a.run();
    // The key as the warning lines name it, built only for one: boards set
    // parameters by name many times as a message is handled.
    const auto what = [&key] {
      if constexpr (std::is_same_v<Key, int32_t>) {
        return "hash " + std::to_string(key);
      } else {
        return "'" + std::string(key) + "'";
      }
    };
    if (!r.data) {
      Debug::LogWarning("Animator " + a.name() + " has no controller (parameter " + what() + ")", &a);
      return nullptr;
    }
    const auto& params = r.data->parameters;
    for (std::size_t i = 0; i < params.size(); ++i) {
      bool match = false;
      if constexpr (std::is_same_v<Key, int32_t>) {
        match = params[i].nameHash == key;
      } else {
        match = params[i].name == key;
      }
      if (!match) continue;
      // A trigger can be read through GetBool but not written through SetBool, which looks up with
      // reading off.
      const bool fits =
          params[i].type == type || (reading && type == Type::Bool && params[i].type == Type::Trigger);
      if (fits) return &r.values[i];
      Debug::LogWarning("Animator " + a.name() + ": parameter " + what() + " is a " + TypeName(params[i].type) +
                            ", not a " + TypeName(type),
                        &a);
      // The first parameter with the key decides; a later one with the same key and a fitting type
      // is not tried.
      return nullptr;
    }
    Debug::LogWarning("Animator " + a.name() + ": parameter " + what() + " does not exist", &a);
    return nullptr;
  }

  template <class Key>
  static void SetFloat(Animator& a, Key key, float value) {
    if (auto* v = Find(a, key, Type::Float, false)) {
      v->f = value;
      Animator::Runtime& r = a.run();
      // The copy that Multiplier reads; without it a state's speed would not follow the parameter.
      // v points into r.values, so the difference is the parameter's index.
      r.floats[static_cast<std::size_t>(v - r.values.data())] = value;
    }
  }
};

// The trigger stays set until a fired transition consumes it, ResetTrigger clears it or the values
// are reset. Setting it twice has the effect of once.
void Animator::SetTrigger(std::string_view name) {
  if (auto* v = AnimatorParams::Find(*this, name, Type::Trigger, false)) v->b = true;
}
void Animator::SetTrigger(int32_t id) {
  if (auto* v = AnimatorParams::Find(*this, id, Type::Trigger, false)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto* v = AnimatorParams::Find(*this, name, Type::Trigger, false)) v->b = false;
}
void Animator::ResetTrigger(int32_t id) {
  if (auto* v = AnimatorParams::Find(*this, id, Type::Trigger, false)) v->b = false;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* v = AnimatorParams::Find(*this, name, Type::Bool, false)) v->b = value;
}
void Animator::SetBool(int32_t id, bool value) {
  if (auto* v = AnimatorParams::Find(*this, id, Type::Bool, false)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
  const auto* v = AnimatorParams::Find(*this, name, Type::Bool, true);
  return v && v->b;
}
bool Animator::GetBool(int32_t id) const {
  const auto* v = AnimatorParams::Find(*this, id, Type::Bool, true);
  return v && v->b;
}
void Animator::SetInteger(std::string_view name, int32_t value) {
  if (auto* v = AnimatorParams::Find(*this, name, Type::Int, false)) v->i = value;
}
void Animator::SetInteger(int32_t id, int32_t value) {
  if (auto* v = AnimatorParams::Find(*this, id, Type::Int, false)) v->i = value;
}
int32_t Animator::GetInteger(std::string_view name) const {
  const auto* v = AnimatorParams::Find(*this, name, Type::Int, true);
  // A failed lookup also gives 0, after the warning from Find, so 0 does not show that the
  // parameter exists.
  return v ? v->i : 0;
}
int32_t Animator::GetInteger(int32_t id) const {
  const auto* v = AnimatorParams::Find(*this, id, Type::Int, true);
  return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) { AnimatorParams::SetFloat(*this, name, value); }
void Animator::SetFloat(int32_t id, float value) { AnimatorParams::SetFloat(*this, id, value); }
float Animator::GetFloat(std::string_view name) const {
  const auto* v = AnimatorParams::Find(*this, name, Type::Float, true);
  return v ? v->f : 0.0f;
}
float Animator::GetFloat(int32_t id) const {
  const auto* v = AnimatorParams::Find(*this, id, Type::Float, true);
  return v ? v->f : 0.0f;
}

// The reference points into the bound controller data, so copy what has to outlast a change of
// controller.
const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  const Runtime& r = run();
  return r.data ? r.data->parameters : NoParameters();
}

const AnimatorControllerParameter& Animator::GetParameter(int32_t index) const {
  const auto& list = parameters();
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw std::out_of_range("Animator parameter index " + std::to_string(index) + " out of range");
  return list[static_cast<std::size_t>(index)];
}

// ---- layers and states -------------------------------------------------------

namespace {
// r.layers is made as long as the data's layer list, so this check covers indexing into both.
bool ValidLayer(const Animator::Runtime& r, int32_t layer) {
  return r.data && layer >= 0 && static_cast<std::size_t>(layer) < r.layers.size();
}
}  // namespace

int32_t Animator::layerCount() const { return static_cast<int32_t>(run().layers.size()); }

std::string Animator::GetLayerName(int32_t layerIndex) const {
  const Runtime& r = run();
  return ValidLayer(r, layerIndex) ? r.data->layers[static_cast<std::size_t>(layerIndex)].name
                                   : std::string();
}

int32_t Animator::GetLayerIndex(std::string_view layerName) const {
  const Runtime& r = run();
  if (!r.data) return -1;
  for (std::size_t i = 0; i < r.data->layers.size(); ++i)
    if (r.data->layers[i].name == layerName) return static_cast<int32_t>(i);
  return -1;
}

float Animator::GetLayerWeight(int32_t layerIndex) const {
  const Runtime& r = run();
  return ValidLayer(r, layerIndex) ? r.layers[static_cast<std::size_t>(layerIndex)].weight : 0.0f;
}

void Animator::SetLayerWeight(int32_t layerIndex, float weight) {
  Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) {
    Debug::LogWarning("Animator " + name() + ": no layer " + std::to_string(layerIndex), this);
    return;
  }
  // Stored as given and clamped to 0..1 only in Sample, so the getter may return a value outside
  // that range. A weight that is not finite is ignored and the old one stays.
  if (std::isfinite(weight)) r.layers[static_cast<std::size_t>(layerIndex)].weight = weight;
}

// During a blend this is still the state being left; GetNextAnimatorStateInfo describes the
// incoming one.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) const {
  const Runtime& r = run();
  return ValidLayer(r, layerIndex)
             ? r.Info(layerIndex, r.layers[static_cast<std::size_t>(layerIndex)].current)
             : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  const auto& l = r.layers[static_cast<std::size_t>(layerIndex)];
  return l.inTransition ? r.Info(layerIndex, l.next) : AnimatorStateInfo{};
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  const auto& l = r.layers[static_cast<std::size_t>(layerIndex)];
  if (!l.inTransition) return {};
  AnimatorTransitionInfo info;
  info.normalizedTime = l.duration > 0.0f ? std::clamp(l.elapsed / l.duration, 0.0f, 1.0f) : 1.0f;
  // Given in info.durationUnit, not always in seconds: 0.25 with Normalized is a quarter of the
  // source state's pass. normalizedTime is computed from the seconds instead.
  info.duration = l.durationValue;
  info.durationUnit = l.unit;
  info.anyState = l.anyState;
  return info;
}

bool Animator::IsInTransition(int32_t layerIndex) const {
  const Runtime& r = run();
  return ValidLayer(r, layerIndex) && r.layers[static_cast<std::size_t>(layerIndex)].inTransition;
}

namespace {
std::vector<AnimatorClipInfo> ClipInfo(const Animator::Runtime& r, int32_t layer, int32_t state,
                                       float weight) {
  std::vector<AnimatorClipInfo> out;
  const AnimatorState* s = r.StateOf(layer, state);
  if (s && s->clip >= 0)
    if (const auto& clip = r.data->clips[static_cast<std::size_t>(s->clip)]) out.push_back({clip, weight});
  return out;
}
}  // namespace

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  return ClipInfo(r, layerIndex, r.layers[static_cast<std::size_t>(layerIndex)].current.state, 1.0f);
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  const auto& l = r.layers[static_cast<std::size_t>(layerIndex)];
  return l.inTransition ? ClipInfo(r, layerIndex, l.next.state, 1.0f) : std::vector<AnimatorClipInfo>{};
}

namespace {
// Accepts the hash of the short name or of the full path; the first match in state order wins, and
// -1 means none.
int32_t StateIndex(const AnimatorControllerLayer& layer, int32_t hash) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].nameHash == hash || layer.states[i].fullPathHash == hash)
      return static_cast<int32_t>(i);
  return -1;
}
}  // namespace

bool Animator::HasState(int32_t layerIndex, int32_t stateID) const {
  const Runtime& r = run();
  return ValidLayer(r, layerIndex) &&
         StateIndex(r.data->layers[static_cast<std::size_t>(layerIndex)], stateID) >= 0;
}

// The view points into the controller data and must not be kept beyond a change of controller.
std::string_view Animator::currentStateName(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  const AnimatorState* s =
      r.StateOf(layerIndex, r.layers[static_cast<std::size_t>(layerIndex)].current.state);
  return s ? std::string_view(s->name) : std::string_view();
}

std::string_view Animator::nextStateName(int32_t layerIndex) const {
  const Runtime& r = run();
  if (!ValidLayer(r, layerIndex)) return {};
  const auto& l = r.layers[static_cast<std::size_t>(layerIndex)];
  const AnimatorState* s = l.inTransition ? r.StateOf(layerIndex, l.next.state) : nullptr;
  return s ? std::string_view(s->name) : std::string_view();
}

// ---- Play and CrossFade ------------------------------------------------------

struct AnimatorRequests {
  // Finds the state now but only stores the request. The layer changes in its next Step, so the
  // state getters still show the old state right after Play.
  static void Queue(Animator& a, std::string_view name, int32_t hash, int32_t layer,
                    Animator::Runtime::Request q) {
    Animator::Runtime& r = a.run();
    const std::string what = name.empty() ? "hash " + std::to_string(hash) : "'" + std::string(name) + "'";
    if (!r.data) {
      Debug::LogWarning("Animator " + a.name() + " has no controller (state " + what + ")", &a);
      return;
    }
    if (layer >= 0 && !ValidLayer(r, layer)) {
      Debug::LogWarning(
          "Animator " + a.name() + ": no layer " + std::to_string(layer) + " (state " + what + ")", &a);
      return;
    }
    // A negative layer searches the layers in order, and the first one that has the state gets the
    // request.
    const int32_t first = layer >= 0 ? layer : 0;
    const int32_t last = layer >= 0 ? layer : static_cast<int32_t>(r.layers.size()) - 1;
    for (int32_t li = first; li <= last; ++li) {
      const int32_t state = StateIndex(r.data->layers[static_cast<std::size_t>(li)], hash);
      if (state < 0) continue;
      q.state = state;
      r.layers[static_cast<std::size_t>(li)].pending = q;
      return;
    }
    Debug::LogWarning("Animator " + a.name() + ": state " + what + " could not be found", &a);
  }

  static Animator::Runtime::Request Make(Animator::Runtime::Request::Kind kind, float time, float duration,
                                         bool fixed, float transitionStart) {
    Animator::Runtime::Request q;
    q.kind = kind;
    // kKeepTime means that no time was given: Apply then lets a current state run on, or starts
    // another one at 0.
    q.time = std::isfinite(time) ? time : Animator::kKeepTime;
    // A negative or non-finite duration becomes 0, which Begin treats as an immediate switch.
    q.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    q.fixed = fixed;
    q.transitionStart = std::isfinite(transitionStart) ? transitionStart : 0.0f;
    return q;
  }
};

using Kind = Animator::Runtime::Request::Kind;

void Animator::Play(std::string_view stateName, int32_t layer, float normalizedTime) {
  AnimatorRequests::Queue(*this, stateName, StringToHash(stateName), layer,
                          AnimatorRequests::Make(Kind::Play, normalizedTime, 0.0f, false, 0.0f));
}
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime) {
  // The empty name makes Queue describe the state by its hash in warnings.
  AnimatorRequests::Queue(*this, {}, stateNameHash, layer,
                          AnimatorRequests::Make(Kind::Play, normalizedTime, 0.0f, false, 0.0f));
}
// The duration counts in passes of the state being left and the offset in passes of the
// destination. The transition time is the fraction of the blend that is already done when it
// starts.
void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  AnimatorRequests::Queue(
      *this, stateName, StringToHash(stateName), layer,
      AnimatorRequests::Make(Kind::Fade, normalizedTimeOffset, normalizedTransitionDuration, false,
                             normalizedTransitionTime));
}
void Animator::CrossFade(int32_t stateHashName, float normalizedTransitionDuration, int32_t layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
  AnimatorRequests::Queue(
      *this, {}, stateHashName, layer,
      AnimatorRequests::Make(Kind::Fade, normalizedTimeOffset, normalizedTransitionDuration, false,
                             normalizedTransitionTime));
}
void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int32_t layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
  // Here duration and offset are in seconds, while the transition time stays a fraction. A
  // non-finite offset is replaced by 0 first, because Make would turn it into kKeepTime, and Apply
  // divides a fixed offset without testing for that.
  AnimatorRequests::Queue(
      *this, stateName, StringToHash(stateName), layer,
      AnimatorRequests::Make(Kind::Fade, std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0f,
                             fixedTransitionDuration, true, normalizedTransitionTime));
}
void Animator::CrossFadeInFixedTime(int32_t stateHashName, float fixedTransitionDuration, int32_t layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
  AnimatorRequests::Queue(
      *this, {}, stateHashName, layer,
      AnimatorRequests::Make(Kind::Fade, std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0f,
                             fixedTransitionDuration, true, normalizedTransitionTime));
}

}  // namespace engine
