#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Corvane {

// Helpers that every subsystem calls: object building, layers, destruction,
// queries, vectors, colours, rectangles, countdown texts, timed callbacks and
// routine wrappers with time-outs. Main thread only.
class Utils {
 public:
  // ---- object building (each returns its first argument so calls chain) ----

  // Calls f with the object's transform and returns the object.
  static engine::Ref<engine::GameObject> Lift(const engine::Ref<engine::GameObject>& go,
                                             const std::function<void(engine::Transform&)>& f);

  // A new copy of the component's object; the copy's component.
  template <class T>
  static engine::Ref<T> Instanced(const engine::Ref<T>& comp) {
    return engine::Instantiate(*comp);
  }
  // A new copy created as a child of p.
  template <class T>
  static engine::Ref<T> InstancedUnder(const engine::Ref<T>& comp, engine::Transform* p) {
    return engine::Instantiate(*comp, p);
  }

  template <class T>
  static engine::Ref<T> Named(const engine::Ref<T>& obj, std::string name) {
    ObjectOf(obj).SetName(std::move(name));
    return obj;
  }

  // With allChildren the whole tree (MoveToLayer), else the object alone.
  template <class T>
  static engine::Ref<T> WithLayer(const engine::Ref<T>& obj, int32_t layer, bool allChildren) {
    engine::GameObject& go = ObjectOf(obj);
    if (allChildren) {
      MoveToLayer(go.transform(), layer);
    } else {
      go.SetLayer(layer);
    }
    return obj;
  }
  // The same with the layer of that name. An unknown name changes nothing and
  // logs an error naming it.
  template <class T>
  static engine::Ref<T> WithLayer(const engine::Ref<T>& obj, std::string_view layerName, bool allChildren) {
    const int32_t layer = LayerIndex(layerName);
    return layer < 0 ? obj : WithLayer(obj, layer, allChildren);
  }
  // The same with the layer of the parent's object (its own without a parent).
  template <class T>
  static engine::Ref<T> WithParentLayer(const engine::Ref<T>& obj, bool allChildren) {
    engine::GameObject& go = ObjectOf(obj);
    engine::Transform* parent = go.transform().parent();
    return WithLayer(obj, parent ? parent->gameObject().layer() : go.layer(), allChildren);
  }

  // Re-parents under p without keeping the world pose, then sets the local
  // position, scale and rotation. An absent object comes back absent.
  template <class T>
  static engine::Ref<T> Under(const engine::Ref<T>& obj, engine::Transform* p,
                              engine::Vector3 local = engine::Vector3::zero(),
                              engine::Vector3 scale = engine::Vector3::one(),
                              engine::Quaternion rot = engine::Quaternion::identity()) {
    if (!obj) return obj;
    engine::Transform& t = ObjectOf(obj).transform();
    t.SetParent(p, false);
    t.SetLocalPosition(local);
    t.SetLocalScale(scale);
    t.SetLocalRotation(rot);
    return obj;
  }

  // ---- layers, destruction and queries ----

  // Sets the layer of every object in the tree, inactive ones included.
  static void MoveToLayer(engine::Transform& root, int32_t layer);
  // Walks the children from the last to the first and destroys each one for
  // which `where` is empty or true: deferred to the end of the frame while
  // the game runs, at once otherwise.
  static void DestroyAllChildren(engine::Transform& parent,
                                 const std::function<bool(engine::Transform&)>& where = nullptr);
  // "/Root/Panel/Button".
  static std::string Path(const engine::GameObject& go);
  // The files matching searchPattern ("*" any run of characters, "?" one
  // character) in the folder whose path is the app's data path followed
  // directly by `relative` (no separator is inserted), sorted by name; each
  // path is that folder's path, "/" and the file name. Throws
  // std::runtime_error when that folder does not exist.
  static std::vector<std::string> GetFilenamesAtPath(std::string_view relative, std::string_view searchPattern);
  static bool IsDevBuild() { return false; }
  // Writes nothing; records when it was called.
  template <class... A>
  static void LogAgentAction(std::string_view /*tag*/, const void* /*agent*/, std::string_view /*fmt*/,
                             const A&... /*args*/) {
    _lastLogAction = std::chrono::system_clock::now();
  }
  static inline std::chrono::system_clock::time_point _lastLogAction{};

