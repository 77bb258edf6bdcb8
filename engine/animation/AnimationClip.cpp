/*
 * Reads clips from JSON and writes their curve values into component fields. A document passes
 * from Parse through FromJson and BuildClip to ReadClip, which hands each curve and event to
 * ReadCurve or ReadEvent; the first problem ends the read and travels back as text in the error
 * string. Only Parse and FromJson log that text. SampleAnimation goes the other way: for each
 * curve, FindCurveTarget resolves the binding below the root object and CurveTarget::Write stores
 * the evaluated number.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <boost/json/value.hpp>

#include "engine/AssetBundleFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/animation/AnimationJson.h"
#include "engine/animation/CurveTarget.h"

namespace engine {

namespace {

using detail::AnimationJson;

// Only the time is compared, so an event that AddEvent appends lands behind those already stored
// for the same time.
void SortEvents(std::vector<AnimationEvent>& events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Slopes of straight segments between neighbouring keys.
void MakeLinear(std::vector<Keyframe>& keys) {
  // The first key's inTangent and the last key's outTangent have no neighbour to take a slope from
  // and keep the values they came with. Keys (0, 0) and (0.5, 1) give 1 / 0.5 = 2 for the first
  // outTangent and the second inTangent.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) {
      const float dt = keys[i].time - keys[i - 1].time;
      keys[i].inTangent = dt > 0.0f ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
    }
    if (i + 1 < keys.size()) {
      const float dt = keys[i + 1].time - keys[i].time;
      keys[i].outTangent = dt > 0.0f ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
    }
  }
}

bool ReadCurve(const boost::json::value& v, AnimationClip::Curve& out, const std::string& where,
               std::string& error) {
  // "path" and "type" may be absent or empty, but "property" must be a non-empty string. The curve
  // itself is stored in `out` only after every key has passed.
  const auto* o = AnimationJson::Object(v, where, error);
  if (!o) return false;
  if (!AnimationJson::String(*o, "path", out.binding.path, where, error) ||
      !AnimationJson::String(*o, "type", out.binding.type, where, error) ||
      !AnimationJson::String(*o, "property", out.binding.propertyName, where, error, true))
    return false;
  bool linear = false;
  if (!AnimationJson::Bool(*o, "linear", linear, where, error)) return false;
  const auto* keys = AnimationJson::Array(*o, "keys", where, error);
  // Array returns null both for an absent member and for one of the wrong type, and sets the error
  // only for the latter. An empty error therefore means absent, which holds only if the caller
  // passes in an empty string.
  if (!keys) return error.empty() ? AnimationJson::Fail(error, where, "keys", "is missing") : false;
  if (keys->empty()) return AnimationJson::Fail(error, where, "keys", "must hold at least one key");
  std::vector<Keyframe> frames;
  const std::string keysAt = where + ".keys";
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const std::string at = AnimationJson::At(keysAt, i);
    const auto* k = AnimationJson::Object((*keys)[i], at, error);
    if (!k) return false;
    Keyframe f;
    if (!AnimationJson::Number(*k, "time", f.time, at, error, true) ||
        !AnimationJson::Number(*k, "value", f.value, at, error, true) ||
        !AnimationJson::Number(*k, "inTangent", f.inTangent, at, error) ||
        !AnimationJson::Number(*k, "outTangent", f.outTangent, at, error))
      return false;
    if (f.time < 0.0f) return AnimationJson::Fail(error, at, "time", "must not be negative");
    // Strictly rising times keep every segment longer than zero and make the last key the latest,
    // which LatestTime relies on.
    if (!frames.empty() && f.time <= frames.back().time)
      return AnimationJson::Fail(error, at, "time", "must be later than the previous key's");
    frames.push_back(f);
  }
  // Slopes need both neighbours, so this waits until all keys are read; it replaces tangents
  // stated between keys.
  if (linear) MakeLinear(frames);
  out.curve = AnimationCurve(std::move(frames));
  return true;
}

bool ReadEvent(const boost::json::value& v, AnimationEvent& out, const std::string& where,
               std::string& error) {
  const auto* o = AnimationJson::Object(v, where, error);
  if (!o) return false;
  // Starts as true so that an event without "requireReceiver" reports a missing receiver.
  bool require = true;
  if (!AnimationJson::Number(*o, "time", out.time, where, error, true) ||
      !AnimationJson::String(*o, "function", out.functionName, where, error, true) ||
      !AnimationJson::Number(*o, "float", out.floatParameter, where, error) ||
      !AnimationJson::Integer(*o, "int", out.intParameter, where, error) ||
      !AnimationJson::String(*o, "string", out.stringParameter, where, error) ||
      !AnimationJson::Bool(*o, "requireReceiver", require, where, error))
    return false;
  if (out.time < 0.0f) return AnimationJson::Fail(error, where, "time", "must not be negative");
  out.messageOptions =
      require ? SendMessageOptions::RequireReceiver : SendMessageOptions::DontRequireReceiver;
  return true;
}

}  // namespace

// Without a stated length the value is worked out again on each call, so it follows later changes
// to curves and events; a clip with neither has length 0.
float AnimationClip::length() const { return length_ >= 0.0f ? length_ : detail::LatestTime(*this); }

void AnimationClip::SetLength(float seconds) {
  // -1 marks the length as unstated. Negative, infinite and NaN input all end up there, while 0
  // counts as a stated length.
  length_ = std::isfinite(seconds) && seconds >= 0.0f ? seconds : -1.0f;
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string propertyName,
                             AnimationCurve curve) {
  CurveBinding b{std::move(path), std::move(type), std::move(propertyName)};
  // A binding matches only when path, type and property name are all equal, so the same property
  // on another path is a separate curve.
  auto it = std::find_if(curves_.begin(), curves_.end(), [&](const Curve& c) { return c.binding == b; });
  if (curve.length() == 0) {
    if (it != curves_.end()) curves_.erase(it);
  } else if (it != curves_.end()) {
    it->curve = std::move(curve);
  } else {
    curves_.push_back(Curve{std::move(b), std::move(curve)});
  }
  // Counts in all three cases, even when an empty curve found nothing to remove.
  ++curveVersion_;
}

void AnimationClip::ClearCurves() {
  curves_.clear();
  ++curveVersion_;
}

void AnimationClip::AddEvent(AnimationEvent event) {
  events_.push_back(std::move(event));
  SortEvents(events_);
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  events_ = std::move(events);
  SortEvents(events_);
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const {
  const float len = length();
  // fmod keeps the sign of the time, so negative results are lifted by one length: with length 2,
  // 2.5 becomes 0.5 and -0.5 becomes 1.5. A time equal to the length wraps to 0. The length check
  // avoids fmod by zero, which would give NaN.
  if (loop_ && len > 0.0f) {
    time = std::fmod(time, len);
    if (time < 0.0f) time += len;
  }
  for (const Curve& c : curves_) {
    // Resolved again on every call, with nothing cached, so objects and components added or
    // removed since the last sample are taken into account.
    const detail::CurveTarget target = detail::FindCurveTarget(root, c.binding);
    if (!target.bound()) continue;
    std::string error;
    // A refused write is logged and the remaining curves are still applied.
    if (!target.Write(c.curve.Evaluate(time), error))
      Debug::LogError("Clip '" + name() + "' cannot animate " + error, &root);
  }
}

Ref<AnimationClip> AnimationClip::FromJson(const boost::json::value& doc, std::string_view name,
                                           std::string* error) {
  // A fresh string meets ReadClip's need for an empty error at the start. The caller's string is
  // written only on failure and keeps its content on success.
  std::string why;
  auto clip = detail::BuildClip(doc, name, why);
  if (!clip) {
    Debug::LogError(why);
    if (error) *error = why;
  }
  return clip;
}

Ref<AnimationClip> AnimationClip::Parse(std::string_view json, std::string_view name, std::string* error) {
  std::string why;
  auto doc = AssetBundleFile::ParseJson(json, why);
  if (!doc) {
    // The clip's name is added here because a syntax error never reaches BuildClip, which adds it
    // for errors in the content.
    why = "Clip '" + std::string(name) + "': " + why;
    Debug::LogError(why);
    if (error) *error = why;
    return {};
  }
  return FromJson(*doc, name, error);
}

namespace detail {

Ref<AnimationClip> BuildClip(const boost::json::value& doc, std::string_view name, std::string& error) {
  auto clip = DataAsset::CreateInstance<AnimationClip>();
  // Set before reading, since ReadClip takes the clip's present name as the default for "name".
  clip->SetName(std::string(name));
  if (!ReadClip(doc, *clip, "", error)) {
    error = "Clip '" + std::string(name) + "': " + error;
    // A failed read can leave the clip partly filled, so it is destroyed and the caller gets an
    // empty reference.
    Object::DestroyImmediate(clip);
    return {};
  }
  return clip;
}

float LatestTime(const AnimationClip& clip) {
  float t = 0.0f;
  // Only the last key of each curve is looked at, which is enough while keys are in rising time
  // order. Starting from 0 keeps the result from being negative.
  for (const auto& c : clip.curves())
    if (c.curve.length() > 0) t = std::max(t, c.curve[c.curve.length() - 1].time);
  for (const auto& e : clip.events()) t = std::max(t, e.time);
  return t;
}

bool ReadClip(const boost::json::value& doc, AnimationClip& clip, const std::string& where,
              std::string& error) {
  const auto* o = AnimationJson::Object(doc, where, error);
  if (!o) return false;
  std::string name = clip.name();
  float length = -1.0f;
  bool loop = false;
  if (!AnimationJson::String(*o, "name", name, where, error) ||
      !AnimationJson::Number(*o, "length", length, where, error) ||
      !AnimationJson::Bool(*o, "loop", loop, where, error))
    return false;
  // An absent "length" also leaves -1 here, so the member's presence tells a stated -1, which is
  // refused, from no length at all.
  if (o->contains("length") && length < 0.0f)
    return AnimationJson::Fail(error, where, "length", "must not be negative");
  // The clip is changed from here on, after name, length and loop have been read; a later failure
  // leaves these changes in place.
  clip.SetName(std::move(name));
  clip.SetLooping(loop);
  clip.ClearCurves();
  const std::string curvesAt = where.empty() ? "curves" : where + ".curves";
  if (const auto* curves = AnimationJson::Array(*o, "curves", where, error)) {
    for (std::size_t i = 0; i < curves->size(); ++i) {
      AnimationClip::Curve c;
      if (!ReadCurve((*curves)[i], c, AnimationJson::At(curvesAt, i), error)) return false;
      // Checked before SetCurve, which would replace the earlier curve without a word.
      const bool repeated =
          std::any_of(clip.curves().begin(), clip.curves().end(),
                      [&](const AnimationClip::Curve& k) { return k.binding == c.binding; });
      if (repeated)
        return AnimationJson::Fail(error, AnimationJson::At(curvesAt, i), "property", "is animated twice");
      clip.SetCurve(c.binding.path, c.binding.type, c.binding.propertyName, std::move(c.curve));
    }
  } else if (!error.empty()) {
    return false;
  }
  std::vector<AnimationEvent> events;
  const std::string eventsAt = where.empty() ? "events" : where + ".events";
  if (const auto* list = AnimationJson::Array(*o, "events", where, error)) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      AnimationEvent e;
      if (!ReadEvent((*list)[i], e, AnimationJson::At(eventsAt, i), error)) return false;
      events.push_back(std::move(e));
    }
  } else if (!error.empty()) {
    return false;
  }
  clip.SetEvents(std::move(events));
  clip.SetLength(length);
  // Has to follow SetCurve and SetEvents, because LatestTime reads from the clip. With length 1 an
  // event at 1 is accepted and one at 2 is refused.
  if (length >= 0.0f && LatestTime(clip) > length)
    return AnimationJson::Fail(error, where, "length", "is shorter than a key or event time");
  return true;
}

bool CurveTarget::Write(float v, std::string& error) const {
  Component* c = component.get();
  // Having nothing to write to counts as success, so no error is reported for it.
  if (!c || !field || !self) return true;
  boost::json::value value(static_cast<double>(v));
  // A field is set as a whole. For "Tint.a" the current value of Tint is read, its number `a`
  // replaced and the object written back, so the other members keep what they hold.
  if (!member.empty()) {
    std::optional<boost::json::value> whole = field->get ? field->get(self) : std::nullopt;
    boost::json::object* members = whole ? whole->if_object() : nullptr;
    boost::json::value* at = members ? members->if_contains(member) : nullptr;
    if (!at || !at->is_number()) {
      error = "'" + field->key + "." + member + "': the field has no number member '" + member + "'";
      return false;
    }
    *at = value;
    // `at` points into `whole`, so the number has to be replaced before this move.
    value = std::move(*whole);
  }
  // The setter returns its reason for refusing, or an empty text on success; OnFieldsSet runs only
  // after success.
  const std::string why = field->set(self, value);
  if (!why.empty()) {
    error = why;
    return false;
  }
  c->OnFieldsSet();
  return true;
}

CurveTarget FindCurveTarget(GameObject& root, const CurveBinding& binding) {
  CurveTarget out;
  Transform* at = binding.path.empty() ? &root.transform() : root.transform().Find(binding.path);
  if (!at) return out;
  // A field table supplied through OpsOf takes precedence over that of the component's type.
  auto fieldsOf = [](const Component& c) -> const FieldTable* {
    if (const auto* ops = OpsOf(c); ops && ops->fields) return ops->fields;
    return c.type().fields;
  };
  // The whole name as a field, else the name up to its last dot as a field
  // and the rest as its member.
  const std::string_view name = binding.propertyName;
  const std::size_t dot = name.rfind('.');
  auto tryComponent = [&](Component& c) {
    const FieldTable* table = fieldsOf(c);
    if (!table || !table->fromObject) return false;
    const FieldTable::Field* f = table->find(name);
    std::string member;
    // "anchoredPosition_.x" splits into field "anchoredPosition_" and member "x", "a.b.c" into
    // "a.b" and "c". A name ending in a dot is not split, as its member would be empty.
    if (!f && dot != std::string_view::npos && dot + 1 < name.size()) {
      f = table->find(name.substr(0, dot));
      member = std::string(name.substr(dot + 1));
    }
    if (!f) return false;
    // Fills `out` before it is known whether fromObject gave an object, so after a false result
    // the code below resets it to an unbound target.
    out.component = Ref<Component>(&c);
    out.field = f;
    out.self = table->fromObject(&c);
    out.member = std::move(member);
    return out.self != nullptr;
  };
  GameObject& g = at->gameObject();
  if (!binding.type.empty()) {
    const TypeInfo* type = TypeRegistry::find(binding.type);
    if (!type) return out;
    // With a type given, only the component that GetComponent returns is tried; if it lacks the
    // field, the target stays unbound.
    if (Component* c = g.GetComponent(*type).get(); c && !tryComponent(*c)) out = {};
    return out;
  }
  g.VisitComponents([&](Component& c) { return tryComponent(c); });
  if (!out.self) out = {};
  return out;
}

}  // namespace detail

}  // namespace engine
