/*
 * Checks the hero model view in two ways: its static decision rules run over tables of inputs, and
 * a small menu scene drives whole swaps. The scene tests share one fixture that builds a hero
 * template, a stage camera and a lit environment, then swaps heroes and reads the results from the
 * model, the lights and the stage brain. State builds up within a scene test: intro counts, the
 * old camera and the chosen blend come from the swaps before, so the order of its steps matters.
 */
#include "ui/WayriderModelSwap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/DynamicRefTarget.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/CharacterEventID.h"
#include "common/Wayrider.h"
#include "decks/DeckTestSupport.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "matchmaking/MatchmakingSlide.h"
#include "ui/MainMenuEnvironRoot.h"

namespace Corvane {
namespace {

using engine::Vector3;

TEST(WayriderModelSwapRules, TheAuthoredBlendNeedsNearlyCoincidingCameras) {
  const Vector3 ahead{0, 0, 1};
  // 57.29578 is degrees per radian. The sine and cosine of a tilt give a unit direction turned
  // about the vertical axis, and 9 and 11 degrees lie on either side of the accepted turn.
  const float tilt9 = 9.0f / 57.29578f, tilt11 = 11.0f / 57.29578f;
  struct Case {
    const char* name;
    Vector3 p1, f1, p2, f2;
    bool authored;
  };
  // Rows come in pairs around a limit, so a moved limit flips one of them. The height rows give
  // 5.9 - 1 = 4.9, accepted, and 6 - 1 = 5, refused. Two cameras that coincide at z -1 are refused
  // too, so closeness alone is not enough. In the last row the dot product is about 1.00000014; an
  // arc cosine of that is NaN, so the value has to be limited before an angle is taken from it.
  const Case cases[] = {
      {"the same placement", {0, 1, -3}, ahead, {0, 1, -3}, ahead, true},
      {"0.1 to the side", {0, 1, -3}, ahead, {0.1f, 1, -3}, ahead, true},
      {"0.15 to the side", {0, 1, -3}, ahead, {0.15f, 1, -3}, ahead, false},
      {"0.15 to the other side", {0, 1, -3}, ahead, {-0.15f, 1, -3}, ahead, false},
      {"turned 9 degrees", {0, 1, -3}, ahead, {0, 1, -3}, {std::sin(tilt9), 0, std::cos(tilt9)}, true},
      {"turned 11 degrees", {0, 1, -3}, ahead, {0, 1, -3}, {std::sin(tilt11), 0, std::cos(tilt11)}, false},
      {"4.9 apart", {0, 1, -3}, ahead, {0, 5.9f, -3}, ahead, true},
      {"5 apart", {0, 1, -3}, ahead, {0, 6, -3}, ahead, false},
      {"old camera at z -1", {0, 1, -1}, ahead, {0, 1, -1}, ahead, false},
      {"old camera in front", {0, 1, 2}, ahead, {0, 1, -3}, ahead, false},
      // Normalised directions whose dot product rounds just past 1.
      {"rounding past 1", {0, 1, -3}, {0.6f, 0, 0.8f}, {0, 1, -3}, {0.6000001f, 0, 0.8000001f}, true},
  };
  // The trace names the row in a failure, and EXPECT lets the remaining rows run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WayriderModelSwap::DoTransition(c.p1, c.f1, c.p2, c.f2), c.authored);
  }
}

TEST(WayriderModelSwapRules, AModelIsRebuiltForAnotherHeroOrAChangedOwnershipWhenAsked) {
  // Neither asset is given an id, so the rows tell the heroes apart by the object itself.
  auto a = engine::DataAsset::CreateInstance<WayriderInfo>();
  auto b = engine::DataAsset::CreateInstance<WayriderInfo>();
  struct Case {
    const char* name;
    const WayriderInfo* loaded;
    const WayriderInfo* current;
    bool checkOwnership, owned, currOwned;
    bool swaps;
  };
  // Ownership counts only when the caller asks for it: the two "bought" rows differ just in
  // checkOwnership, and only the second swaps. A different hero swaps whatever the flags say.
  const Case cases[] = {
      {"the first hero", a.get(), nullptr, false, true, false, true},
      {"the hero shown, same ownership", a.get(), a.get(), false, true, true, false},
      {"the hero shown, bought, plain refresh", a.get(), a.get(), false, true, false, false},
      {"the hero shown, bought, intro asked", a.get(), a.get(), true, true, false, true},
      {"the hero shown, intro asked, same ownership", a.get(), a.get(), true, false, false, false},
      {"another hero", b.get(), a.get(), false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WayriderModelSwap::NeedsSwap(c.loaded, c.current, c.checkOwnership, c.owned, c.currOwned),
              c.swaps);
  }
  // Apart from the id, the entries differ only in the fifth value, which is the one OwnedIn must
  // read.
  const std::vector<WayriderResponse> roster = {{"a", {}, {}, true, true, {}, {}},
                                                {"b", {}, {}, true, false, {}, {}}};
  EXPECT_TRUE(WayriderModelSwap::OwnedIn(roster, "a"));
  EXPECT_FALSE(WayriderModelSwap::OwnedIn(roster, "b"));
  EXPECT_FALSE(WayriderModelSwap::OwnedIn(roster, "c")) << "a hero missing from the roster is not owned";
}

// A hero model with a menu light, a face animator carrying a receiver with
// no timelines (so the receiver keeps the timeline index it was asked for),
// and a camera behind the hero that ends in front of it once the model turns.
constexpr const char* kHeroTemplate = R"({
  "name": "Hero",
  "components": [{"type": "CapsuleCollider"}, {"type": "WayriderRoot", "fields": {
    "MenuLights": [{"$ref": "MenuLight"}], "FaceAnimator": {"$ref": "Body"}, "Camera": {"$ref": "Camera"},
    "MainMenuVCam": {"$ref": "Camera"}, "ReplaceMainMenuLights": true,
    "MainMenuBlend": {"style": "Cut", "time": 0.25}, "menuOffset": {"y": -0.2}, "collider": {"$ref": ""}}}],
  "children": [
    {"name": "Body", "components": [{"type": "Animator"}, {"type": "CharacterEventReciever"}]},
    {"name": "MenuLight", "active": false, "components": [{"type": "Light", "fields": {"intensity": 1.5}}]},
    {"name": "Camera", "active": false, "position": {"y": 1, "z": 3},
     "components": [{"type": "Camera"}, {"type": "VirtualCamera"}, {"type": "CameraBrain"}]}
  ]})";

