/*
 * Checks how scenes are loaded, unloaded and made active by comparing a shared trace of events
 * with the expected order. The fixture sets up three build scenes whose builders make a root and a
 * child with a probe each, and adds its own entries for the scene events. Most tests ask for a
 * load, look at the state before anything has happened, run a frame and look again, since a
 * request takes effect in a later frame and not inside the call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AsyncOperation.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/KernelTestSupport.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {

using test::Probe;
using test::trace;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Makes two probes, so "Menu" gives "Menu" and "MenuChild". The root gets its probe before the
// child exists, which is the order the tests expect Awake and OnEnable in.
void BuildRoot(const std::string& name) {
  auto root = GameObject::Create(name);
  root->AddComponent<Probe>();
  auto child = GameObject::Create(name + "Child");
  child->transform().SetParent(&root->transform());
  child->AddComponent<Probe>();
}

class Scenes : public ::testing::Test, public test::KernelTest {
 protected:
  Scenes() {
    EngineConfig config;
    config.buildScenes = {
        {"Assets/Scenes/Startup.unity", [](Scene) { BuildRoot("Startup"); }},
        {"Assets/Scenes/Menu.unity", [](Scene) { BuildRoot("Menu"); }},
        {"Assets/Scenes/HUD.unity", {}},  // registered builder
    };
    Restart(std::move(config));
    // The list entry for HUD carries no builder, so this one, found by the scene's name, supplies
    // the content. Its objects are called "Hud" and "HudChild", unlike the scene.
    SceneManager::RegisterBuilder("HUD", [](Scene) { BuildRoot("Hud"); });
    SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode m) {
      trace().Add("sceneLoaded " + s.name() + (m == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::sceneUnloaded().Add([](Scene s) { trace().Add("sceneUnloaded " + s.name()); });
    SceneManager::activeSceneChanged().Add(
        [](Scene a, Scene b) { trace().Add("activeSceneChanged " + a.name() + "->" + b.name()); });
  }
  // LoadScene only asks for the load, so a frame must run before the scene is there. The trace is
  // cleared afterwards: a test that wants the events of the load itself must call LoadScene and
  // Frame() on its own.
  void LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    SceneManager::LoadScene(name, mode);
    Frame();
    trace().Clear();
  }
};

TEST_F(Scenes, BuildListGivesPathsNamesAndWhatCanBeLoaded) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::ScenePathByBuildIndex(1), "Assets/Scenes/Menu.unity");
  EXPECT_EQ(SceneManager::ScenePathByBuildIndex(3), "");
  EXPECT_EQ(SceneManager::ScenePathByBuildIndex(-1), "");
  EXPECT_TRUE(SceneManager::CanLoad("Menu"));
  EXPECT_TRUE(SceneManager::CanLoad("Assets/Scenes/Menu.unity"));
  EXPECT_FALSE(SceneManager::CanLoad("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  // The two refused loads account for both errors, so the failed CanLoad and the indexes out of
  // range log nothing.
  EXPECT_EQ(log().Count(LogType::Error), 2u);
  EXPECT_EQ(SceneManager::sceneCount(), 1) << "nothing was added";
}

// Records the frame in which a waiter goes on. The operation is taken by value, so the suspended
// coroutine shares its ownership, while resumedAt must outlive the routine.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, int* resumedAt) {
  co_await op;
  *resumedAt = Time::frameCount;
}

class SceneWaiter : public Behaviour {};

TEST_F(Scenes, AsyncLoadEntersTheListAtOnceAndCompletesInALaterFrame) {
  auto host = GameObject::Create("Host");
  // Without this the single load would take the host away, and the waiting routine with it.
  DontDestroyOnLoad(host);
  auto waiter = host->AddComponent<SceneWaiter>();
  auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Single);
  ASSERT_NE(op, nullptr);
  int resumedAt = 0;
  waiter->StartCoroutine(AwaitOperation(op, &resumedAt));
  bool completedEvent = false;
  op->completed.Add([&](AsyncOperation& o) {
    completedEvent = true;
    trace().Add("completed");
    EXPECT_TRUE(o.isDone());
  });

  // This handle is kept across the load: the same value reads as not loaded here and as loaded
  // after the frame.
  const Scene last = SceneManager::GetSceneAt(SceneManager::sceneCount() - 1);
  EXPECT_EQ(last.name(), "Menu");
  EXPECT_EQ(last.buildIndex(), 1);
  EXPECT_FALSE(last.isLoaded());
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(op->progress(), 0.0f);
  EXPECT_THAT(trace().calls, IsEmpty());

  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_TRUE(completedEvent);
  EXPECT_TRUE(last.isLoaded());
  EXPECT_EQ(resumedAt, Time::frameCount) << "waiters resume in the frame of completion";
  // One frame holds the whole sequence: the old scene goes, the active scene changes, the new
  // objects wake, sceneLoaded comes before the operation's completed event, and only then do
  // Start, Update and LateUpdate run.
  EXPECT_THAT(trace().calls,
              ElementsAre("sceneUnloaded ", "activeSceneChanged ->Menu", "Menu.Awake", "Menu.OnEnable",
                          "MenuChild.Awake", "MenuChild.OnEnable", "sceneLoaded Menu single", "completed",
                          "Menu.Start", "MenuChild.Start", "Menu.Update", "MenuChild.Update",
                          "Menu.LateUpdate", "MenuChild.LateUpdate"));
}

TEST_F(Scenes, SingleLoadUnloadsOtherScenesButKeepsThePersistentOne) {
  LoadNow("Startup");
  LoadNow("HUD", LoadSceneMode::Additive);
  auto kept = GameObject::Create("Kept");
  DontDestroyOnLoad(kept);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Startup") << "additive leaves the active scene";
  // "Kept" is in the persistent scene, which sceneCount() leaves out, so Startup and HUD make two.
  EXPECT_EQ(SceneManager::sceneCount(), 2);

  LoadNow("Menu");
  // (the trace was cleared by LoadNow; check the state instead)
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
  EXPECT_TRUE(kept);
  EXPECT_FALSE(GameObject::Find("Startup"));
  EXPECT_FALSE(GameObject::Find("HudChild"));
  EXPECT_EQ(SceneManager::persistentScene().GetRootGameObjects().size(), 1u);
}

TEST_F(Scenes, UnloadedScenesDestroyTheirObjectsWhileMarkedNotLoaded) {
  LoadNow("Startup");
  SceneManager::LoadScene("Menu");
  Frame();
  // The whole tree is disabled before any of it is destroyed. Only() picks entries by how they
  // begin, which is why "sceneUnloaded Startup" is not in this list.
  EXPECT_THAT(trace().Only("Startup"),
              ElementsAre("Startup.OnDisable", "StartupChild.OnDisable", "Startup.OnDestroy",
                          "Startup.sceneUnloadedAtDestroy", "StartupChild.OnDestroy",
                          "StartupChild.sceneUnloadedAtDestroy"));
  EXPECT_THAT(trace().Only("sceneUnloaded"), ElementsAre("sceneUnloaded Startup"));
  EXPECT_THAT(trace().Only("active"), ElementsAre("activeSceneChanged Startup->Menu"));
}

TEST_F(Scenes, SyncLoadTakesEffectBeforeTheNextUpdatePhaseNotInsideTheCall) {
  class Loader : public Behaviour {
   public:
    bool sawMenu = false;
    void Update() override {
      // Asks for the load once, in the second frame, and looks for the result right after the
      // call.
      if (Time::frameCount == 2) {
        SceneManager::LoadScene("Menu");
        sawMenu = static_cast<bool>(GameObject::Find("Menu"));
      }
    }
  };
  auto g = GameObject::Create("L");
  DontDestroyOnLoad(g);
  auto l = g->AddComponent<Loader>();
  Frame();
  Frame();
  EXPECT_FALSE(l->sawMenu);
  EXPECT_FALSE(GameObject::Find("Menu"));
  // Cleared so that the front entry belongs to the third frame, which must begin with the unload
  // and still reach Menu.Update.
  trace().Clear();
  Frame();
  auto& calls = trace().calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "sceneUnloaded ");
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Menu.Update"), calls.end()) << "updated in that frame";
}

TEST_F(Scenes, UnloadRemovesTheSceneWhenDoneAndRefusesTheLastOne) {
  LoadNow("Startup");
  LoadNow("Menu", LoadSceneMode::Additive);
  auto op = SceneManager::UnloadSceneAsync("Menu");
  ASSERT_NE(op, nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 2) << "not inside the call";
  EXPECT_TRUE(GameObject::Find("Menu"));
  Frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::sceneCount(), 1);
  EXPECT_FALSE(GameObject::Find("Menu"));
  EXPECT_THAT(trace().Only("sceneUnloaded"), ElementsAre("sceneUnloaded Menu"));
  // Startup is the only scene left by now, so it is refused, as is a handle to no scene; these two
  // calls give the two errors counted below.
  EXPECT_EQ(SceneManager::UnloadSceneAsync("Startup"), nullptr);
  EXPECT_EQ(SceneManager::UnloadSceneAsync(Scene()), nullptr);
  EXPECT_EQ(log().Count(LogType::Error), 2u);
}

TEST_F(Scenes, ActiveSceneCanBeSetToLoadedScenesOnly) {
  LoadNow("Startup");
  auto op = SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
  // A scene still loading can already be found by name, so the handle is taken before the frame
  // that completes it.
  const Scene menu = SceneManager::GetSceneByName("Menu");
  EXPECT_FALSE(SceneManager::SetActiveScene(menu)) << "still loading";
  Frame();
  EXPECT_TRUE(SceneManager::SetActiveScene(menu));
  EXPECT_THAT(trace().Only("active"), ElementsAre("activeSceneChanged Startup->Menu"));
  // New objects go to the active scene, so this shows that the change took hold.
  EXPECT_EQ(GameObject::Create("New")->scene(), menu);
  EXPECT_EQ(SceneManager::GetSceneByBuildIndex(0).name(), "Startup");
}

class Persistent : public Behaviour {
 public:
  int ticks = 0;
  // Never returns by itself, so it runs until its host goes. The await comes first, so ticks
  // counts resumptions and not the start.
  static Routine Tick(Persistent* self) {
    for (;;) {
      co_await NextFrame{};
      ++self->ticks;
    }
  }
};

TEST_F(Scenes, RoutinesOnPersistentObjectsSurviveSingleLoads) {
  LoadNow("Startup");
  auto app = GameObject::Create("App");
  DontDestroyOnLoad(app);
  auto p = app->AddComponent<Persistent>();
  auto local = GameObject::Create("Local")->AddComponent<Persistent>();
  auto kept = p->StartCoroutine(Persistent::Tick(p.get()));
  // The local object belongs to Startup and goes when Menu is loaded. Tick holds a bare pointer to
  // its component, so the routine has to end with it.
  auto lost = local->StartCoroutine(Persistent::Tick(local.get()));
  LoadNow("Menu");
  Frames(2);
  EXPECT_TRUE(kept.running());
  EXPECT_FALSE(lost.running());
  // One frame inside LoadNow and two from Frames(2) make three resumptions.
  EXPECT_EQ(p->ticks, 3);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(Scenes, UnloadUnusedAssetsCompletesInTheNextFrame) {
  auto op = Resources::UnloadUnusedAssets();
  EXPECT_FALSE(op->isDone());
  Frame();
  EXPECT_TRUE(op->isDone());
  // Read just before the call, so the check does not depend on how many collections ran earlier.
  const int64_t before = GC::collectCount();
  GC::Collect();
  EXPECT_EQ(GC::collectCount(), before + 1);
}

}  // namespace
}  // namespace engine