  // The graph type name of a trigger: looked up in CommonGraphs,
  // GraphNameToPawnBtOwner, VfxGraphs, EnchantmentGraphs, LandGraphs,
  // CardGraphs, WayriderGraphs, KeywordEffectsGraphs in that order; else
  // "PlayCardBehaviour" for that name, else none.
  static std::optional<std::string_view> GetGraphType(std::string_view trigger);

  // ---- vectors ----
  static engine::Vector2 Clone(engine::Vector2 v) { return v; }
  static engine::Vector3 Clone(engine::Vector3 v) { return v; }
  static engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
  static engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }
  static engine::Vector3 WithZ(engine::Vector2 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector2 Scaled(engine::Vector2 v, engine::Vector2 s) { return {v.x * s.x, v.y * s.y}; }
  static engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
  static engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
  static engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
  static engine::Vector3 WithXY(engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
  static engine::Vector3 WithXZ(engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
  static engine::Vector3 WithYZ(engine::Vector3 v, float y, float z) { return {v.x, y, z}; }
  static engine::Vector3 Scaled(engine::Vector3 v, engine::Vector3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

  // ---- colours: an int channel is val / 255 (not clamped), a float is
  // taken as it is, a function gets the current channel value ----
  using ChannelFunction = std::function<float(float)>;
  static engine::Color WithRed(engine::Color c, int32_t val) {
    return WithRed(c, static_cast<float>(val) / 255.0f);
  }
  static engine::Color WithRed(engine::Color c, float val) { return {val, c.g, c.b, c.a}; }
  static engine::Color WithRed(engine::Color c, const ChannelFunction& val) { return WithRed(c, val(c.r)); }
  static engine::Color WithGreen(engine::Color c, int32_t val) {
    return WithGreen(c, static_cast<float>(val) / 255.0f);
  }
  static engine::Color WithGreen(engine::Color c, float val) { return {c.r, val, c.b, c.a}; }
  static engine::Color WithGreen(engine::Color c, const ChannelFunction& val) { return WithGreen(c, val(c.g)); }
  static engine::Color WithBlue(engine::Color c, int32_t val) {
    return WithBlue(c, static_cast<float>(val) / 255.0f);
  }
  static engine::Color WithBlue(engine::Color c, float val) { return {c.r, c.g, val, c.a}; }
  static engine::Color WithBlue(engine::Color c, const ChannelFunction& val) { return WithBlue(c, val(c.b)); }
  static engine::Color WithAlpha(engine::Color c, int32_t val) {
    return WithAlpha(c, static_cast<float>(val) / 255.0f);
  }
  static engine::Color WithAlpha(engine::Color c, float val) { return {c.r, c.g, c.b, val}; }
  static engine::Color WithAlpha(engine::Color c, const ChannelFunction& val) { return WithAlpha(c, val(c.a)); }

  // ---- rectangles and geometry ----

  // From corner 0 (bottom left) with size corner 2 - corner 0.
  static engine::Rect RectFromCorners(const std::array<engine::Vector3, 4>& corners);
  // Any overlap counts; inverted rectangles allowed.
  static bool IsWithinRect(const std::array<engine::Vector3, 4>& corners, engine::Rect bounds);
  // The world rectangle the camera sees: from the viewport point (0, 0) at
  // depth 0 to the viewport point (1, 1) at depth 1; with adjust its centre
  // moves by minus half its size.
  static engine::Rect GetWorldScreenRect(const engine::Camera& cam, bool adjust);
  // With a camera: overlaps GetWorldScreenRect(cam, false); without one:
  // overlaps the screen (0, 0, width, height) in pixels. Partly inside counts.
  static bool IsWithinScreen(const std::array<engine::Vector3, 4>& corners, const engine::Ref<engine::Camera>& cam);
  // The world point under the screen point at the screen depth srcWorldPos
  // has for the camera.
  static engine::Vector3 TransformScreenPositionKeepCameraDepth(const engine::Camera& cam,
                                                                engine::Vector3 targetScreenSpacePos,
                                                                engine::Vector3 srcWorldPos);
  // The same with the screen point of targetWorldPos.
  static engine::Vector3 TransformWorldPositionKeepCameraDepth(const engine::Camera& cam,
                                                               engine::Vector3 targetWorldPos,
                                                               engine::Vector3 srcWorldPos);
  // intersection = linePoint + normalized(lineVec) * (n / d), the exact
  // point for a unit lineVec; false (and the zero vector) when the line runs
  // parallel to the plane.
  static bool LinePlaneIntersection(engine::Vector3& intersection, engine::Vector3 linePoint, engine::Vector3 lineVec,
                                    engine::Vector3 planeNormal, engine::Vector3 planePoint);

  // ---- time: expiry times are Unix epoch milliseconds of the server clock ----

  // The server clock estimate in epoch milliseconds. The backend client
  // points it at its heartbeat clock; until then it reads the device's UTC
  // clock.
  static inline std::function<double()> ServerEpochMs;

  static double RealTimeLeft(double expireEpochMilliseconds);
  static double ExpireTimeUntil(double seconds);
  // The countdown text for secondsLeft (rounded to the millisecond): days
  // and hours; seconds alone; hours, minutes and seconds; or minutes and
  // seconds, with the unit texts of "timeDays", "timeHour", "timeMinute",
  // "timeSecond" (with longDesc: a blank and the "...Long" texts). A time
  // left that is NaN or not above 0 shows as 00 seconds; one past the 64-bit
  // millisecond range shows that range's largest value.
  static std::string CountdownText(std::string_view prefix, double secondsLeft, bool longDesc);
  // Rewrites the text once per scaled second until expiry, then calls
  // onFinish (when given); the text keeps its last value.
  static engine::Routine UpdateTimer(std::string prefix, double expireEpochMilliseconds,
                                     std::function<void(const std::string&)> timerText, std::function<void()> onFinish,
                                     bool longDesc);
  // Calls onFinish one scaled second after the first check that found the
  // time expired.
  static engine::Routine CallAfterExpireTime(double expireTimeMilliseconds, std::function<void()> onFinish);

  // ---- routine helpers (scaled game time) ----

  // Ends when the predicate holds or once game time is past the deadline.
  static engine::Routine WaitUntilWithTimeout(std::function<bool()> predicate, float timeout);
  // Ends when the predicate fails or once game time reaches the deadline.
  static engine::Routine WaitWhileWithTimeout(std::function<bool()> predicate, float timeout);
  // Starts DoAfterDelay on the game's application object, so that it
  // survives scene changes. Without an application object nothing starts:
  // an error line and an empty handle.
  static engine::RoutineHandle DoLater(std::function<void()> action, std::chrono::nanoseconds delay);
  // Waits the delay in scaled seconds, then calls the action.
  static engine::Routine DoAfterDelay(std::function<void()> action, std::chrono::nanoseconds delay);
  // Runs the routine that taskStarter gives, logging (Log.Exception with the
  // tag) instead of failing: a failure at any nesting depth ends only its own
  // level, and the level above goes on.
  static engine::Routine SafeCoroutineWrapper(std::string loggingTag, std::function<engine::Routine()> taskStarter);
  static engine::Routine InternalRoutineRecursion(std::string loggingTag, engine::EnumPtr iter);
  // Moves (world position, per-axis curves, unclamped) and scales (local
  // scale driven by curveZ, clamped to [0, 1]) over duration scaled seconds,
  // ending exactly at the end pose. Ends early when the target is gone.
  static engine::Routine LerpScaleAndPosition(engine::Ref<engine::Transform> target, engine::Vector3 startPos,
                                              engine::Vector3 endPos, engine::Vector3 startScale,
                                              engine::Vector3 endScale, float duration,
                                              std::optional<engine::AnimationCurve> curveX = std::nullopt,
                                              std::optional<engine::AnimationCurve> curveY = std::nullopt,
                                              std::optional<engine::AnimationCurve> curveZ = std::nullopt);

 private:
  // The layer of that name, or -1 after an error line.
  static int32_t LayerIndex(std::string_view layerName);
  template <class T>
  static engine::GameObject& ObjectOf(const engine::Ref<T>& obj) {
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return *obj;
    } else {
      return obj->gameObject();
    }
  }
};

}  // namespace Corvane
