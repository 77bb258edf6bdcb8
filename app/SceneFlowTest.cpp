/*
 * Drives the application object through whole scene changes: full and additive starts, overlays,
 * the back stack, landscape variants and restart. The SceneFlow fixture boots a harness with a
 * list of scenes and ends with the first scene up; the options in h.setup are therefore written
 * before Start. Tests then step frames until a condition holds and compare the names of the loaded
 * scenes. The Intent test at the end covers the extras alone and needs no application.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "client/CorvaneApp.h"
#include "common/App.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace Corvane::Test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SceneFlow : public ::testing::Test {
 protected:
  // A scene's place in the list is its build index, counted from 0.
  void Start(std::vector<std::string> scenes = {"Startup", "LoadScreen", "HUD", "Menu", "LockedScene", "Overlay"}) {
    h.BootAndStart(scenes);
    ASSERT_TRUE(h.App());
    ASSERT_TRUE(h.App()->LoadingScreenFinished);
    app = h.App();
    // Subscribed after the boot, so the count starts with the first change a test makes itself.
    app->DuringSceneTransition.Add([this] { ++transitions; });
  }
  AppHarness h;
  engine::Ref<CorvaneApp> app;
  int transitions = 0;
};

TEST_F(SceneFlow, AFullChangeKeepsTheLoadSceneUntilEveryLockIsReturnedThenFreesMemory) {
  h.setup.memoryClearService = true;
  h.setup.appPrefs = [](Tolvar::AppPreferences& p) { p.ClearMemoryOnSceneTransitions = true; };
  Start();
  // Drops what the boot wrote, so the exact comparison below sees this change's entries only.
  AppTrace().clear();
  Tolvar::Intent intent("LockedScene");
  intent.PutExtra(Tolvar::Intent::ReloadBundles, std::string());
  engine::RoutineHandle change = app->StartScene(intent);
  EXPECT_FALSE(app->LoadingScreenFinished);

  // The scene's component takes a second lock when it starts.
  ASSERT_TRUE(h.RunUntil([] { return !LockTaker::Held().empty(); }));
  EXPECT_EQ(transitions, 1);
  EXPECT_THAT(AppTrace(), ElementsAre("memoryClear(true)"));
  // The change must hold for as long as the lock is out, so several frames pass before the state
  // is checked.
  h.Frames(10);
  EXPECT_TRUE(change.running()) << "the change waits for the other lock";
  // The old HUD is already gone while the load scene still stands beside the new scene.
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("LoadScreen", "LockedScene"));
  EXPECT_EQ(app->LoadScreenLockCount(), 1u);
  EXPECT_FALSE(app->LoadingScreenFinished);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LockedScene");
  EXPECT_FLOAT_EQ(app->SceneLoadProgress, 1.0f);

  // Returns the last lock, which is what lets the load scene go.
  LockTaker::Held().front()->Dispose();
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("LockedScene"));
  EXPECT_EQ(app->LoadScreenLockCount(), 0u);
  // The flag can turn true before the change routine itself has ended, hence one more frame.
  h.Frame();
  EXPECT_TRUE(change.done()) << "the first caller resumes once the load scene is gone";
  EXPECT_EQ(app->Intent.SceneName(), "LockedScene");
  // The entries are the HUD of the boot and LockedScene.
  ASSERT_EQ(app->BackStack().size(), 2u);
}

TEST_F(SceneFlow, WithoutTheMemorySwitchNoClearRoutineRuns) {
  // The service is installed but ClearMemoryOnSceneTransitions is not switched on, so a missing
  // trace entry is due to the preference and not to an absent service.
  h.setup.memoryClearService = true;
  Start();
  AppTrace().clear();
  app->StartScene("Menu");
  // The flag alone does not tell which scene the loading ended for, so the intent's name is asked
  // as well.
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  EXPECT_THAT(AppTrace(), Not(Contains("memoryClear(false)")));
  EXPECT_THAT(AppTrace(), Not(Contains("memoryClear(true)")));
}

TEST_F(SceneFlow, AnAdditiveStartLoadsBesideTheSceneAndCarriesTheExtrasOver) {
  Start();
  app->Intent.PutExtra("MatchId", std::string("m1"));
  app->Intent.PutExtra("MainMenuSnap", std::string("store"));
  Tolvar::Intent island("Menu");
  island.PutExtra("MainMenuSnap", std::string("decks"));
  app->StartScene(island, true, true);
  EXPECT_EQ(app->LoadScreenLockCount(), 0u);
  ASSERT_TRUE(h.RunUntil([&] { return engine::SceneManager::GetSceneByName("Menu").isLoaded(); }));
  // Gives an unwanted unload or transition a few frames to show up.
  h.Frames(4);
  EXPECT_EQ(transitions, 0);
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD", "Menu"));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "HUD");
  // Read from the caller's own intent: the carried extras arrive in the map it holds, not in a
  // private copy.
  EXPECT_EQ(island.TryGetExtra<std::string>("MatchId").second, "m1");
  // Both intents have this key, and the new intent's value wins; carrying over only fills in
  // missing keys.
  EXPECT_EQ(island.TryGetExtra<std::string>("MainMenuSnap").second, "decks");
  std::vector<std::string> keys;
  for (const auto& [k, v] : island) keys.push_back(k);
  // The intent's own key keeps its first place and the carried one is appended.
  EXPECT_THAT(keys, ElementsAre("MainMenuSnap", "MatchId"));
}

TEST_F(SceneFlow, OverlayAndBackStack) {
  Start();
  app->StartScene("Menu");
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  // Set on the current intent and not passed to OpenOverlay, so the overlay can only have it by
  // carrying over.
  app->Intent.PutExtra("MatchId", std::string("m2"));

  app->OpenOverlay("Overlay");
  EXPECT_EQ(app->CurrentOverlay(), "Overlay");
  ASSERT_TRUE(h.RunUntil([&] { return engine::SceneManager::GetSceneByName("Overlay").isLoaded(); }));
  EXPECT_EQ(app->Intent.SceneName(), "Overlay");
  EXPECT_EQ(app->Intent.TryGetExtra<std::string>("MatchId").second, "m2");
  EXPECT_EQ(app->BackStack().size(), 2u) << "an overlay is not added to the back stack";

  // GoBack with an overlay open closes it only: the current intent stays the overlay's.
  app->GoBack();
  h.Frames(4);
  EXPECT_EQ(app->CurrentOverlay(), "");
  EXPECT_EQ(app->Intent.SceneName(), "Overlay");
  EXPECT_FALSE(engine::SceneManager::GetSceneByName("Overlay").IsValid());
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Menu"));

  // The next GoBack reloads the last scene of the back stack.
  app->GoBack();
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Menu"));
  // Still HUD and Menu: the reload leaves one entry for Menu instead of adding a third.
  EXPECT_EQ(app->BackStack().size(), 2u);

  // Back to HUD, then nothing is left: quit.
  app->GoBack();
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "HUD"; }));
  // Only HUD is left, so the next GoBack has no earlier scene to return to.
  EXPECT_EQ(app->BackStack().size(), 1u);
  EXPECT_FALSE(engine::Application::quitRequested());
  app->GoBack();
  h.Frame();
  EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(SceneFlow, ASecondOverlayIsAnAssertionAndTakesTheName) {
  Start();
  app->OpenOverlay("Overlay");
  ASSERT_TRUE(h.RunUntil([&] { return engine::SceneManager::GetSceneByName("Overlay").isLoaded(); }));
  app->OpenOverlay("Menu");
  // The assertion is logged and the call goes on: the second overlay still loads.
  EXPECT_TRUE(AnyLineHas(h.LogLines(), "Attempt to open second overlay when one exists. Unsupported."));
  EXPECT_EQ(app->CurrentOverlay(), "Menu");
  ASSERT_TRUE(h.RunUntil([&] { return engine::SceneManager::GetSceneByName("Menu").isLoaded(); }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD", "Overlay", "Menu")) << "the first overlay stays loaded";
  app->StartScene("HUD");
  EXPECT_EQ(app->CurrentOverlay(), "") << "any scene start forgets the overlay";
}

TEST_F(SceneFlow, FinishAndClearBackStack) {
  Start();
  Tolvar::Intent stray("Menu");
  // The back stack holds only the intent of the boot, so one that was never started is not found.
  EXPECT_FALSE(app->Finish(stray));
  EXPECT_TRUE(app->Finish());
  EXPECT_TRUE(app->BackStack().empty());
  // Puts an entry on the stack again, so that ClearBackStack has something to remove.
  app->StartScene("Menu");
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  app->ClearBackStack();
  EXPECT_TRUE(app->BackStack().empty());
}

TEST_F(SceneFlow, ForcedLandscapeLoadsTheVariantWhenTheBuildHasIt) {
  h.setup.orientation = Tolvar::SceneOverrides::OrientationBehavior::ForceLandscape;
  // LoadScreen and HUD have a landscape twin in this list and Menu has none, which covers both the
  // variant and the fallback.
  Start({"Startup", "LoadScreen", "LoadScreen_Landscape", "HUD", "HUD_Landscape", "Menu"});
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD_Landscape"));
  EXPECT_TRUE(Tolvar::SceneOverrides::IsLandscapeMode());
  app->StartScene("Menu");
  // Looks in the middle of the change, while the load scene is still up.
  h.Frames(2);
  EXPECT_THAT(h.LoadedSceneNames(), Contains("LoadScreen_Landscape"));
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Menu")) << "no landscape variant of Menu: the name itself";
}

TEST_F(SceneFlow, PreferringBuiltInScenesLoadsTheLastMatchingBuildIndex) {
  h.setup.appPrefs = [](Tolvar::AppPreferences& p) { p.PreferBuiltInScenes = true; };
  Start({"Startup", "LoadScreen", "HUD", "Menu", "HUD"});
  ASSERT_EQ(h.LoadedSceneNames().size(), 1u);
  // HUD stands at the indices 2 and 4 and its name cannot tell them apart, so the build index is
  // compared.
  EXPECT_EQ(engine::SceneManager::GetSceneAt(0).buildIndex(), 4);
}

TEST_F(SceneFlow, AnUnknownSceneIsAnAssertion) {
  Start();
  app->StartScene("Nowhere");
  h.Frames(20);
  EXPECT_TRUE(AnyLineHas(h.LogLines(), "Unable to load scene 'Nowhere'"));
}

TEST_F(SceneFlow, AnAdditiveLoadSceneUnloadsEveryOtherSceneFirst) {
  Start();
  app->StartScene("Menu", true, false, true);
  h.Frames(2);
  // Unlike the plain additive start, this one counts as a transition.
  EXPECT_EQ(transitions, 1);
  ASSERT_TRUE(h.RunUntil([&] { return app->LoadingScreenFinished && app->Intent.SceneName() == "Menu"; }));
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("Menu"));
}

TEST_F(SceneFlow, RestartDestroysEverySurvivorNotMarkedAndStartsAgain) {
  Start();
  // Both objects outlive scene loads and differ only in the marker component, so the marker alone
  // decides which one survives the restart.
  engine::Ref<engine::GameObject> keep = engine::GameObject::Create("Keep");
  keep->AddComponent<Tolvar::App::DoNotDestroyDuringRestart>();
  engine::DontDestroyOnLoad(keep);
  engine::Ref<engine::GameObject> drop = engine::GameObject::Create("Drop");
  engine::DontDestroyOnLoad(drop);
  int restarts = 0;
  app->OnAppRestart.Add([&] { ++restarts; });
  // This reference turns empty when the old application object is destroyed, which is how the test
  // sees it go.
  const engine::Ref<CorvaneApp> old = app;

  app->RestartEverything();
  EXPECT_EQ(restarts, 1);
  ASSERT_TRUE(h.RunUntil([&] { return !old; }));
  EXPECT_TRUE(keep);
  EXPECT_FALSE(drop);
  EXPECT_FALSE(engine::GameObject::Find("Restarter"));
  // Asks the harness anew, since app still refers to the destroyed object.
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->LoadingScreenFinished; }));
  EXPECT_FALSE(h.App() == old);
  EXPECT_THAT(h.LoadedSceneNames(), ElementsAre("HUD"));
  EXPECT_EQ(h.App()->BackStack().size(), 1u) << "the new application object starts from nothing";
}

TEST(Intent, ExtrasKeepTheirOrderAndTheGivenMap) {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  Tolvar::Intent intent("HUD", extras);
  // Compares addresses: the intent uses the given map itself and not a copy.
  EXPECT_EQ(&intent.Extras(), extras.get());
  intent.Add("MatchId", std::string("m"));
  EXPECT_THROW(intent.Add("MatchId", std::string("again")), std::invalid_argument);
  // Add refuses a key that exists, while PutExtra replaces its value, here even a text by a
  // number.
  intent.PutExtra("MatchId", 7);
  intent.Add("Snap", std::any());
  EXPECT_EQ(intent.TryGetExtra<int32_t>("MatchId"), std::make_pair(true, int32_t{7}));
  EXPECT_EQ(intent.TryGetExtra<std::string>("MatchId"), std::make_pair(true, std::string()))
      << "present but not a text: an empty value";
  EXPECT_EQ(intent.TryGetExtra<int32_t>("Missing"), std::make_pair(false, int32_t{0}));
  EXPECT_EQ(Tolvar::Intent::ValueText(*intent.Extras().Find("Snap")), "null");
  // Copy initialisation on purpose: it compiles only while a scene name converts to an intent
  // implicitly.
  Tolvar::Intent fromName = std::string("Menu");
  EXPECT_TRUE(fromName.Extras().empty());
  EXPECT_FALSE(fromName == Tolvar::Intent("Menu")) << "intents compare by identity";
}

}  // namespace
}  // namespace Corvane::Test
