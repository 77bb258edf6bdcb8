/*
 * Drives the match entry's arena loading by scene name inside a booted application, and checks
 * what it leaves behind. Each case runs LoadArenaByName as a routine until it reports its end or
 * the run limit is reached, then compares three results: the arena references the entry holds, the
 * scenes loaded, and the log lines. One case loads normally, one names a scene the build does not
 * hold, and one adds a second root object while the scene loads.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "battle/scene/ArenaReferences.h"
#include "client/ClientScenes.h"
#include "client/CorvaneApp.h"
#include "common/DynamicRef.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "matchmaking/Matchmaker.h"

namespace Corvane {
namespace {

struct ArenaCase {
  const char* what;
  const char* name;
  bool secondRoot;     // the arena scene gets a second root object while it loads
  bool staged;         // its references are found and started
  const char* logged;  // a line the load writes
};
// Found by GoogleTest when it prints a parameter, so a failing case shows its description.
std::ostream& operator<<(std::ostream& out, const ArenaCase& c) { return out << c.what; }

class MatchmakerArenaTest : public ::testing::TestWithParam<ArenaCase> {};

// A start scene with the client's arena and stadium; the match entry sits
// asleep (it would start a match) and its arena routine runs on the
// application object.
TEST_P(MatchmakerArenaTest, TheArenaLoadsOnTopOfTheBattleByNameWithOneRootAndStartedReferences) {
  const ArenaCase& c = GetParam();
  Corvane::Test::AppHarness h;
  h.BootAndStart({"Startup", "HUD", ClientScenes::ForestArena, ClientScenes::Stadium});
  ASSERT_TRUE(h.App() && h.App()->HasFinishedStartRoutines());
  engine::Ref<engine::GameObject> holder = engine::GameObject::Create("BattleScene");
  // Deactivated before the component is added, so the entry's Start gets no chance to run.
  holder->SetActive(false);
  engine::Ref<Matchmaker> entry = holder->AddComponent<Matchmaker>();
  if (c.secondRoot) {
    // The handler is keyed by the holder, which is how RemoveAll finds it after the run. The name
    // check keeps the stadium, which loads too, from getting a stray root.
    engine::SceneManager::sceneLoaded().Add(holder.get(), [](engine::Scene scene, engine::LoadSceneMode) {
      if (scene.name() != ClientScenes::ForestArena) return;
      engine::Ref<engine::GameObject> stray = engine::GameObject::Create("Stray");
      engine::SceneManager::MoveGameObjectToScene(*stray, scene);
    });
  }
  bool ended = false;
  // A static function taking its arguments by value: they live in the coroutine frame across
  // suspensions, which a lambda's captures would not.
  struct Run {
    static engine::Routine Load(engine::Ref<Matchmaker> entry, std::string name, bool* ended) {
      co_await entry->LoadArenaByName(std::move(name));
      *ended = true;
    }
  };
  h.App()->StartCoroutine(Run::Load(entry, c.name, &ended));
  h.RunUntil([&] { return ended; }, 300);
  engine::SceneManager::sceneLoaded().RemoveAll(holder.get());

  EXPECT_EQ(static_cast<bool>(entry->LoadedArena()), c.staged);
  const std::vector<std::string> scenes = h.LoadedSceneNames();
  // Judged by name, not by `staged`: with two roots the scene stays loaded although the entry
  // holds no arena.
  const bool arenaLoaded = std::find(scenes.begin(), scenes.end(), ClientScenes::ForestArena) != scenes.end();
  EXPECT_EQ(arenaLoaded, std::string(c.name) == ClientScenes::ForestArena)
      << ::testing::PrintToString(scenes);
  if (c.staged) {
    EXPECT_TRUE(ended);
    EXPECT_TRUE(entry->LoadedArena()->Started());
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), ClientScenes::Stadium), scenes.end())
        << "the arena loads the stadium under itself";
  }
  const std::vector<std::string> lines = h.LogLines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }))
      << c.logged << "\n"
      << ::testing::PrintToString(lines);
}

// Tests are named by index (0, 1, 2) because the descriptions contain spaces, which GoogleTest
// names do not allow.
INSTANTIATE_TEST_SUITE_P(
    Names, MatchmakerArenaTest,
    ::testing::Values(ArenaCase{"an arena of the build", "Arena_Forest", false, true, ""},
                      ArenaCase{"a name the build holds no scene of", "Arena_Nowhere", false, false,
                                "The arena 'Arena_Nowhere' is not a scene of this build"},
                      ArenaCase{"an arena scene with two root objects", "Arena_Forest", true, true,
                                "Arena_Forest has wrong number of root objects"}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace Corvane
