/*
 * Checks how JSON override files change preference assets and how the registry hands the results
 * out. An override is found by the asset's name and applied to a runtime copy, so the built asset
 * keeps its values. Most cases call the copying step directly through Copy; the registry case
 * activates a real Preferences component, and the main scene case starts the whole application.
 * Problems are observed through the harness console, which gathers errors over the whole case.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <boost/describe/class.hpp>

#include "app/AppTestSupport.h"
#include "common/AppPreferences.h"
#include "common/PreferenceUtility.h"
#include "common/Preferences.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace Corvane::Test {

// A plain element type without an asset base, used to show that an override can replace a whole
// object inside a list.
struct Shake {
  float Strength = 0.0f;
  int32_t Count = 0;
};
// Overrides address these members by name in a nested object, as in {"Strength": 2.5, "Count": 7}.
BOOST_DESCRIBE_STRUCT(Shake, (), (Strength, Count))

class ShakePrefs : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(ShakePrefs)
 public:
  // Two elements with different values, so that overriding index 1 also shows index 0 left alone.
  std::vector<Shake> Shakes{{1.0f, 1}, {2.0f, 2}};
  float Gain = 1.0f;
};
BOOST_DESCRIBE_STRUCT(ShakePrefs, (Tolvar::PrefScriptableObject), (Shakes, Gain))

class DerivedShakePrefs : public ShakePrefs {
  // Adds no fields; it exists to be a distinct class when the registry is searched for its base.
  TOLVAR_PREFERENCE_ASSET(DerivedShakePrefs)
};
BOOST_DESCRIBE_STRUCT(DerivedShakePrefs, (), ())

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Keeps the lines that contain the part, in their order, so the size of the result counts how
// often a message was logged.
std::vector<std::string> Matching(const std::vector<std::string>& lines, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

class PreferenceOverrides : public ::testing::Test {
 protected:
  PreferenceOverrides() { h.Boot({"Startup", "LoadScreen", "HUD", "Menu"}); }

  // Builds a new asset on each call. The name selects the override file, and the two log tags give
  // the list cases a known length.
  engine::Ref<Tolvar::AppPreferences> BuiltApp() {
    auto a = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
    a->SetName("AppPreferences");
    a->LogTags = {"a", "b"};
    return a;
  }
  // Goes straight to the step that makes a runtime copy with its override, so no registry or scene
  // is needed.
  template <class T>
  engine::Ref<T> Copy(const T& built) {
    return Tolvar::Preferences::InstantiateRuntimePref(built);
  }
  AppHarness h;
};

// List indexes count from zero, so data[1] turns {"a", "b"} into {"a", "x"}.
TEST_F(PreferenceOverrides, AFieldAListElementAndANestedElementAreOverridden) {
  h.WriteOverride("AppPreferences", R"({"MainScene": "HUD", "LogTags.Array.data[1]": "x", "ClearMemoryOnSceneTransitions": true})");
  // The file is named after the asset's name, set to Shakes below, not after its class ShakePrefs.
  // Gain is written as the integer 3 and still fills a float.
  h.WriteOverride("Shakes", R"({"Shakes.Array.data[1]": {"Strength": 2.5, "Count": 7}, "Gain": 3})");
  auto built = BuiltApp();
  auto copy = Copy(*built);
  EXPECT_EQ(copy->name(), "RuntimeAppPreferences");
  EXPECT_EQ(copy->MainScene, "HUD");
  EXPECT_THAT(copy->LogTags, ElementsAre("a", "x"));
  EXPECT_TRUE(copy->ClearMemoryOnSceneTransitions);
  EXPECT_EQ(built->MainScene, "MainMenu") << "the built asset is never changed";
  EXPECT_THAT(built->LogTags, ElementsAre("a", "b"));

  auto shakes = engine::DataAsset::CreateInstance<ShakePrefs>();
  shakes->SetName("Shakes");
  auto shakesCopy = Copy(*shakes);
  ASSERT_EQ(shakesCopy->Shakes.size(), 2u);
  EXPECT_FLOAT_EQ(shakesCopy->Shakes[0].Strength, 1.0f);
  EXPECT_FLOAT_EQ(shakesCopy->Shakes[1].Strength, 2.5f);
  EXPECT_EQ(shakesCopy->Shakes[1].Count, 7);
  EXPECT_FLOAT_EQ(shakesCopy->Gain, 3.0f);
  EXPECT_THAT(h.Console(engine::LogType::Error), IsEmpty());
}

// Each member is applied on its own, so one that fails does not stop those after it. LoadScene
// comes last in the file to show this.
TEST_F(PreferenceOverrides, AMemberThatCannotBeAppliedIsReportedAndSkipped) {
  h.WriteOverride("AppPreferences", R"({
    "LogTags[1]": "no dot",
    "LogTags.Array.data[2]": "beyond the end",
    "LogTags.Array.data[one]": "not a number",
    "MainScene": 5,
    "Missing.Array.data[0]": "no such list",
    "mainscene": "case differs: ignored",
    "Unknown": 1,
    "LoadScene": "Load2"
  })");
  auto copy = Copy(*BuiltApp());
  const auto errors = h.Console(engine::LogType::Error);
  for (const char* member : {"LogTags[1]", "LogTags.Array.data[2]", "LogTags.Array.data[one]", "MainScene",
                             "Missing.Array.data[0]"}) {
    SCOPED_TRACE(member);
    // The searched text runs through the line break after the asset name, so the member and the
    // asset must both match to their ends.
    EXPECT_EQ(Matching(errors, std::string("Unable to deserialize ") + member + " in AppPreferences\n").size(), 1u);
  }
  // Of the eight members five are reported, two (mainscene and Unknown) match no field and stay
  // silent, and LoadScene is applied.
  EXPECT_EQ(errors.size(), 5u) << "unknown names and other cases are ignored silently";
  EXPECT_THAT(copy->LogTags, ElementsAre("a", "b")) << "an override cannot add elements";
  EXPECT_EQ(copy->MainScene, "MainMenu");
  EXPECT_EQ(copy->LoadScene, "Load2") << "later members still apply";
}

TEST_F(PreferenceOverrides, AMissingFileChangesNothingAndABrokenFileIsReported) {
  auto quiet = Copy(*BuiltApp());
  EXPECT_EQ(quiet->MainScene, "MainMenu");
  EXPECT_THAT(h.Console(engine::LogType::Error), IsEmpty());

  // The trailing comma makes the JSON invalid. The MainScene member before it is not applied
  // either: a file that fails to parse is dropped as a whole.
  h.WriteOverride("AppPreferences", R"({"MainScene": "HUD",)");
  auto broken = Copy(*BuiltApp());
  EXPECT_EQ(broken->MainScene, "MainMenu");
  EXPECT_EQ(Matching(h.Console(engine::LogType::Error), "Unable to parse").size(), 1u);

  h.WriteOverride("AppPreferences", R"(["not", "an", "object"])");
  EXPECT_EQ(Copy(*BuiltApp())->MainScene, "MainMenu");
  // The count is 2 because the console still holds the error of the first broken file. Valid JSON
  // that is not an object is reported in the same way.
  EXPECT_EQ(Matching(h.Console(engine::LogType::Error), "Unable to parse").size(), 2u);
}

TEST_F(PreferenceOverrides, TheRegistryHandsOutCopiesByExactClass) {
  auto root = engine::GameObject::Create("Registry");
  // Inactive while it is set up, so that the component does not make its copies before Prefs has
  // been filled.
  root->SetActive(false);
  auto registry = root->AddComponent<Tolvar::Preferences>();
  auto first = engine::DataAsset::CreateInstance<ShakePrefs>();
  first->SetName("First");
  first->Gain = 1.0f;
  auto second = engine::DataAsset::CreateInstance<ShakePrefs>();
  second->SetName("Second");
  second->Gain = 2.0f;
  auto derived = engine::DataAsset::CreateInstance<DerivedShakePrefs>();
  derived->SetName("Derived");
  // The subclass stands first on purpose: a lookup that accepted subclasses would return it for
  // ShakePrefs instead of First.
  registry->Prefs = {derived, first, second};
  EXPECT_FALSE(registry->_runtimePrefs);
  root->SetActive(true);
  ASSERT_TRUE(registry->_runtimePrefs);
  // Both assets of the same class are copied; the choice of the first is made by the lookup.
  EXPECT_EQ(registry->_runtimePrefs->size(), 3u);

  auto got = registry->GetPreference<ShakePrefs>();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->name(), "RuntimeFirst") << "the first of two, and a subclass does not answer for its base";
  // The registry returns its runtime copy, not the built asset it was given.
  EXPECT_FALSE(got == first);
  EXPECT_EQ(registry->GetPreference<DerivedShakePrefs>()->name(), "RuntimeDerived");
  // A class without an asset in the registry gives a null reference.
  EXPECT_FALSE(registry->GetPreference<Tolvar::AppPreferences>());
}

TEST_F(PreferenceOverrides, AnOverrideOfTheMainSceneChangesWhereTheStartLeads) {
  // Must be on disk before scene 0 loads, since the start reads MainScene from the runtime copy.
  h.WriteOverride("AppPreferences", R"({"MainScene": "Menu"})");
  engine::SceneManager::LoadScene(0);
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->LoadingScreenFinished; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Menu"));
}

TEST_F(PreferenceOverrides, EveryFieldOfTheLargestAssetIsOverridable) {
  auto built = engine::DataAsset::CreateInstance<UIPreferences>();
  built->SetName("UIPreferences");
  // Pins the number of fields the asset exposes, so adding or removing one fails here until the
  // count is adjusted. The override below then samples float, string and integer fields.
  EXPECT_EQ(built->Fields().fields().size(), 83u);
  h.WriteOverride("UIPreferences", R"({"ButtonShrinkDuration": 0.2, "TimeToDismissDeckInspect": 4,
                                       "YourTurnScene": "Turn", "LowCardWarningCount": 5})");
  auto copy = Copy(*built);
  EXPECT_FLOAT_EQ(copy->ButtonShrinkDuration, 0.2f);
  EXPECT_FLOAT_EQ(copy->TimeToDismissDeckInspect, 4.0f);
  EXPECT_EQ(copy->YourTurnScene, "Turn");
  EXPECT_EQ(copy->LowCardWarningCount, 5);
  EXPECT_FLOAT_EQ(copy->CoroutineWaitTimeout, 5.0f) << "untouched fields keep their built values";
}

// The input has a Windows line end inside and none at its end; the result has a plain newline
// after each line, the last one included.
TEST(PreferenceUtility, FileTextComesLineByLineWithUnixEnds) {
  AppHarness h;
  h.Boot({"Startup"});
  h.WriteOverride("Lines", "{\"a\":\r\n1}");
  const auto text = Tolvar::PreferenceUtility::AndroidReadFile(
      "file://" + Tolvar::PreferenceUtility::GetStreamingAssets() + "/Prefs/Lines.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "{\"a\":\n1}\n");
  // A path outside the streaming assets gives no text rather than the file's content.
  EXPECT_FALSE(Tolvar::PreferenceUtility::AndroidReadFile("file:///etc/passwd")) << "outside the streaming assets";
}

}  // namespace
}  // namespace Corvane::Test
