/*
 * Boots the full client for each test and loads hero models through the coroutine of
 * WayriderLoader, checking where each one stands, on which layer and with which lights. SetUp
 * waits for startup and the loading screen to finish before it builds the pedestal and the loader.
 * Waiting on loads goes through RunUntil, which steps frames until a condition holds. Load reports
 * that the coroutine ended, not that a hero arrived, so the tests then look at LocalRoot,
 * RemoteRoot and the log.
 */
#include "battle/scene/hero/WayriderLoader.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/AssetLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"

namespace Corvane {
namespace {

using Util = Corvane::Scripts::Util::WayriderConstants;

// The client started against the local gateway with the packed content.
class ArenaLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    h.setup.clientStartup = true;
    h.setup.acceptDownloads = true;
    h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
    h.Boot({"Startup", "LoadScreen", "HUD", "DeadScreen", "AuthScene"});
    engine::SceneManager::LoadScene(0);
    // The checks run from the outermost object inwards: in early frames the app or its asset
    // loader may not exist yet, and the short circuit counts that as not ready.
    ASSERT_TRUE(RunUntil([&] {
      return h.App() && h.App()->AssetLoader && h.App()->AssetLoader->StartComplete() &&
             h.App()->HasFinishedStartRoutines() && h.App()->LoadingScreenFinished;
    }));
    pedestal = engine::GameObject::Create("Pedestal");
    pedestal->transform().SetPosition({0, 0, 4});
    loader = engine::GameObject::Create("Arena")->AddComponent<WayriderLoader>();
    loader->_wayriderPedestal = pedestal;
  }
  // Frames with a little real time each (the downloads run on threads) until pred; false after 15 s.
  bool RunUntil(const std::function<bool()>& pred) {
    // Wall clock sets the limit, not a number of frames: a pass steps the game by 0.02 but sleeps
    // for just 0.3 ms.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      h.Frame(0.02f);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }
  bool Load(const char* id, bool local) {
    engine::RoutineHandle run = loader->StartCoroutine(loader->CreateArenaCharacter(id, local));
    // True also for a load that failed: the unknown hero below ends its coroutine and leaves
    // LocalRoot empty.
    return RunUntil([&] { return !run.running(); });
  }
  std::size_t Errors() const {
    std::size_t n = 0;
    // Counts log lines of whatever severity that contain the loader's name.
    for (const auto& l : h.LogLines()) n += l.find("WayriderLoader") != std::string::npos ? 1 : 0;
    return n;
  }

  Corvane::Test::AppHarness h;
  engine::Ref<engine::GameObject> pedestal;
  engine::Ref<WayriderLoader> loader;
};

TEST_F(ArenaLoading, BothHeroesLoadOntoThePedestalEachOnItsSideAndStayHiddenUntilShown) {
  ASSERT_TRUE(Load(Util::RukanId, true));
  ASSERT_TRUE(loader->LocalRoot);
  EXPECT_FALSE(loader->LocalRoot->gameObject().activeSelf());
  ASSERT_TRUE(Load(Util::DolmakId, false));
  ASSERT_TRUE(loader->RemoteRoot);
  EXPECT_FALSE(loader->LocalRoot->gameObject().activeSelf()) << "hidden again by the opponent's load";
  ASSERT_TRUE(loader->_localInfo);
  EXPECT_EQ(loader->_localInfo->WayriderId, Util::RukanId);
  EXPECT_EQ(loader->_remoteInfo->WayriderId, Util::DolmakId);
  struct Side {
    engine::Ref<WayriderRoot> root;
    const char* layer;
  };
  for (const Side& s : {Side{loader->LocalRoot, WayriderLoader::LocalLayer},
                        Side{loader->RemoteRoot, WayriderLoader::RemoteLayer}}) {
    SCOPED_TRACE(s.layer);
    EXPECT_TRUE(s.root->Found);
    EXPECT_EQ(s.root->transform().position(), (engine::Vector3{0, 0, 4}));
    EXPECT_EQ(s.root->FaceAnimator->gameObject().layer(), engine::Layers::NameToLayer(s.layer));
  }
  // LocalLights belong to the local side, so the same list is lit on one hero and dark on the
  // other.
  EXPECT_TRUE(loader->LocalRoot->LocalLights[0]->gameObject().activeSelf());
  EXPECT_FALSE(loader->RemoteRoot->LocalLights[0]->gameObject().activeSelf());
  EXPECT_EQ(Errors(), 0u);

  loader->DisableWRRoot(false);
  h.Frames(5);
  EXPECT_TRUE(loader->LocalRoot->gameObject().activeInHierarchy());
  EXPECT_EQ(loader->LocalRoot->FaceAnimator->currentStateName(0), "Idle") << "both stand in their idle pose";
  EXPECT_EQ(loader->RemoteRoot->FaceAnimator->currentStateName(0), "Idle");
}

TEST_F(ArenaLoading, AnUnknownHeroEndsItsLoadWithOneError) {
  // A well-formed id that matches no hero: the load must still end within the time limit.
  ASSERT_TRUE(Load("00000000-0000-0000-0000-000000000000", true));
  EXPECT_FALSE(loader->LocalRoot);
  EXPECT_EQ(Errors(), 1u);
}

}  // namespace
}  // namespace Corvane
