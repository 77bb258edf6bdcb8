/*
 * Tests hero models built from a small JSON template, without downloading content. Copy
 * instantiates the template and fills in the side toggles, which the JSON can't carry; the tests
 * then call WayriderLoader::Place or the root's own methods directly. The first two tests cover
 * placement and layers, the third the board adjustment and shadows, and the last the material
 * swaps that follow the quality detector.
 */
#include "battle/scene/hero/WayriderRoot.h"

#include <gtest/gtest.h>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "engine/Layers.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "ui/QualitySettingsDetector.h"

namespace Corvane {
namespace {

// The references name objects of this same tree. Key starts with soft shadows and Rim names none,
// which gives the shadow test one light to harden and one to leave alone. The adjustments of the
// two sides mirror each other, so a mix-up of sides shows in the result.
constexpr const char* kModel = R"({
  "name": "Hero",
  "components": [{"type": "WayriderRoot", "fields": {
    "LocalLights": [{"$ref": "Key"}], "RemoteLights": [{"$ref": "Rim"}], "FaceAnimator": {"$ref": "Body"},
    "friendlyRotation": 90, "friendlyAdjustment": {"x": 1}, "enemyRotation": -90, "enemyAdjustment": {"x": -1}}}],
  "children": [
    {"name": "Body", "components": [{"type": "Animator"}],
     "children": [{"name": "Face", "components": [{"type": "SkinnedMeshRenderer"}]}]},
    {"name": "Key", "components": [{"type": "Light", "fields": {"shadows": "Soft"}}]},
    {"name": "Rim", "components": [{"type": "Light"}]},
    {"name": "Both"}, {"name": "Neither"}, {"name": "Mine"}, {"name": "Theirs"}
  ]})";

class HeroModel : public ::testing::Test {
 protected:
  // The pedestal stands away from the origin, so a hero that was never placed can't pass the
  // position check.
  HeroModel() {
    pedestal_ = engine::GameObject::Create("Pedestal");
    pedestal_->transform().SetPosition({0, 0, 5});
    loader_ = engine::GameObject::Create("Arena")->AddComponent<WayriderLoader>();
    loader_->_wayriderPedestal = pedestal_;
  }
  // Layer names outlive a single test, and one test blanks the name of layer 22; without the reset
  // later tests would inherit that.
  ~HeroModel() override { engine::Layers::Reset(); }
  // Parses the template on first use and gives each call a fresh copy, so changes to one hero
  // don't reach the next.
  engine::Ref<WayriderRoot> Copy() {
    if (!template_) template_ = Corvane::Test::Stage::TemplateFromText(kModel, "Hero");
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*template_);
    engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
    auto find = [&](const char* n) {
      for (int i = 0; i < copy->transform().childCount(); ++i)
        if (copy->transform().GetChild(i).gameObject().name() == n)
          return engine::Ref<engine::GameObject>(&copy->transform().GetChild(i).gameObject());
      return engine::Ref<engine::GameObject>();
    };
    // The numbers are side bits: 3 = 1 | 2 shows for both sides, 0 for neither, 1 for the friendly
    // side and 2 for the enemy.
    root->ObjectsToToggle = {{find("Both"), 3}, {find("Neither"), 0}, {find("Mine"), 1}, {find("Theirs"), 2}};
    return root;
  }
  // Looks among direct children only and throws on an unknown name, so a typo fails the test
  // instead of yielding a null object.
  static engine::GameObject& Child(WayriderRoot& root, const char* name) {
    for (int i = 0; i < root.transform().childCount(); ++i)
      if (root.transform().GetChild(i).gameObject().name() == name)
        return root.transform().GetChild(i).gameObject();
    throw std::out_of_range(name);
  }

  Corvane::Test::Stage stage_;
  engine::Ref<engine::GameObject> template_;
  engine::Ref<engine::GameObject> pedestal_;
  engine::Ref<WayriderLoader> loader_;
};

TEST_F(HeroModel, EachSideStandsOnThePedestalOnItsLayerWithItsOwnObjectsAndLights) {
  struct Case {
    bool local;
    int32_t layer;
    std::vector<bool> shown;  // Both, Neither, Mine, Theirs
    bool keyLight, rimLight;
  };
  // For the local side the toggles 3, 0, 1, 2 are tested against bit 1, giving shown, hidden,
  // shown, hidden; for the opponent against bit 2, giving shown, hidden, hidden, shown.
  const Case cases[] = {
      {true, 22, {true, false, true, false}, true, false},
      {false, 23, {true, false, false, true}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.local ? "local" : "opponent");
    // No load coroutine runs here, so the test stores the root itself; DisableWRRoot and
    // GetUIAssets reach the heroes through these fields afterwards.
    engine::Ref<WayriderRoot> root = Copy();
    (c.local ? loader_->LocalRoot : loader_->RemoteRoot) = root;
    loader_->Place(*root, c.local);
    EXPECT_TRUE(root->Found);
    EXPECT_EQ(root->transform().position(), (engine::Vector3{0, 0, 5}));
    EXPECT_FALSE(root->gameObject().activeSelf()) << "hidden until match entry shows the arena";
    EXPECT_FALSE(pedestal_->activeSelf());
    // Checks Face, two levels below the root, to prove that the layer reaches past the direct
    // children.
    EXPECT_EQ(Child(*root, "Body").transform().GetChild(0).gameObject().layer(), c.layer) << "the whole tree";
    std::vector<bool> shown;
    for (const char* n : {"Both", "Neither", "Mine", "Theirs"}) shown.push_back(Child(*root, n).activeSelf());
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(Child(*root, "Key").activeSelf(), c.keyLight);
    EXPECT_EQ(Child(*root, "Rim").activeSelf(), c.rimLight);
    const auto& own = c.local ? root->LocalLights : root->RemoteLights;
    // The side's own light reaches just its hero's layer: for layer 22 the mask is 1 << 22, a
    // single bit.
    EXPECT_EQ(own[0]->cullingMask(), 1 << c.layer);
  }
  EXPECT_FALSE(loader_->LocalRoot->gameObject().activeSelf())
      << "loading the opponent hides the local hero again";
  loader_->DisableWRRoot(false);
  EXPECT_TRUE(loader_->LocalRoot->gameObject().activeSelf());
  EXPECT_TRUE(loader_->RemoteRoot->gameObject().activeSelf());
  EXPECT_TRUE(pedestal_->activeSelf());
  EXPECT_EQ(loader_->GetUIAssets(true), &loader_->LocalRoot->uiAssets);
}

