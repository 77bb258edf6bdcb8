// The expansion-file gate before the first scene: the probe, the fetch, the
// wait and the hand-over to "Startup".
#include "device/CorvaneObbDownloader.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "common/SceneOverrides.h"
#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"

namespace Corvane {
namespace {

// Counts fetch requests but delivers nothing; a test makes the file appear with MountProbe.
class FakeDownloader : public IExpansionFileDownloader {
 public:
  bool IsAvailable() const override { return available; }
  void FetchExpansionFile() override { ++fetches; }
  bool available = true;
  int fetches = 0;
};

// A stage whose build scenes are the gate's scene and both start-up
// variants, a platform downloader, and the probe mounted on demand.
class ObbGateTest : public ::testing::Test {
 protected:
  ObbGateTest()
      : stage(Corvane::Test::Stage::Options{
            .buildScenes = {{"Gate", {}}, {"Startup", {}}, {"Startup_Landscape", {}}}}) {
    // The downloader is static, so the destructor has to take it out again for later tests.
    CorvaneObbDownloader::SetPlatformDownloader(downloader);
    engine::SceneManager::LoadScene("Gate");
    stage.Frame();
  }
  ~ObbGateTest() override {
    CorvaneObbDownloader::SetPlatformDownloader(nullptr);
    // Unloaded so that a later test does not find the probe already present.
    if (probe) probe->Unload(true);
  }
  void MountProbe() {
    // The name must equal TestResourcePath. The content does not matter, since the gate only
    // checks that the resource loads.
    probe = engine::AssetBundle::LoadFromMemory(engine::AssetBundleFile::Write(
        {{"TestResource", "text", engine::AssetBundleFile::Encoding::Raw, {'o', 'k'}}}));
    ASSERT_TRUE(probe);
    engine::Resources::Mount(probe);
  }
  engine::Ref<CorvaneObbDownloader> AddGate(engine::Ref<Tolvar::SceneOverrides> overrides = {}) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Gate");
    // Kept inactive until the preference is set, so the gate does not start without it.
    object->SetActive(false);
    engine::Ref<CorvaneObbDownloader> gate = object->AddComponent<CorvaneObbDownloader>();
    gate->SceneOverridesPref = overrides;
    object->SetActive(true);
    return gate;
  }
  std::string ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

  Corvane::Test::Stage stage;
  std::shared_ptr<FakeDownloader> downloader = std::make_shared<FakeDownloader>();
  engine::Ref<engine::AssetBundle> probe;
};

TEST_F(ObbGateTest, AProbeInPlaceOrNoDownloaderGoesStraightToStartup) {
  // The probe case runs first, while the downloader is still available, so it shows that the probe
  // alone is enough. The second pass makes the downloader unavailable for the rest of the test.
  for (bool withProbe : {true, false}) {
    SCOPED_TRACE(withProbe ? "probe present" : "no downloader");
    if (withProbe) {
      MountProbe();
    } else {
      downloader->available = false;
    }
    // The first pass ends in Startup, so the second has to return to the gate's scene for its
    // check to mean anything.
    engine::SceneManager::LoadScene("Gate");
    stage.Frame();
    engine::Ref<CorvaneObbDownloader> gate = AddGate();
    stage.Frames(2);
    EXPECT_FALSE(gate) << "the gate destroys itself";
    EXPECT_EQ(ActiveScene(), "Startup");
    EXPECT_EQ(downloader->fetches, 0);
    // Without this the second pass would still find the probe and not test the missing downloader.
    // Clearing the reference also keeps the destructor from unloading it twice.
    if (probe) probe->Unload(true);
    probe = {};
  }
}

TEST_F(ObbGateTest, AMissingProbeIsFetchedOnceAndStartupFollowsASecondAfterItAppears) {
  engine::Ref<CorvaneObbDownloader> gate = AddGate();
  stage.Frames(10);
  EXPECT_EQ(downloader->fetches, 1);
  // Pause and resume while it waits: no second routine, no second fetch.
  stage.engine().SetApplicationPause(true);
  // The resume calls OnApplicationPause(false), which finds the routine still running and leaves
  // it alone.
  stage.engine().SetApplicationPause(false);
  stage.Frames(10);
  EXPECT_EQ(downloader->fetches, 1);
  EXPECT_EQ(ActiveScene(), "Gate");
  MountProbe();
  stage.Frames(45, 0.02f);  // 0.9 s after the probe appeared
  EXPECT_EQ(ActiveScene(), "Gate");
  EXPECT_TRUE(gate);
  // Another 10 frames of 0.02 s bring the total to 1.1 s, past the gate's 1 second wait.
  stage.Frames(10, 0.02f);
  EXPECT_EQ(ActiveScene(), "Startup");
  EXPECT_FALSE(gate);
}

TEST_F(ObbGateTest, ALandscapePreferenceLoadsTheLandscapeVariant) {
  MountProbe();
  engine::Ref<Tolvar::SceneOverrides> overrides = engine::DataAsset::CreateInstance<Tolvar::SceneOverrides>();
  overrides->SetName("SceneOverrides");
  // Forced, so the result does not depend on the orientation of the machine running the test.
  overrides->OrientationSetting = Tolvar::SceneOverrides::OrientationBehavior::ForceLandscape;
  AddGate(overrides);
  stage.Frames(2);
  EXPECT_EQ(ActiveScene(), "Startup_Landscape");
}

}  // namespace
}  // namespace Corvane
