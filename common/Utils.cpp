/*
 * Implements the shared helpers for scene objects, files, screen geometry, countdowns and
 * coroutines. Expiry code goes through one clock choice, the ServerEpochMs hook or else the device
 * clock, and RealTimeLeft turns that into seconds for the timer routines. Those routines measure
 * expiry in real time but pause between checks in scaled game time. SafeCoroutineWrapper starts a
 * routine and hands it to InternalRoutineRecursion, which steps it by hand so that exceptions can
 * be caught at each level.
 */
#include "common/Utils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/WaitFor.h"
#include "engine/Application.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"

namespace Corvane {
namespace {

// Counting microseconds and dividing by 1000 keeps the part below a millisecond that a cast to
// milliseconds would cut off.
double DeviceEpochMs() {
  using namespace std::chrono;
  return static_cast<double>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count()) / 1000.0;
}

std::string LocalizedText(std::string_view key) { return Harrowfen::Localization::LocalizationSource::GetText(key); }

std::string TwoDigits(int64_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Whole-name match with "*" (any run, also empty) and "?" (one character).
bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Greedy matching with one point of return: starP is the last star seen and starN the place in
  // the name where its run ends. On a mismatch the run grows by one character and matching resumes
  // after the star. For "card.png" against "*.png" the run grows over c, a, r and d until the dot
  // fits.
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

}  // namespace

int32_t Utils::LayerIndex(std::string_view layerName) {
  const int32_t layer = engine::Layers::NameToLayer(layerName);
  if (layer < 0) Tolvar::Log::Error("Utils", "There is no layer named \"" + std::string(layerName) + "\"");
  return layer;
}

std::vector<std::string> Utils::GetFilenamesAtPath(std::string_view relative, std::string_view searchPattern) {
  namespace fs = std::filesystem;
  const std::string folder = engine::Application::dataPath() + std::string(relative);
  std::error_code ec;
  // The error_code overload doesn't throw, so a missing folder and a failed lookup both end in
  // this message, which names the folder.
  if (!fs::is_directory(folder, ec)) throw std::runtime_error("Could not find the folder \"" + folder + "\"");
  // Adds the slash only when it is missing, so a relative path that ends in "/" gives no double
  // slash.
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    // Subfolders are skipped and not searched; an entry whose status can't be read is skipped too.
    if (!entry.is_regular_file(ec)) continue;
    std::string name = entry.path().filename().string();
    if (MatchesPattern(name, searchPattern)) names.push_back(std::move(name));
  }
  // The directory iterator promises no order, so sorting makes the result repeatable.
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = prefix + name;
  return names;
}

engine::Ref<engine::GameObject> Utils::Lift(const engine::Ref<engine::GameObject>& go,
                                           const std::function<void(engine::Transform&)>& f) {
  f(go->transform());
  return go;
}

void Utils::MoveToLayer(engine::Transform& root, int32_t layer) {
  root.gameObject().SetLayer(layer);
  for (engine::Transform* child : root.children()) MoveToLayer(*child, layer);
}

void Utils::DestroyAllChildren(engine::Transform& parent, const std::function<bool(engine::Transform&)>& where) {
  // Going backwards keeps the remaining indices valid when DestroyImmediate removes a child at
  // once. The bounds check repeats on each pass because the filter, or code run by a destruction,
  // may have removed further children.
  for (int32_t i = parent.childCount() - 1; i >= 0; --i) {
    if (i >= parent.childCount()) continue;
    engine::Transform& child = parent.GetChild(i);
    if (where && !where(child)) continue;
    const engine::Ref<engine::GameObject> go(&child.gameObject());
    if (!go) continue;
    if (engine::Application::isPlaying()) {
      engine::Destroy(go);
    } else {
      engine::DestroyImmediate(go);
    }
  }
}

std::string Utils::Path(const engine::GameObject& go) {
  std::string path = "/" + go.name();
  // Climbs from the object to the root and puts each name in front: "/Button", "/Panel/Button",
  // "/Root/Panel/Button".
  for (const engine::Transform* t = go.transform().parent(); t != nullptr; t = t->parent()) {
    path = "/" + t->gameObject().name() + path;
  }
  return path;
}

