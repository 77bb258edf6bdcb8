/*
 * Checks the visibility registry against a small scene: what a hide saves, what a show puts back,
 * and how requests made in between are held. The Scene fixture wires a BattleSceneUIEnabler to one
 * root and one exception, and most checks compare layer, colour and enabled state before and after
 * SetVisible. The last test builds its own objects to follow the phase lists instead. Visible()
 * and InNueMode are global, so a test that changes them must put them back before the next one
 * runs.
 */
#include "battle/scene/BattleSceneUIEnabler.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioEventTrigger.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/ui/Image.h"
#include "tutorial/GameplayNue.h"

namespace Corvane {
namespace {

using engine::Color;

// A scene root with an image on layer 5, a particle effect, an exception
// subtree and an object outside the roots.
struct Scene {
  ::Corvane::Test::Stage stage;
  // Members initialise in declaration order, so stage exists before the first Create, and root and
  // button exist before the children and components built on them.
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Board");
  engine::Ref<engine::GameObject> button = Child(root, "Button");
  engine::Ref<engine::Image> image = button->AddComponent<engine::Image>();
  engine::Ref<engine::GameObject> effect = Child(root, "Effect");
  engine::Ref<engine::ParticleSystem> particles = effect->AddComponent<engine::ParticleSystem>();
  engine::Ref<engine::ParticleSystemRenderer> renderer =
      effect->AddComponent<engine::ParticleSystemRenderer>();
  engine::Ref<engine::GameObject> kept = Child(root, "Kept");
  engine::Ref<engine::Image> keptImage = Child(kept, "Icon")->AddComponent<engine::Image>();
  engine::Ref<BattleSceneUIEnabler> enabler;