TEST_F(HeroModel, AnUnnamedSideLayerLeavesTheLayersAndReportsIt) {
  // Blanking the name makes the lookup of the local side's layer fail while the rest of the model
  // stays intact.
  engine::Layers::SetLayerName(22, "");
  engine::Ref<WayriderRoot> root = Copy();
  // Drops messages from the setup so that the count below covers Place alone.
  stage_.log().ClearConsole();
  loader_->Place(*root, true);
  const auto errors = stage_.log().Console(engine::LogType::Error);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) {
                            return e.find("'RealtimeLight_Player' is not named") != std::string::npos;
                          }),
            1);
  EXPECT_EQ(Child(*root, "Body").transform().GetChild(0).gameObject().layer(), 0);
  // All bits set: the light still reaches every layer, since there was no layer to narrow it to.
  EXPECT_EQ(root->LocalLights[0]->cullingMask(), -1);
  EXPECT_TRUE(root->Found) << "the hero still stands";
}

TEST_F(HeroModel, TheBoardMovesAndTurnsTheBodyPerSideAndHardensShadows) {
  engine::Ref<WayriderRoot> root = Copy();
  root->AdjustForBattlescene(true);
  const engine::Transform& body = Child(*root, "Body").transform();
  // The body starts at the origin, so its position afterwards equals the friendly adjustment of 1
  // along x.
  EXPECT_EQ(body.position(), (engine::Vector3{1, 0, 0}));
  EXPECT_NEAR(body.eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(root->LocalLights[0]->shadows(), engine::LightShadows::Hard);
  EXPECT_EQ(root->LocalLights[0]->shadowResolution(), engine::LightShadowResolution::Medium);
  EXPECT_EQ(root->RemoteLights[0]->shadows(), engine::LightShadows::None) << "no shadows stay none";
  EXPECT_EQ(loader_->GetUIAssets(false), nullptr) << "no opponent model yet";
}

TEST_F(HeroModel, MaterialsFollowTheQualityLevelBothWaysAndOnlyOnce) {
  auto detectorObject = engine::GameObject::Create("Quality");
  // Kept inactive so that the detector serves as a plain holder of the level and the event, which
  // the test drives by hand.
  detectorObject->SetActive(false);
  engine::Ref<QualitySettingsDetector> detector = detectorObject->AddComponent<QualitySettingsDetector>();
  Corvane::Test::AddGameApp({}, [&](CorvaneApp& a) { a.QualitySettingsDetector = detector; });
  auto shader = engine::Shader::Create("Hero/Skin", {});
  auto plain = engine::Material::Create(shader);
  auto subsurface = engine::Material::Create(shader);
  auto other = engine::Material::Create(shader);
  engine::Ref<WayriderRoot> root = Copy();
  root->SetMaterialSwaps({{plain, subsurface}});
  auto face = Child(*root, "Body").GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  face->SetSharedMaterials({plain, other});
  // Start, and with it the wait for the detector, needs an active object.
  root->gameObject().SetActive(true);
  using Level = QualitySettingsDetector::QualitySettingLevel;
  struct Case {
    Level level;
    bool subsurfaceShown;
  };
  // The levels are ordered so that the expected material goes both ways: on, on, off, off, on,
  // off. Invalid counts as off.
  const Case cases[] = {{Level::StandardQuality, true}, {Level::VeryHighQuality, true},
                        {Level::LowQuality, false},     {Level::Invalid, false},
                        {Level::HighQuality, true},     {Level::VeryLowQuality, false}};
  // Set before the first frames, because the root swaps as soon as it finds the detector.
  detector->CurrentQualitySettingLevel = cases[0].level;
  stage_.Frames(2);  // the root finds the detector and swaps once
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.level));
    detector->CurrentQualitySettingLevel = c.level;
    // The second notification finds the wanted material already in place and must not swap it
    // back.
    for (int twice = 0; twice < 2; ++twice) {
      detector->OnQualitySettingsUpdated();
      EXPECT_EQ(face->sharedMaterials()[0], c.subsurfaceShown ? subsurface : plain);
      EXPECT_EQ(face->sharedMaterials()[1], other) << "materials without a pair stay";
    }
  }
  engine::Object::Destroy(engine::Ref<engine::Object>(&root->gameObject()));
  // Lets the destruction take effect, so that OnDestroy has unsubscribed before the event fires
  // again.
  stage_.Frame();
  detector->OnQualitySettingsUpdated();  // no subscriber left behind
}

}  // namespace
}  // namespace Corvane