class WayriderModelSwapTest : public Test::DeckWorld {
 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    std::string error;
    hero = engine::Template::Parse(kHeroTemplate, "Hero", &error);
    ASSERT_TRUE(hero) << error;
    // Created without a parent and under the exact name the view looks for; the brain on it is the
    // one whose blend and active camera the tests read.
    auto stage = engine::GameObject::Create(WayriderModelSwap::StageCameraName);
    stage->AddComponent<engine::Camera>();
    stageBrain = stage->AddComponent<engine::CameraBrain>();
    auto environ = engine::GameObject::Create("Environ");
    environment = environ->AddComponent<MainMenuEnvironRoot>();
    // The target publishes the environment, so that a dynamic reference can reach it without a
    // direct link from the view.
    environ->AddComponent<DynamicRefTarget>()->Ref = environment;
    islandLight = engine::GameObject::Create("IslandLight")->AddComponent<engine::Light>();
    environment->_environmentLights = {islandLight};
    auto holder = engine::GameObject::Create("ModelSwap");
    swap = holder->AddComponent<WayriderModelSwap>();
    swap->CharacterIntroEvent = engine::DataAsset::CreateInstance<CharacterEventID>();
    // The roster is filled in directly. Its ids must match those given to Info below, because
    // ownership is looked up by id.
    swap->_wayriders = {{"owned", {}, {}, true, true, {}, {}}, {"locked", {}, {}, true, false, {}, {}}};
    owned = Info("owned");
    locked = Info("locked");
    Frame();
  }
  static engine::Ref<WayriderInfo> Info(const std::string& id) {
    auto info = engine::DataAsset::CreateInstance<WayriderInfo>();
    info->WayriderId = id;
    info->SetName(id);
    return info;
  }
  // Passes the template along, so no arena model has to be requested, and returns once the swap
  // has ended. A failed wait leaves only this helper; the calling test carries on.
  void Swap(const engine::Ref<WayriderInfo>& info) {
    swap->StartSwap(info, hero);
    ASSERT_TRUE(Until([&] { return !swap->IsSwapping(); }));
  }
  // Reads through the current root, so after a swap it reports the new model's receiver. Needs a
  // model to be shown.
  int32_t AskedTimeline() const {
    return swap->Root()->FaceAnimator->gameObject().GetComponent<CharacterEventReciever>()->_timeLineIndex;
  }
  engine::Ref<engine::VirtualCamera> ModelCamera() const {
    return swap->Root()->Camera->gameObject().GetComponent<engine::VirtualCamera>();
  }

  engine::Ref<engine::GameObject> hero;
  engine::Ref<engine::CameraBrain> stageBrain;
  engine::Ref<MainMenuEnvironRoot> environment;
  engine::Ref<engine::Light> islandLight;
  engine::Ref<WayriderModelSwap> swap;
  engine::Ref<WayriderInfo> owned, locked;
};

