#include <filesystem>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "app/WayriderConstants.h"
#include "battle/scene/hero/Blinking.h"
#include "battle/scene/hero/FaceFxTrack.h"
#include "battle/scene/hero/LookAtParams.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "engine/AssetBundle.h"
#include "engine/Instantiate.h"
#include "engine/animation/Animator.h"
#include "engine/timeline/PlayableDirector.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Util = Corvane::Scripts::Util::WayriderConstants;

// The packed downloadable content, once for the file's tests.
class HeroContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = fs::temp_directory_path() / ("hero-content-" + std::to_string(::getpid()));
    Corvane::Test::Stage stage;
    packed_ = packer::Pack(source_tree::Path("content/downloadable"), out_);
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  engine::Ref<engine::AssetBundle> Open(const std::string& heroId) {
    for (const auto& b : packed_.bundles)
      if (b.name == "wr" + heroId) return engine::AssetBundle::LoadFromFile(b.path.string());
    ADD_FAILURE() << "no bundle for " << heroId;
    return {};
  }

  static inline fs::path out_;
  static inline packer::PackResult packed_;
  Corvane::Test::Stage stage_;
};

TEST_F(HeroContent, BothHeroModelsCarryTheirAnimatorTimelinesFaceAndLookSettings) {
  struct Case {
    const char* id;
    const char* greeting;
  };
  for (const Case& c : {Case{Util::RukanId, "Rukan_Greeting"}, Case{Util::DolmakId, "Dolmak_Greeting"}}) {
    SCOPED_TRACE(c.id);
    stage_.log().ClearConsole();
    engine::Ref<engine::AssetBundle> bundle = Open(c.id);
    ASSERT_TRUE(bundle);
    engine::Ref<engine::GameObject> prefab = bundle->LoadAsset<engine::GameObject>("ArenaPrefab");
    ASSERT_TRUE(prefab);
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab);
    engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FaceAnimator);
    ASSERT_TRUE(root->ArenaAnimatorCtrl());
    ASSERT_TRUE(root->MenuAnimatorCtrl());
    EXPECT_TRUE(root->Collider());
    EXPECT_EQ(root->FaceAnimator->runtimeAnimatorController(), root->ArenaAnimatorCtrl());
    EXPECT_EQ(root->FaceAnimator->GetLayerIndex("Body"), 1) << "moods play on the Body layer";
    EXPECT_EQ(root->FaceAnimator->currentStateName(1), "Neutral");

    engine::Ref<Blinking> blink = copy->GetComponentInChildren<Blinking>(true);
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->LeftEyeBlinkIndex(), 0);
    EXPECT_EQ(blink->LeftEyeWideIndex(), 2);
    EXPECT_TRUE(copy->GetComponentInChildren<PointOfInterest>(true));

    engine::Ref<engine::PlayableDirector> director =
        root->FaceAnimator->gameObject().GetComponent<engine::PlayableDirector>();
    ASSERT_TRUE(director && director->playableAsset());
    const auto& tracks = director->playableAsset()->tracks;
    ASSERT_EQ(tracks.size(), 2u);
    auto* face = dynamic_cast<Tolvar::Playables::FaceFxClip*>(tracks[0]->clips.at(0).asset.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->SpeakLine, c.greeting);

    engine::Ref<LookAtParams> look = bundle->LoadAsset<LookAtParams>("LookAt");
    ASSERT_TRUE(look);
    ASSERT_EQ(look->StartCurves.size(), 3u);
    EXPECT_FLOAT_EQ(look->StartCurves[0].HeadCurveTime, 0.6f);
    EXPECT_FLOAT_EQ(look->StartCurves[0].EyeCurveTime, 0.2f);
    EXPECT_EQ(look->StartCurves[0].Type, PointOfInterest::LookAtType::Idle);
    EXPECT_TRUE(bundle->LoadAsset<engine::TimelineAsset>("Win"));

    blink->ActivateBlinking();
    director->Play();
    stage_.Frames(200, 0.05f);
    EXPECT_EQ(stage_.log().Console(engine::LogType::Error), std::vector<std::string>{});
    engine::Object::Destroy(engine::Ref<engine::Object>(copy.get()));
    stage_.Frame();
    bundle->Unload(true);
  }
}

TEST_F(HeroContent, AModelWithoutItsAnimatorStandsAsBuiltWithOneError) {
  engine::Ref<engine::AssetBundle> bundle = Open(Util::RukanId);
  ASSERT_TRUE(bundle);
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(*bundle->LoadAsset<engine::GameObject>("ArenaPrefab"));
  engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(root->FaceAnimator.get()));
  auto loader = engine::GameObject::Create("Arena")->AddComponent<WayriderLoader>();
  stage_.log().ClearConsole();
  loader->LocalRoot = root;
  loader->Place(*root, true);
  loader->DisableWRRoot(false);
  stage_.Frames(10);
  root->AdjustForBattlescene(true);
  EXPECT_EQ(stage_.log().Console(engine::LogType::Error).size(), 1u)
      << ::testing::PrintToString(stage_.log().Console(engine::LogType::Error));
  EXPECT_TRUE(root->Found);
  EXPECT_TRUE(copy->activeInHierarchy());
  bundle->Unload(true);
}

}  // namespace
}  // namespace Corvane