std::optional<std::string_view> Utils::GetGraphType(std::string_view trigger) {
  using G = GameConstants;
  // The first table with the trigger wins, so moving a table in this list can change the answer
  // for a trigger found in two of them. The result is a view, not a copy, and needs the text
  // behind it to stay alive.
  for (const G::GraphTable* table : {&G::CommonGraphs, &G::GraphNameToPawnBtOwner, &G::VfxGraphs, &G::EnchantmentGraphs,
                                     &G::LandGraphs, &G::CardGraphs, &G::WayriderGraphs, &G::KeywordEffectsGraphs}) {
    if (auto it = table->find(trigger); it != table->end()) return it->second;
  }
  if (trigger == SharedConstants::PlayCardBehaviour) return SharedConstants::PlayCardBehaviour;
  return std::nullopt;
}

engine::Rect Utils::RectFromCorners(const std::array<engine::Vector3, 4>& corners) {
  return engine::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
}

bool Utils::IsWithinRect(const std::array<engine::Vector3, 4>& corners, engine::Rect bounds) {
  return RectFromCorners(corners).Overlaps(bounds, true);
}

engine::Rect Utils::GetWorldScreenRect(const engine::Camera& cam, bool adjust) {
  const engine::Vector3 a = cam.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
  const engine::Vector3 b = cam.ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
  engine::Rect r(a.x, a.y, b.x - a.x, b.y - a.y);
  // Moves the corner and keeps the size: a rectangle from 0 to 10 becomes one from -5 to 5.
  if (adjust) {
    r.x -= r.width / 2.0f;
    r.y -= r.height / 2.0f;
  }
  return r;
}

bool Utils::IsWithinScreen(const std::array<engine::Vector3, 4>& corners, const engine::Ref<engine::Camera>& cam) {
  if (cam) return IsWithinRect(corners, GetWorldScreenRect(*cam, false));
  return IsWithinRect(corners, engine::Rect(0.0f, 0.0f, static_cast<float>(engine::Screen::width()),
                                            static_cast<float>(engine::Screen::height())));
}

engine::Vector3 Utils::TransformScreenPositionKeepCameraDepth(const engine::Camera& cam,
                                                              engine::Vector3 targetScreenSpacePos,
                                                              engine::Vector3 srcWorldPos) {
  // The z of a screen point is its depth from the camera. Passing it back with the new x and y
  // keeps the source's depth while the point moves across the screen.
  const float depth = cam.WorldToScreenPoint(srcWorldPos).z;
  return cam.ScreenToWorldPoint({targetScreenSpacePos.x, targetScreenSpacePos.y, depth});
}

engine::Vector3 Utils::TransformWorldPositionKeepCameraDepth(const engine::Camera& cam, engine::Vector3 targetWorldPos,
                                                             engine::Vector3 srcWorldPos) {
  // Only x and y of the target's screen point are used; its own depth is dropped in favour of the
  // source's.
  return TransformScreenPositionKeepCameraDepth(cam, cam.WorldToScreenPoint(targetWorldPos), srcWorldPos);
}

bool Utils::LinePlaneIntersection(engine::Vector3& intersection, engine::Vector3 linePoint, engine::Vector3 lineVec,
                                  engine::Vector3 planeNormal, engine::Vector3 planePoint) {
  intersection = engine::Vector3::zero();
  const float d = engine::Vector3::Dot(lineVec, planeNormal);
  if (engine::Mathf::Approximately(d, 0.0f)) return false;
  // For a line from (0, 5, 0) along (0, -1, 0) and a plane through the origin with normal (0, 1,
  // 0), d is -1 and n is -5. The quotient 5 leads to (0, 0, 0). A negative quotient is accepted as
  // well, so the point may lie behind linePoint.
  const float n = engine::Vector3::Dot(planePoint - linePoint, planeNormal);
  intersection = linePoint + lineVec.normalized() * (n / d);
  return true;
}

double Utils::RealTimeLeft(double expireEpochMilliseconds) {
  const double now = ServerEpochMs ? ServerEpochMs() : DeviceEpochMs();
  return (expireEpochMilliseconds - now) / 1000.0;
}

double Utils::ExpireTimeUntil(double seconds) {
  // The inverse of RealTimeLeft on the same clock: 5 seconds at a clock of 1,000 gives 6,000, and
  // (6,000 - 1,000) / 1000 is 5 again.
  const double now = ServerEpochMs ? ServerEpochMs() : DeviceEpochMs();
  return seconds * 1000.0 + now;
}