TEST_F(WayriderModelSwapTest, OwnedHeroesAskForTheNextIntroAndTheStageMovesToTheirCamera) {
  EXPECT_EQ(WayriderModelSwap::Instance(), swap.get());
  // Differs from both the hero's own blend (Cut, 0.25) and the unowned ease (0.5), so any blend
  // chosen later is visible.
  stageBrain->defaultBlend = {engine::CameraBlendStyle::EaseInOut, 2.0f};
  Swap(owned);
  ASSERT_TRUE(swap->Root());
  EXPECT_EQ(AskedTimeline(), 0);
  EXPECT_TRUE(swap->IsCurrentWayriderUnlocked());
  EXPECT_FALSE(swap->OldCamera()) << "the first swap has no old camera";
  EXPECT_EQ(stageBrain->defaultBlend.time, 2.0f) << "no blend is chosen without an old camera";
  EXPECT_EQ(stageBrain->activeVirtualCamera().get(), ModelCamera().get());
  EXPECT_EQ(ModelCamera()->priority, WayriderModelSwap::NewCameraPriority);
  EXPECT_FALSE(islandLight->gameObject().activeSelf()) << "the hero replaces the island's lights";
  engine::Ref<engine::Light> menuLight = swap->Root()->MenuLights.at(0);
  EXPECT_TRUE(menuLight->gameObject().activeSelf());
  EXPECT_EQ(menuLight->intensity(), 1.5f) << "an owned hero's lights do not fade";
  // An exact match: a further layer in the mask would fail as well as a missing one.
  EXPECT_EQ(menuLight->cullingMask(), (1 << engine::Layers::NameToLayer("RealtimeLight_Player")) |
                                          (1 << engine::Layers::NameToLayer("Environment")));
  // The template puts the camera at (0, 1, 3); half a turn about the vertical axis brings it to z
  // -3.
  const Vector3 camera = swap->Root()->Camera->transform().position();
  EXPECT_NEAR(camera.z, -3.0f, 1e-4f) << "the model is turned half a turn";
  // The menu offset shows up on the body's local position, which the template leaves at zero.
  EXPECT_NEAR(swap->Root()->FaceAnimator->transform().localPosition().y, -0.2f, 1e-5f);

  // The same hero again: the camera placements coincide, so its own blend.
  engine::Ref<engine::GameObject> firstModel(&swap->Root()->gameObject());
  Swap(owned);
  EXPECT_EQ(AskedTimeline(), 1);
  EXPECT_EQ(swap->IntroCount("owned"), 2);
  EXPECT_FALSE(firstModel) << "the old model is gone";
  ASSERT_TRUE(swap->OldCamera());
  EXPECT_EQ(swap->OldCamera()->name(), WayriderModelSwap::OldCameraName);
  // The kept camera loses its brain, and its priority of 0 stays below the new camera's 100.
  EXPECT_FALSE(swap->OldCamera()->GetComponent<engine::CameraBrain>());
  EXPECT_EQ(swap->OldCamera()->GetComponent<engine::VirtualCamera>()->priority, 0);
  EXPECT_EQ(stageBrain->defaultBlend.style, engine::CameraBlendStyle::Cut);
  EXPECT_EQ(stageBrain->defaultBlend.time, 0.25f);

  // A hero not owned: no intro, the lights fade in, the short ease.
  engine::Ref<engine::GameObject> earlierOldCamera = swap->OldCamera();
  // Called directly rather than through Swap, so the state can be read before the swap ends. No
  // frame runs before the next check, so the old camera must go within the call itself.
  swap->StartSwap(locked, hero);
  EXPECT_FALSE(earlierOldCamera) << "a new swap ends the previous old camera at once";
  Frame();
  // Fetched again because the earlier light belonged to the model that was torn down.
  menuLight = swap->Root()->MenuLights.at(0);
  EXPECT_LT(menuLight->intensity(), 0.1f);
  ASSERT_TRUE(Until([&] { return !swap->IsSwapping(); }));
  EXPECT_FALSE(swap->IsCurrentWayriderUnlocked());
  EXPECT_EQ(swap->IntroCount("locked"), 0) << "a hero not owned does not advance its count";
  EXPECT_EQ(stageBrain->defaultBlend.style, engine::CameraBlendStyle::EaseInOut);
  // Both heroes use the same template, so the cameras coincide here too, yet the authored 0.25 Cut
  // is not taken: for a hero not owned the fixed time wins.
  EXPECT_EQ(stageBrain->defaultBlend.time, 0.5f);
  // The fade may outlast the swap, so another 30 x 0.02 = 0.6 seconds pass before the exact
  // comparison.
  for (int i = 0; i < 30; ++i) Frame(0.02f);
  EXPECT_EQ(menuLight->intensity(), 1.5f) << "the fade ends on the authored intensity";

  Swap(owned);
  // Counts are kept per hero, so the locked hero in between leaves this one at its third intro,
  // index 2.
  EXPECT_EQ(AskedTimeline(), 2);
  ASSERT_TRUE(swap->OldCamera());
  // 160 x 0.02 = 3.2 seconds, just past the 3 second lifetime.
  for (int i = 0; i < 160; ++i) Frame(0.02f);
  EXPECT_FALSE(swap->OldCamera()) << "the old camera lives at most 3 seconds";
}

