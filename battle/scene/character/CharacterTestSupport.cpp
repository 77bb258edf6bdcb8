/*
 * Gives character tests a small but complete animator and a timeline driven by game time.
 * HeroController assembles a JSON document from the string helpers below and parses it the way
 * real controller data is parsed, so a misspelt state or parameter in a helper call ends up in the
 * animator under test.
 */
#include "battle/scene/character/CharacterTestSupport.h"

#include <gtest/gtest.h>

#include "engine/ComponentOps.h"
#include "engine/Time.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace Corvane::Test {

engine::Ref<CharacterEventID> EventNamed(const std::string& name) {
  auto e = engine::DataAsset::CreateInstance<CharacterEventID>();
  e->SetName(name);
  return e;
}

void FakeTimeline::Update() {
  // The playhead stops at the end: at 0.9 of a length of 1, a frame of 0.2 s gives 1.0. The
  // playing flag stays set there, so IsPlaying still holds until Pause or Stop.
  if (IsPlaying()) t = std::min(length, t + engine::Time::deltaTime);
}

namespace {

// A one-off state entered from any state on `trigger` and left at its end.
std::string OneOff(const std::string& name, const std::string& back) {
  // Exit time is normalized: 1 means one full pass of the "OneOff" clip, 0.3 s, before the blend
  // back starts.
  return R"({"name": ")" + name + R"(", "clip": "OneOff",
             "transitions": [{"to": ")" +
         back + R"(", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]})";
}

// Each pair is a target state and the "Mood" value that leads there: {"Battle", 4} becomes a
// transition to Battle taken while Mood equals 4. The callers list no state as its own target, so
// writing the current mood again restarts nothing.
std::string MoodState(const std::string& name, const std::vector<std::pair<std::string, int>>& to) {
  std::string t;
  for (const auto& [state, mood] : to) {
    if (!t.empty()) t += ",";
    t += R"({"to": ")" + state +
         R"(", "duration": 0.1, "conditions": [{"parameter": "Mood", "mode": "Equals", "threshold": )" +
         std::to_string(mood) + "}]}";
  }
  return R"({"name": ")" + name + R"(", "clip": "Loop", "transitions": [)" + t + "]}";
}

std::string AnyTo(const std::string& state, const std::string& trigger) {
  // Builds only the transition; the list it is put in decides where it applies. "BodyEvent" goes
  // into anyStateTransitions, while "Talk" goes into the Idle state's own list and so starts a
  // line only from Idle.
  return R"({"to": ")" + state + R"(", "duration": 0.1, "conditions": [{"parameter": ")" + trigger +
         R"(", "mode": "If"}]})";
}

}  // namespace

engine::Ref<engine::RuntimeAnimatorController> HeroController() {
  std::string params;
  auto add = [&](const std::string& name, const std::string& type) {
    // The comma goes before every entry but the first, which keeps the list valid JSON.
    if (!params.empty()) params += ",";
    params += R"({"name": ")" + name + R"(", "type": ")" + type + R"("})";
  };
  add("Mood", "Int");
  add("MoodTransition", "Bool");
  add("IsLocal", "Bool");
  add("MagicLevel", "Int");
  for (const char* f : {"LookX", "LookY", "EyeX", "EyeY"}) add(f, "Float");
  for (const char* t :
       {"Talk", "BodyEvent", "IdleFaceGesture", "AbortGesture", "EV_AURA_VFX_OVERRIDE", "EV_TAUNT", "EV_WIN"})
    add(t, "Trigger");
  for (const char* i : {"Talk_LineIndex", "EventIndex", "FaceGestureIndex"}) add(i, "Int");
  // The body one-off returns to Neutral whatever state it interrupted, and Neutral's own
  // transitions then lead back to the mood: with Mood at 4 the path is BodyOneOff, Neutral,
  // Battle.
  const std::string doc = R"({"parameters": [)" + params + R"(],
    "clips": [{"name": "Loop", "length": 1, "loop": true}, {"name": "OneOff", "length": 0.3}],
    "layers": [
      {"name": "Body", "defaultState": "Neutral", "states": [)" +
                          MoodState("Neutral", {{"Impatient", 2}, {"Battle", 4}}) + "," +
                          MoodState("Impatient", {{"Neutral", 1}, {"Battle", 4}}) + "," +
                          MoodState("Battle", {{"Neutral", 1}, {"Impatient", 2}}) + "," +
                          OneOff("BodyOneOff", "Neutral") + R"(],
       "anyStateTransitions": [)" +
                          AnyTo("BodyOneOff", "BodyEvent") + R"(]},
      {"name": "FacialAnimation", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Loop", "transitions": [)" +
                          AnyTo("Gesture", "IdleFaceGesture") + R"(]},
        {"name": "Gesture", "clip": "OneOff", "transitions": [
          {"to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}, )" +
                          AnyTo("Idle", "AbortGesture") + R"(]}]},
      {"name": "Talk", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": "Loop", "transitions": [)" +
                          AnyTo("Line", "Talk") + R"(]},
        )" + OneOff("Line", "Idle") +
                          R"(]}]})";
  std::string error;
  auto c = engine::RuntimeAnimatorController::Parse(doc, "Hero", &error);
  // A failed parse marks the test as failed with the parser's message but does not stop it, so the
  // caller then receives a null controller.
  EXPECT_TRUE(c) << error;
  return c;
}

}  // namespace Corvane::Test

ENGINE_COMPONENT_OPS(Corvane::Test::FakeBlink);
ENGINE_COMPONENT_OPS(Corvane::Test::FakePoint);
ENGINE_COMPONENT_OPS(Corvane::Test::FakeTimeline);
