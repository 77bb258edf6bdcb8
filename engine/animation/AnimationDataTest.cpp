/*
 * Tests clip and controller data from JSON text to loaded objects. The first test samples a parsed
 * clip into components and checks the numbers that arrive, the second feeds malformed documents
 * and checks that the reason names the faulty member, and the third loads both kinds from an
 * in-memory bundle and unloads them again. Most checks are table driven, with SCOPED_TRACE naming
 * the case that failed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Transform.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationTestSupport.h"
#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {
namespace {

using test::AnimTestReceiver;

class AnimationDataTest : public ::testing::Test, public test::KernelTest {};

// Of the four curves two find a target: "glow" on the root, with no type given, and "other" on the
// child, with path and type. The other two name a missing object and a missing field, and must
// neither write nor log.
TEST_F(AnimationDataTest, SampleAnimationWritesComponentFieldsByName) {
  auto root = GameObject::Create("Root");
  auto mine = root->AddComponent<AnimTestReceiver>();
  auto art = GameObject::Create("Art");
  // The parent link is what lets the path "Art" be found from the root.
  art->transform().SetParent(&root->transform(), false);
  auto theirs = art->AddComponent<AnimTestReceiver>();
  std::string error;
  auto clip = AnimationClip::Parse(R"({"length": 2, "curves": [
      {"property": "glow", "linear": true, "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}]},
      {"path": "Art", "type": "AnimTestReceiver", "property": "other", "keys": [{"time": 0, "value": 7}]},
      {"path": "Missing", "property": "glow", "keys": [{"time": 0, "value": 9}]},
      {"property": "notAField", "keys": [{"time": 0, "value": 9}]}]})",
                                   "Fade", &error);
  ASSERT_TRUE(clip) << error;
  // The document has no "name", so the name passed to Parse is used.
  EXPECT_EQ(clip->name(), "Fade");
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);

  struct Case {
    bool loop;
    float time, glow;
  };
  // The linear keys rise from 0 to 4 over 2 seconds, a slope of 2, so time 0.5 gives 1. Without
  // looping, time 3 lies past the last key and holds 4; with looping, 2.5 wraps to 0.5 and gives 1
  // again. The expected value changes from one case to the next, so a sample that wrote nothing
  // would not pass.
  for (const Case& c : {Case{false, 0.5f, 1.0f}, Case{false, 3.0f, 4.0f}, Case{true, 2.5f, 1.0f}}) {
    SCOPED_TRACE("time " + std::to_string(c.time) + (c.loop ? " looping" : ""));
    clip->SetLooping(c.loop);
    clip->SampleAnimation(*root, c.time);
    EXPECT_FLOAT_EQ(mine->glow, c.glow);
    // A curve with a single key has the same value at all three times.
    EXPECT_FLOAT_EQ(theirs->other, 7.0f);
    // The child has a "glow" field too, but the curve with the empty path must reach only the
    // root.
    EXPECT_FLOAT_EQ(theirs->glow, 0.0f);  // bindings that find nothing are skipped
  }
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

// Each document must be refused with a reason that contains the given text. Most of these texts
// hold the path of the member, such as 'layers[0].states[1].name', so the index of the faulty
// element is tested along with the message.
TEST_F(AnimationDataTest, BadDataIsRefusedNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;  // part of the reason
  };
  // The cases run from the document's outer shape inwards to parameters, states, transitions,
  // conditions, behaviours and clips. In the last two, length and speed each fit a float, but 1e38
  // / 1e-30 is 1e68 passes per second, far above the float maximum of about 3.4e38; the negative
  // speed shows that the size counts and not the sign.
  const Case controllers[] = {
      {R"([])", "(document)' must be an object"},
      {R"({})", "'layers' is missing"},
      {R"({"layers": []})", "at least one layer"},
      {R"({"layers": [{"states": []}]})", "'layers[0].name' is missing"},
      {R"({"parameters": [{"name": "A", "type": "Word"}], "layers": [{"name": "L"}]})",
       "'parameters[0].type'"},
      {R"({"parameters": [{"name": "A", "type": "Bool"}, {"name": "A", "type": "Int"}], "layers": [{"name": "L"}]})",
       "'parameters[1].name' repeats"},
      {R"({"parameters": [{"name": "A", "type": "Int", "default": 1.5}], "layers": [{"name": "L"}]})",
       "'parameters[0].default' must be a 32-bit integer"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "clip": "Nope"}]}]})",
       "'layers[0].states[0].clip'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S"}, {"name": "S"}]}]})",
       "'layers[0].states[1].name'"},
      {R"({"layers": [{"name": "L", "defaultState": "X", "states": [{"name": "S"}]}]})",
       "'layers[0].defaultState'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "T"}]}]}]})",
       "'layers[0].states[0].transitions[0].to'"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})",
       "'layers[0].states[0].transitions[0].conditions' are needed"},
      {R"({"parameters": [{"name": "T", "type": "Trigger"}],
           "layers": [{"name": "L", "states": [{"name": "S", "transitions": [
             {"to": "S", "conditions": [{"parameter": "T", "mode": "IfNot"}]}]}]}]})",
       "'layers[0].states[0].transitions[0].conditions[0].mode' does not fit"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [
             {"to": "S", "conditions": [{"parameter": "Q", "mode": "If"}]}]}]}]})",
       "names no parameter"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "transitions": [
             {"to": "S", "hasExitTime": true, "duration": -1}]}]}]})",
       "duration' must not be negative"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "speedParameter": "X"}]}]})",
       "names no float parameter"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "behaviours": [{"type": "Animator"}]}]}]})",
       "'layers[0].states[0].behaviours[0].type' names no state behaviour class"},
      {R"({"layers": [{"name": "L", "states": [{"name": "S", "behaviours": [
             {"type": "AnimTestStateProbe", "fields": {"label": 3}}]}]}]})",
       "label"},
      {R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 2, "function": "F"}]}], "layers": [{"name": "L"}]})",
       "'clips[0].length' is shorter"},
      // Passes per second past float range would drive normalized time to infinity.
      {R"({"clips": [{"name": "C", "length": 1e-30}],
           "layers": [{"name": "L", "states": [{"name": "S", "clip": "C", "speed": 1e38}]}]})",
       "'layers[0].states[0].speed' over the clip's length passes the float range"},
      {R"({"clips": [{"name": "C", "length": 1e-30}],
           "layers": [{"name": "L", "states": [{"name": "S", "clip": "C", "speed": -1e38}]}]})",
       "'layers[0].states[0].speed'"},
  };
  for (const Case& c : controllers) {
    SCOPED_TRACE(c.json);
    // Made anew for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(RuntimeAnimatorController::Parse(c.json, "Bad", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // rfind with position 0 matches only at the very start, so this tests that the reason begins
    // with the controller's name.
    EXPECT_EQ(error.rfind("Controller 'Bad': ", 0), 0u) << error;
  }
  // The two keys at time 1 show that equal times are refused as well as falling ones. 1e300 is a
  // valid double but passes the float range, and 5000000000 passes the 32-bit limit of 2147483647.
  // The last document lacks its closing brace and so fails as JSON, before any member is read,
  // which is why only the clip's name is expected.
  const Case clips[] = {
      {R"({"length": -1})", "'length' must not be negative"},
      {R"({"curves": [{"keys": [{"time": 0, "value": 1}]}]})", "'curves[0].property' is missing"},
      {R"({"curves": [{"property": "p", "keys": []}]})", "at least one key"},
      {R"({"curves": [{"property": "p", "keys": [{"time": 1, "value": 0}, {"time": 1, "value": 1}]}]})",
       "'curves[0].keys[1].time' must be later"},
      {R"({"curves": [{"property": "p", "keys": [{"time": 0, "value": "x"}]}]})",
       "'curves[0].keys[0].value'"},
      {R"({"curves": [{"property": "p", "keys": [{"time": 0, "value": 1e300}]}]})", "out of range"},
      {R"({"curves": [{"property": "p", "keys": [{"time": 0, "value": 0}]},
                      {"property": "p", "keys": [{"time": 0, "value": 0}]}]})",
       "'curves[1].property' is animated twice"},
      {R"({"events": [{"time": 0}]})", "'events[0].function' is missing"},
      {R"({"events": [{"time": -0.5, "function": "F"}]})", "'events[0].time' must not be negative"},
      {R"({"events": [{"time": 0, "function": "F", "int": 5000000000}]})", "'events[0].int'"},
      {R"({"length": 1)", "Clip 'Bad'"},
  };
  for (const Case& c : clips) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(AnimationClip::Parse(c.json, "Bad", &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Follows assets through a bundle: loading by name and type, refusal of the wrong type and of bad
// data, and the end of everything loaded on unload.
TEST_F(AnimationDataTest, ControllersAndClipsLoadFromBundles) {
  // Builds one bundle entry; `kind` tells how the bytes are to be read, "controller" or "anim",
  // and the JSON text is copied into the entry.
  auto entry = [](std::string name, std::string kind, std::string_view json) {
    AssetBundleFile::Input in;
    in.name = std::move(name);
    in.kind = std::move(kind);
    in.encoding = AssetBundleFile::Encoding::Json;
    in.bytes.assign(json.begin(), json.end());
    return in;
  };
  // "Pawn" uses "Idle" in two states and leaves state "D" without a clip, to show how the
  // controller lists its clips. "Broken" is well-formed JSON with a number where the layers
  // belong, so writing the bundle succeeds and only loading that asset fails.
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Write({
      entry("Pawn", "controller",
            R"({"clips": [{"name": "Idle", "length": 2, "loop": true}, {"name": "Hit", "length": 1}],
          "layers": [{"name": "Base Layer", "states": [{"name": "A", "clip": "Idle"}, {"name": "B", "clip": "Hit"},
                                                       {"name": "C", "clip": "Idle"}, {"name": "D"}]}]})"),
      entry("Swing", "anim",
            R"({"length": 0.75, "events": [{"time": 0.5, "function": "SetVFXParentToNull"}]})"),
      entry("Broken", "controller", R"({"layers": 3})"),
  }));
  ASSERT_TRUE(bundle);
  auto controller = bundle->LoadAsset<RuntimeAnimatorController>("Pawn");
  ASSERT_TRUE(controller);
  std::vector<std::string> names;
  for (const auto& c : controller->animationClips()) names.push_back(c->name());
  // Four states give three entries: A, B and C in order, with nothing for D.
  EXPECT_EQ(names, (std::vector<std::string>{"Idle", "Hit", "Idle"}));  // per state, repeats kept
  auto swing = bundle->LoadAsset<AnimationClip>("Swing");
  ASSERT_TRUE(swing);
  // The stated length wins over the event at 0.5, which would otherwise set it.
  EXPECT_FLOAT_EQ(swing->length(), 0.75f);
  ASSERT_EQ(swing->events().size(), 1u);
  EXPECT_EQ(swing->events()[0].functionName, "SetVFXParentToNull");
  // The asset exists but is a controller, so asking for it as a clip gives an empty reference.
  EXPECT_FALSE(bundle->LoadAsset<AnimationClip>("Pawn"));
  EXPECT_FALSE(bundle->LoadAsset<RuntimeAnimatorController>("Broken"));
  // A lower bound, which leaves open how many lines the two refused loads log.
  EXPECT_GE(log().Count(LogType::Error), 1u);

  // Unloading everything takes the controller's clips along.
  auto idle = controller->animationClips()[0];
  // `idle` is fetched beforehand because the controller is gone afterwards. The test still holds
  // references to both, and they must turn false all the same: holding one does not keep an
  // unloaded asset alive.
  bundle->Unload(true);
  Frame();
  EXPECT_FALSE(controller);
  EXPECT_FALSE(idle);
}

}  // namespace
}  // namespace engine