TEST_F(WayriderModelSwapTest, TheMatchmakingScreenSwitchesTheShownModelsTouch) {
  EXPECT_FALSE(MatchmakingSlide::ModelRoot()) << "no model before the first swap";
  Swap(owned);
  ASSERT_EQ(MatchmakingSlide::ModelRoot().get(), swap->Root().get());
  EXPECT_EQ(MatchmakingSlide::ChangeDeck(), swap.get());
  auto slide = engine::GameObject::Create("Slide")->AddComponent<MatchmakingSlide>();
  // A reference into the shown model, valid only while that model stands; no swap may come between
  // here and the last use.
  const engine::Ref<engine::CapsuleCollider>& collider = swap->Root()->Collider();
  ASSERT_TRUE(collider);
  slide->SetWayriderColliderEnabled(false);
  EXPECT_FALSE(collider->enabled());
  slide->SetWayriderColliderEnabled(true);
  EXPECT_TRUE(collider->enabled());
  // Disabling clears the instance, and the screen reaches the model through it, so both lookups
  // come back null.
  swap->SetEnabled(false);
  EXPECT_FALSE(MatchmakingSlide::ChangeDeck()) << "a disabled view is no longer the instance";
  EXPECT_FALSE(MatchmakingSlide::ModelRoot());
}

}  // namespace
}  // namespace Corvane