namespace {

// Whole milliseconds of a time left, saturated: NaN and times not above 0
// give 0, times past the 64-bit range its largest value (a double that far
// out cannot be converted without undefined behaviour).
int64_t SaturatedMilliseconds(double seconds) {
  // Rounds instead of truncating, so a product a hair below a whole millisecond doesn't lose one.
  const double ms = std::nearbyint(seconds * 1000.0);
  if (!(ms > 0.0)) return 0;
  constexpr double kPastMax = 9223372036854775808.0;  // 2^63, the first double past int64
  if (ms >= kPastMax) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(ms);
}

// The curve's value at t, or t itself without a curve.
float CurveValueAt(const std::optional<engine::AnimationCurve>& curve, float t) {
  return curve ? curve->Evaluate(t) : t;
}

}  // namespace

std::string Utils::CountdownText(std::string_view prefix, double secondsLeft, bool longDesc) {
  const int64_t ms = SaturatedMilliseconds(secondsLeft);
  const int64_t days = ms / 86'400'000;
  // Each unit is cut down by the next larger one. 90,061 seconds give 1 day, 25 % 24 = 1 hour,
  // 1501 % 60 = 1 minute and 1 second.
  const int64_t hours = ms / 3'600'000 % 24;
  const int64_t minutes = ms / 60'000 % 60;
  const int64_t seconds = ms / 1000 % 60;
  auto unit = [longDesc](std::string_view key) {
    return longDesc ? " " + LocalizedText(std::string(key) + "Long") : LocalizedText(key);
  };
  std::string text(prefix);
  // Days must be tested first: exactly 24 hours leaves hours and minutes at 0 and would otherwise
  // show as 00 seconds. From one day up, minutes and seconds are left out.
  if (days >= 1) {
    text += std::to_string(days) + unit("timeDays") + " " + TwoDigits(hours) + unit("timeHour");
  } else if (hours == 0 && minutes == 0) {
    text += TwoDigits(seconds) + unit("timeSecond");
  } else if (hours >= 1) {
    text += TwoDigits(hours) + unit("timeHour") + " " + TwoDigits(minutes) + unit("timeMinute") + " " +
            TwoDigits(seconds) + unit("timeSecond");
  } else {
    // Days and these minutes are not padded, the other numbers are: 65 seconds show as 1 and 05.
    text += std::to_string(minutes) + unit("timeMinute") + " " + TwoDigits(seconds) + unit("timeSecond");
  }
  return text;
}

engine::Routine Utils::UpdateTimer(std::string prefix, double expireEpochMilliseconds,
                                   std::function<void(const std::string&)> timerText, std::function<void()> onFinish,
                                   bool longDesc) {
  for (;;) {
    const double left = RealTimeLeft(expireEpochMilliseconds);
    // Written as a negation so that NaN also ends the timer instead of looping for good. An expiry
    // already past calls onFinish without writing any text.
    if (!(left > 0.0)) {
      if (onFinish) onFinish();
      co_return;
    }
    if (timerText) timerText(CountdownText(prefix, left, longDesc));
    co_await WaitFor::Seconds(1.0f);
  }
}

engine::Routine Utils::CallAfterExpireTime(double expireTimeMilliseconds, std::function<void()> onFinish) {
  if (!onFinish) throw std::invalid_argument("CallAfterExpireTime needs a callback");
  for (;;) {
    const double left = RealTimeLeft(expireTimeMilliseconds);
    // The wait comes between the check and the action. With 0.4 seconds left at the first check,
    // the second finds the time expired a second later, and the callback runs about 2 seconds
    // after the start at normal game speed.
    co_await WaitFor::Seconds(1.0f);
    if (!(left > 0.0)) {
      onFinish();
      co_return;
    }
  }
}