  // The holder stays inactive while the roots and exceptions are filled in, so the enabler wakes
  // with its lists complete. Layer 5 and opaque red differ from the defaults of layer 0 and white,
  // so a restored look can't be confused with a default one.
  Scene() {
    button->SetLayer(5);
    image->SetColor({1, 0, 0, 1});
    auto holder = engine::GameObject::Create("Enabler");
    holder->SetActive(false);
    enabler = holder->AddComponent<BattleSceneUIEnabler>();
    enabler->_VisibilityRoots = {root};
    enabler->_VisibilityExceptions = {engine::Ref<engine::Transform>(&kept->transform())};
    holder->SetActive(true);
  }
  // This body runs before the members are destroyed, so the flags are reset while the enabler
  // still exists, even when an expectation in the test failed.
  ~Scene() {
    BattleSceneUIEnabler::Visible() = true;
    GameplayNue::InNueMode = false;
  }
  static engine::Ref<engine::GameObject> Child(const engine::Ref<engine::GameObject>& parent,
                                               const char* name) {
    auto g = engine::GameObject::Create(name);
    g->transform().SetParent(&parent->transform(), false);
    return g;
  }
};

// The button goes from layer 5 to 21 and back to 5, its image from red to fully transparent and
// back to red.
TEST(BattleSceneUIEnablerTest, HidingSavesEachLookAndShowingRestoresIt) {
  Scene s;
  EXPECT_EQ(BattleSceneUIEnabler::Instance().get(), s.enabler.get());
  s.enabler->SetVisible(false);
  EXPECT_FALSE(BattleSceneUIEnabler::IsVisible());
  EXPECT_EQ(s.button->layer(), BattleSceneUIEnabler::HiddenLayer);
  EXPECT_EQ(s.image->color(), Color(0, 0, 0, 0));
  EXPECT_FALSE(s.image->enabled());
  EXPECT_FALSE(s.renderer->enabled());
  EXPECT_EQ(s.keptImage->color(), Color::white()) << "an exception's subtree is left alone";
  EXPECT_EQ(s.kept->layer(), 0);

  s.enabler->SetVisible(true);
  EXPECT_EQ(s.button->layer(), 5);
  EXPECT_EQ(s.image->color(), Color(1, 0, 0, 1));
  EXPECT_TRUE(s.image->enabled());
  EXPECT_TRUE(s.renderer->enabled());
  // Emptied lists would still count as registry entries, so empty() holds only if the show cleared
  // the registries themselves.
  EXPECT_TRUE(s.enabler->LayerRegistry.empty() && s.enabler->ColorRegistry.empty());
}

// Green and then blue are requested while hidden. The second request replaces the first, so the
// image is in one list only and the show writes blue. The requested false and layer 7 likewise
// replace the saved true and layer 5.
TEST(BattleSceneUIEnablerTest, ChangesWhileHiddenWaitForTheShowAndTheLastOneWins) {
  Scene s;
  s.enabler->SetVisible(false);
  s.enabler->SetImageColor(s.image, {0, 1, 0, 1});
  s.enabler->SetImageColor(s.image, {0, 0, 1, 1});
  s.enabler->SetImageEnabled(s.image, false);
  s.enabler->SetLayer(s.button->transform(), 7);
  EXPECT_EQ(s.image->color(), Color(0, 0, 0, 0)) << "still hidden";
  EXPECT_EQ(s.button->layer(), BattleSceneUIEnabler::HiddenLayer);

  // Outside the registry a change applies at once.
  s.enabler->SetImageColor(s.keptImage, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_EQ(s.keptImage->color(), Color(0.5f, 0.5f, 0.5f, 1));

  s.enabler->SetVisible(true);
  EXPECT_EQ(s.image->color(), Color(0, 0, 1, 1));
  EXPECT_FALSE(s.image->enabled());
  EXPECT_EQ(s.button->layer(), 7);
}

// If the second hide saved again, it would record layer 21 and the transparent colour, and the
// show would then restore an invisible button.
TEST(BattleSceneUIEnablerTest, ASecondHideChangesNothingAndTheShowRestoresTheOriginalLook) {
  Scene s;
  s.enabler->SetVisible(false);
  s.enabler->SetVisible(false);
  s.enabler->SetVisible(true);
  EXPECT_EQ(s.button->layer(), 5);
  EXPECT_EQ(s.image->color(), Color(1, 0, 0, 1));
  EXPECT_TRUE(s.image->enabled());
  EXPECT_TRUE(s.renderer->enabled());
}

// Show runs here without an earlier hide, so there is nothing to restore and the defaults apply:
// layer 9 becomes 0, not 9 again.
TEST(BattleSceneUIEnablerTest, SingleObjectsShowWithDefaultsWhenNothingWasSaved) {
  Scene s;
  s.button->SetLayer(9);
  s.image->SetColor({0, 0, 0, 0});
  s.image->SetEnabled(false);
  s.enabler->Show(s.root->transform());
  EXPECT_EQ(s.button->layer(), 0) << "no saved layer: layer 0";
  EXPECT_EQ(s.image->color(), Color::white()) << "transparent and unsaved: opaque white";
  EXPECT_TRUE(s.image->enabled());

  // Half-transparent green tells a real restore from the white default.
  s.image->SetColor({0, 1, 0, 0.5f});
  s.enabler->Hide(s.button->transform());
  EXPECT_TRUE(BattleSceneUIEnabler::IsVisible()) << "single objects leave the flag alone";
  s.enabler->ShowObject(s.button->transform());
  EXPECT_EQ(s.image->color(), Color(0, 1, 0, 0.5f));

  // Showing a shown scene finds nothing saved and only lifts objects off the hidden layer.
  s.effect->SetLayer(BattleSceneUIEnabler::HiddenLayer);
  s.enabler->SetVisible(true);
  EXPECT_EQ(s.effect->layer(), 0);
  // The image has no saved colour at this point and still keeps its green, because the white
  // default is not applied to a colour that is partly visible.
  EXPECT_EQ(s.image->color(), Color(0, 1, 0, 0.5f));
}

// InNueMode has to be set before the hide. Triggers come back enabled whatever their earlier
// state, unlike graphics and particle renderers, whose saved state is restored.
TEST(BattleSceneUIEnablerTest, InATutorialAudioTriggersGoQuietOnHideAndAllWakeOnShow) {
  Scene s;
  GameplayNue::InNueMode = true;
  auto trigger = s.button->AddComponent<engine::AudioEventTrigger>();
  auto off = s.effect->AddComponent<engine::AudioEventTrigger>();
  off->SetEnabled(false);
  s.enabler->SetVisible(false);
  EXPECT_FALSE(trigger->enabled());
  s.enabler->SetVisible(true);
  EXPECT_TRUE(trigger->enabled());
  EXPECT_TRUE(off->enabled()) << "even one that was off before the hide";
}

TEST(BattleSceneUIEnablerTest, PhaseListsSwitchAtTheirMoments) {
  ::Corvane::Test::Stage stage;
  auto start = engine::GameObject::Create("Start");
  auto mulligan = engine::GameObject::Create("Mulligan");
  auto outro = engine::GameObject::Create("Outro");
  auto history = engine::GameObject::Create("History");
  auto holder = engine::GameObject::Create("Enabler");
  holder->SetActive(false);
  auto enabler = holder->AddComponent<BattleSceneUIEnabler>();
  enabler->_TurnOnGameStart = {start};
  // The empty reference checks that a list with an unassigned slot is still switched without
  // trouble.
  enabler->_TurnOnMulliganFinish = {mulligan, {}};
  enabler->_turnOffDuringOutro = {outro};
  enabler->_GameHistory = history;
  holder->SetActive(true);
  // Waking the enabler is what turns these two lists off, and their phase hooks turn them on
  // later.
  EXPECT_FALSE(start->activeSelf());
  EXPECT_FALSE(mulligan->activeSelf());
  GameplayNue::InNueMode = true;
  enabler->GameStarted();
  EXPECT_TRUE(start->activeSelf());
  EXPECT_FALSE(history->activeSelf()) << "the tutorial has no history panel";
  enabler->MulliganFinished(nullptr);
  EXPECT_TRUE(mulligan->activeSelf());
  enabler->GameEnded();
  EXPECT_FALSE(outro->activeSelf());
  // This test has no Scene whose destructor would reset the flag.
  GameplayNue::InNueMode = false;
  engine::Object::DestroyImmediate(holder);
  EXPECT_FALSE(BattleSceneUIEnabler::Instance());
}

}  // namespace
}  // namespace Corvane