engine::Routine Utils::WaitUntilWithTimeout(std::function<bool()> predicate, float timeout) {
  const float deadline = engine::Time::time + timeout;
  for (;;) {
    if (predicate()) co_return;
    // The predicate is asked before the clock, so it is called at least once even with a timeout
    // of 0. The strict comparison lets a frame exactly at the deadline wait once more, whereas
    // WaitWhileWithTimeout stops there. Neither routine tells the caller whether the predicate or
    // the timeout ended it.
    if (engine::Time::time > deadline) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine Utils::WaitWhileWithTimeout(std::function<bool()> predicate, float timeout) {
  const float deadline = engine::Time::time + timeout;
  for (;;) {
    if (!predicate()) co_return;
    if (!(engine::Time::time < deadline)) co_return;
    co_await engine::NextFrame{};
  }
}

engine::RoutineHandle Utils::DoLater(std::function<void()> action, std::chrono::nanoseconds delay) {
  const engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  if (!app) {
    Tolvar::Log::Error("Utils", "DoLater has no application object to run on");
    return {};
  }
  return app->StartCoroutine(DoAfterDelay(std::move(action), delay));
}

// The action is taken by value because it must live in the coroutine's frame across the wait; a
// reference could dangle by the time it is called.
engine::Routine Utils::DoAfterDelay(std::function<void()> action, std::chrono::nanoseconds delay) {
  co_await WaitFor::Seconds(std::chrono::duration<float>(delay).count());
  if (action) action();
}

engine::Routine Utils::SafeCoroutineWrapper(std::string loggingTag, std::function<engine::Routine()> taskStarter) {
  engine::EnumPtr routine;
  // Guards only the creation of the routine, which includes an empty taskStarter; failures while
  // it runs are caught in InternalRoutineRecursion.
  try {
    routine = taskStarter();
  } catch (...) {
    Tolvar::Log::Exception(loggingTag, std::current_exception());
    co_return;
  }
  engine::Routine steps = InternalRoutineRecursion(loggingTag, routine);  // named: see Routine.h
  co_await steps;
}

engine::Routine Utils::InternalRoutineRecursion(std::string loggingTag, engine::EnumPtr iter) {
  if (!iter) co_return;
  for (;;) {
    bool more = false;
    try {
      // Only the step itself is inside the try block, because co_await and co_yield may not stand
      // in a handler. Current is read after MoveNext has reported a value.
      more = iter->MoveNext();
    } catch (...) {
      Tolvar::Log::Exception(loggingTag, std::current_exception());
      co_return;
    }
    if (!more) co_return;
    const engine::Yield current = iter->Current();
    const engine::EnumPtr* nested = engine::NestedOf(current);
    // A nested routine is stepped here, not yielded, so that its exceptions are caught at its own
    // level. If A waits for B and B throws, B's level logs and returns, and A's next MoveNext
    // carries on after the wait. Other yields, such as a time wait, pass up unchanged to whoever
    // drives this routine.
    if (nested && *nested && engine::IsRoutine(*nested)) {
      engine::Routine level = InternalRoutineRecursion(loggingTag, *nested);
      co_await level;
    } else {
      co_yield current;
    }
  }
}

engine::Routine Utils::LerpScaleAndPosition(engine::Ref<engine::Transform> target, engine::Vector3 startPos,
                                            engine::Vector3 endPos, engine::Vector3 startScale,
                                            engine::Vector3 endScale, float duration,
                                            std::optional<engine::AnimationCurve> curveX,
                                            std::optional<engine::AnimationCurve> curveY,
                                            std::optional<engine::AnimationCurve> curveZ) {
  float elapsed = 0.0f;
  // The first change comes a frame after the start, even with a duration of 0.
  co_await engine::NextFrame{};
  for (;;) {
    // Checked after every wait, since the target may have been destroyed in between.
    if (!target) co_return;
    elapsed += engine::Time::deltaTime;
    // A duration of 0 or less jumps to the end and avoids the division. With duration 2 and 0.5
    // elapsed, t is 0.25, and without a curve x going from 0 to 8 stands at 2.
    const float t = duration > 0.0f ? engine::Mathf::Clamp01(elapsed / duration) : 1.0f;
    const engine::Vector3 delta = endPos - startPos;
    target->SetPosition({startPos.x + delta.x * CurveValueAt(curveX, t),
                         startPos.y + delta.y * CurveValueAt(curveY, t),
                         startPos.z + delta.z * CurveValueAt(curveZ, t)});
    target->SetLocalScale(startScale +
                          (endScale - startScale) * engine::Mathf::Clamp01(CurveValueAt(curveZ, t)));
    if (t < 1.0f) {
      co_await engine::NextFrame{};
      continue;
    }
    // A curve need not return 1 at t = 1, so the end pose is set explicitly.
    target->SetPosition(endPos);
    target->SetLocalScale(endScale);
    co_return;
  }
}

}  // namespace Corvane
